#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QWidget>

// A widget's context menu, opened as the menu key opens it: the menu shown,
// or none.
inline QMenu* openContextMenu(QWidget* target)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(target, &event);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// The action of a menu known by `name`, the words of its text before its
// shortcut (QLineEdit::tr("&Undo")); none where the menu has none.
inline QAction* menuAction(QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == name)
            return action;
    }
    return nullptr;
}

// A click on the action of an open menu: the menu closes, then the action
// is triggered. False where the menu has no such action; it closes all the same.
inline bool chooseFromMenu(QMenu* menu, const QString& name)
{
    QAction* action = menuAction(menu, name);
    menu->close();
    if (action)
        action->trigger();
    return action != nullptr;
}

/*
 * Derives the reading order of a window's widgets from its layout tree and uses it to chain the
 * Tab order. walkWidget records a widget, then descends into a scroll area's content or into the
 * widget's own layout. walkLayout orders a layout's items by grid position, or by index for other
 * layouts, and recurses into each one. setTabOrderFromLayout filters that order into Tab stops and
 * links each stop to the next.
 */
#include "payees/dialogs/LayoutTabOrder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace
{

void walkLayout(QLayout* layout, QList<QWidget*>& widgets);

void walkWidget(QWidget* widget, QList<QWidget*>& widgets)
{
    widgets << widget;
    if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
        if (scroll->widget())
            walkWidget(scroll->widget(), widgets);
        // A scroll area's own layout is not walked, only its content widget.
        return;
    }
    if (widget->layout())
        walkLayout(widget->layout(), widgets);
}

void walkLayout(QLayout* layout, QList<QWidget*>& widgets)
{
    struct Placed {
        QLayoutItem* item;
        int row;
        int column;
    };
    QList<Placed> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        // An item of a non-grid layout counts as row 0, column i, so index order is kept.
        int row = 0, column = i, rowSpan = 1, columnSpan = 1;
        if (grid)
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // An item is sorted by the last row it spans. Example: a button at row 0, column 3,
        // spanning 3 rows sorts as (2,3), after (2,0), (2,1) and (2,2).
        items.push_back({ layout->itemAt(i), row + rowSpan - 1, column });
    }
    std::stable_sort(items.begin(), items.end(),
        [](const Placed& a, const Placed& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
    // Reversed box layouts lay out their items against index order, so the sorted list is turned
    // round to match what is seen.
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    for (const Placed& placed : items) {
        if (QWidget* widget = placed.item->widget())
            walkWidget(widget, widgets);
        else if (QLayout* inner = placed.item->layout())
            walkLayout(inner, widgets);
    }
}

} // namespace

QList<QWidget*> widgetsInReadingOrder(QWidget* window)
{
    QList<QWidget*> widgets;
    // The window itself is not listed, only what its layouts hold.
    if (window->layout())
        walkLayout(window->layout(), widgets);
    return widgets;
}

QList<QWidget*> setTabOrderFromLayout(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* widget : widgetsInReadingOrder(window)) {
        if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
            // The keys go to the fields inside; the frame only follows them.
            scroll->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        // A read-only edit gets click focus only and is left out of the stops.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->isReadOnly()) {
            edit->setFocusPolicy(Qt::ClickFocus);
            continue;
        }
        // Only widgets that accept Tab focus become stops; hidden or disabled ones are still
        // included here.
        if (widget->focusPolicy() & Qt::TabFocus)
            stops << widget;
    }
    // Links consecutive pairs; with fewer than two stops, no order is set.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    return stops;
}

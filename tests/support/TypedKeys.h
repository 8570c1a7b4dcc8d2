#pragma once

#include "support/TypeAheadTime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

#include <gtest/gtest.h>

// Keys as the keyboard sends them to a widget: press and release, with their
// text, so event filters see what a user's typing gives them.
inline void sendKey(
    QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Printable ASCII typed one key at a time.
inline void typeKeys(QWidget* target, const QString& text)
{
    for (const QChar c : text)
        sendKey(target, c.toUpper().unicode(), QString(c));
}

// Printable ASCII typed one key at a time, each to the widget that has the
// keyboard as it comes: a key may move the keyboard on, as a date's
// separator does.
inline void typeKeysAsTheKeyboardMoves(const QString& text)
{
    for (const QChar c : text)
        sendKey(QApplication::focusWidget(), c.toUpper().unicode(), QString(c));
}

// ASCII keys typed one at a time into an amount; 'K' is the German
// keypad's decimal key, which types ",".
inline void typeAmountKeys(QWidget* target, const std::string& keys)
{
    for (const char key : keys) {
        if (key == 'K')
            sendKey(target, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
        else
            sendKey(target, QChar::fromLatin1(key).toUpper().unicode(), QString(QChar::fromLatin1(key)));
    }
}

// Keys typed one at a time into an amount, editing keys among them: "<" is
// Backspace, ">" Delete, "H" Home, "E" End, "L" and "R" the arrows Left and
// Right, "Z" Ctrl+Z (undo) and "Y" Ctrl+Y (redo; where the platform redoes
// by another key, that key); any other character is typed.
inline void typeAmountEditingKeys(QWidget* target, const std::string& keys)
{
    for (const char key : keys) {
        switch (key) {
        case '<':
            sendKey(target, Qt::Key_Backspace);
            break;
        case '>':
            sendKey(target, Qt::Key_Delete);
            break;
        case 'H':
            sendKey(target, Qt::Key_Home);
            break;
        case 'E':
            sendKey(target, Qt::Key_End);
            break;
        case 'L':
            sendKey(target, Qt::Key_Left);
            break;
        case 'R':
            sendKey(target, Qt::Key_Right);
            break;
        case 'Z':
            sendKey(target, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
            break;
        case 'Y': {
            const QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
            QKeyCombination keys = Qt::CTRL | Qt::Key_Y;
            if (!redo.isEmpty() && !redo.contains(QKeySequence(keys)))
                keys = redo.first()[0];
            sendKey(target, keys.key(), {}, keys.keyboardModifiers());
            break;
        }
        default:
            sendKey(target, QChar::fromLatin1(key).toUpper().unicode(), QString(QChar::fromLatin1(key)));
            break;
        }
    }
}

// The widget that has the keyboard, in an open drop-down if one is open.
// While none has it, as on a desktop whose window manager gives the window
// the keyboard back in its own time after a drop-down closes, it waits for
// one as long as a test may run, or until `givenUp` says so.
inline QWidget* keyboardTarget(const std::function<bool()>& givenUp = {})
{
    const auto target = [] {
        return QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                 : QApplication::focusWidget();
    };
    const bool came = QTest::qWaitFor([&] { return target() != nullptr || (givenUp && givenUp()); }, 240 * 1000);
    return came ? target() : nullptr;
}

// ASCII keys, each to the widget that has the keyboard as it comes, an open
// drop-down among them; "<" is Backspace, "|" Tab, and a blank a pause past
// the type-ahead time before the next key.
inline void typeIntoListsAsTheKeyboardMoves(const std::string& keys)
{
    typeWithPauses(keys, [](char key) {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr);
        if (key == '<')
            sendKey(target, Qt::Key_Backspace);
        else if (key == '|')
            QTest::keyClick(target, Qt::Key_Tab);
        else
            sendKey(target, key, QString(QChar::fromLatin1(key)));
    });
}

// Ctrl+V, the paste key.
inline void pasteKey(QWidget* target)
{
    sendKey(target, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

// An input method's composition, shown at the cursor, not yet committed.
inline void composeInput(QWidget* target, const QString& preedit)
{
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(target, &event);
}

// An input method's commit, which ends any composition: `commit` in place
// of the selection and of `length` characters from `start` around the cursor.
inline void commitInput(QWidget* target, const QString& commit, int start = 0, int length = 0)
{
    QInputMethodEvent event;
    event.setCommitString(commit, start, length);
    QCoreApplication::sendEvent(target, &event);
}

// The keyboards a date is typed on: each sends its own keys for the same
// characters.
enum class Keyboard { English, German, Keypad };

inline const char* nameOf(Keyboard keyboard)
{
    switch (keyboard) {
    case Keyboard::English:
        return "English keyboard";
    case Keyboard::German:
        return "German keyboard";
    case Keyboard::Keypad:
        return "numeric keypad";
    }
    return "";
}

// A digit or one of "/", "-" and "." typed on `keyboard`: the key events,
// press and release, it sends. On a German keyboard "/" is Shift+7, Shift
// pressed first and let go last; the keypad's keys carry the keypad modifier.
inline void typeOn(Keyboard keyboard, QWidget* target, QChar c)
{
    const QString text(c);
    const int code = c.unicode(); // the key codes of digits and these signs are their characters
    if (keyboard == Keyboard::German && c == u'/') {
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &shift);
        sendKey(target, Qt::Key_7, text, Qt::ShiftModifier);
        QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &shiftUp);
    } else if (keyboard == Keyboard::Keypad) {
        sendKey(target, code, text, Qt::KeypadModifier);
    } else {
        sendKey(target, code, text);
    }
}

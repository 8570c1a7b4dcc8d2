#pragma once

#include "widgets/RefusalTip.h"
#include "widgets/TypedDate.h"

#include <QPointer>

#include <optional>

class QDateTimeEdit;
class QKeyEvent;
class QMouseEvent;
class QObject;

// The typing into a date box that shows day, month and year, from its first
// key: the digits and separators keys type, Backspace, Delete, Left, Right
// and Cut go to DateTyping, not to the toolkit's parts, and the box shows at
// every moment the date it answers, which the box keeps once the user leaves
// it, clicks in it, turns the wheel over it or presses Enter or any other
// key; a part whose typed digits make no whole value yet shows those digits
// until then. A key is the characters it types, whatever its key code: "/"
// typed as Shift+7, the keypad's keys and a pasted date are the keys of an
// English keyboard, and Shift or AltGr held on the way to a character end
// nothing. A key DateTyping refuses beeps, as a digits-only field does, and
// while it stands the box shows what the keys before it showed, with a tip
// that says so, keeping the date leaving keeps. A plain click in a part selects it, as Tab
// does. The control gestures' filter hands it the events of every date box.
class DateBoxTyping
{
public:
    // True when the key is handled here.
    bool keyPressed(QDateTimeEdit& box, const QKeyEvent& key);
    void focusLeft(QObject* watched);
    // The mouse pressed or the wheel turned over the box or its text box:
    // the typing into it ends first.
    void endIn(QObject* watched);
    void mouseReleased(QObject* watched, const QMouseEvent& release);

private:
    void show();
    void settle();

    QPointer<QDateTimeEdit> m_box;
    std::optional<DateTyping> m_typing;
    StandingRefusal m_refusal;
};

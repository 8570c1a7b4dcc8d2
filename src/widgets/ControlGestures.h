#pragma once

class QApplication;

// Gestures the user did not mean leave a value alone, in every window of the
// program, so a new form gets this without asking:
// - the mouse wheel over a drop-down list, date edit or spin box steps its
//   value only once the user has chosen the control (WheelGesture.h);
// - digits and Backspace typed into a drop-down list of numbers, closed or
//   open, choose the number typed or leave the list as it was
//   (NumberListTyping.h);
// - a date edit shows at every moment what the next key goes on from, and
//   keeps the date that shows once the user leaves it; a whole date typed
//   into it is that date, whatever date it showed before (DateBoxTyping.h);
// - a separator, or a digit typed on past two, in the day or month list of
//   a date joined by joinDateLists moves the keyboard on to the next list
//   of that date, Backspace takes back one key of the date's typing, and
//   every other move of the keyboard ends it (DateListsTyping.h).
// Install once, right after the QApplication is made (the program's start
// and the widget tests' main both do); a second install changes nothing.
void installControlGestures(QApplication& app);

#pragma once

class QApplication;
class QComboBox;

// Gestures the user did not mean leave a value alone, in every window of the
// program, so a new form gets this without asking:
// - the mouse wheel over a drop-down list, date edit or spin box steps its
//   value only once the user has chosen the control (WheelGesture.h);
// - digits typed into a drop-down list of numbers select the number typed
//   ("1" gives "01"), with the keyboard's type-ahead time
//   (NumberListTypeAhead.h decides which item);
// - a date edit shows at every moment the date it keeps once the user
//   leaves it, and a whole date typed into it is that date, whatever date
//   it showed before (DateBoxTyping.h);
// - a separator typed in the day or month list of a date joined by
//   joinDateLists moves the keyboard on to the next list of that date.
// Install once, right after the QApplication is made (the program's start
// and the widget tests' main both do); a second install changes nothing.
void installControlGestures(QApplication& app);

// The three drop-down lists of one date, in the order a date is typed, so
// that "14/07/1985" typed into the day list fills all three.
void joinDateLists(QComboBox* day, QComboBox* month, QComboBox* year);

#pragma once

class QApplication;

// Gestures the user did not mean leave a value alone, in every window of the
// program, so a new form gets this without asking:
// - the mouse wheel over a drop-down list, date edit or spin box steps its
//   value only while it has the keyboard focus that the user gave it, by a
//   click in it or by Tab, Shift+Tab or a shortcut to it; the focus the
//   program gives, such as the field a dialog opens in, does not count until
//   the user clicks in the control. The window going to the back and a
//   list's popup leave the choice as it was; the focus moving on ends it.
//   Otherwise the wheel goes on to scroll what holds the control, and it
//   never gives the control the focus. A turn keeps to what it started on:
//   while it scrolls a form, a chosen control that slides under the resting
//   pointer is scrolled past; it takes the wheel once the wheel has rested
//   about a second or the pointer has moved onto it;
// - digits and Backspace typed into a drop-down list of numbers, closed or
//   open, choose the number typed or leave the list as it was
//   (NumberListTyping.h);
// - a whole date typed into a date edit is the date it holds once the user
//   leaves it, presses Enter or any other key but a digit, a separator or
//   Backspace, clicks in it or turns the wheel over it, whatever date it
//   showed before (TypedDate.h decides it from the keys typed): with "/",
//   "-" or "." between its parts or with none, one or two digits for day
//   and month, a year of two digits or four; keys that make no date, such
//   as 31/06/2025, leave the date it held. A separator typed before any
//   digit moves on to the next part, and a click in a part selects that
//   part, as Tab does;
// - a separator, or a digit typed on past two, in the day or month list of
//   a date joined by joinDateLists moves the keyboard on to the next list
//   of that date (DateListsTyping.h).
// Install once, right after the QApplication is made (the program's start
// and the widget tests' main both do); a second install changes nothing.
void installControlGestures(QApplication& app);


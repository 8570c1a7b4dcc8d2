#pragma once

// What the X server shows of a window on a desktop test's display, beside
// what Qt believes of it, and the user's own moves through the window
// manager.

#include <QPoint>
#include <QRect>

#include <optional>
#include <string>

class QWidget;
class QWindow;

// "x,y wxh", for messages.
std::string rectText(const QRect& r);

// The window's frame: the window manager's window that holds it, on the
// root; empty when it has none.
QRect shownFrame(const QWidget& window);

// Where the X server shows the window's own top left corner.
std::optional<QPoint> shownOrigin(const QWidget& window);

// The window's own place and size on the root while the X server shows it
// (mapped and framed); nothing before.
std::optional<QRect> shownWindow(const QWidget& window);

// Asks the window manager to move and size the window, as the user does
// when dragging its title bar or its edge. False when it cannot be asked.
bool moveAsTheUser(const QWidget& window, const QRect& geometry);

// Waits until the window manager has framed the window and neither it nor
// the program moves it any more: the same frame, as Qt and the X server
// both see it, over half a second.
bool settled(const QWidget& window);

// The window of this program that the X server gives a click at `global`
// (a point of the root): the pointer is moved there and the server asked
// which window lies under it, as it decides for a real click, windows
// that take no input passed through. nullptr when it is none of ours.
QWindow* windowTakingClickAt(QPoint global);

#pragma once

#include <QMargins>

class QWidget;

// The frame a window manager draws around a top-level window, known before
// the window is shown, so that it can open at its final place and size.
//
// What the platform reports once the window is framed; before that, what
// the window manager says it will draw, where it answers that question (an
// X11 one that follows the desktop conventions); failing that, the frame of
// the window it opens from, unless that one is maximised or full screen
// (framed differently); failing that, a frame as the style draws one.
QMargins ExpectedWindowFrame(QWidget* window);

// What the platform reports of the window's frame; none before it is framed.
QMargins ReportedWindowFrame(const QWidget* window);

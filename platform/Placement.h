#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <QWindow>

// Where a window of `window` size goes to stand in the middle of `screen`: the remainder of the
// halving dropped, and never left of or above the screen's corner.
inline QPoint CentredTopLeft(const QRect& screen, const QSize& window) {
    const int left = (screen.width() - window.width()) / 2;
    const int top = (screen.height() - window.height()) / 2;
    return screen.topLeft() + QPoint(left < 0 ? 0 : left, top < 0 ? 0 : top);
}

// Asks for the window's frame, not its client area, to stand at `topLeft`, so that the window
// manager places the frame there as it maps the window; where the platform places windows
// itself, nothing happens. Called as the window is about to be shown for the first time. The
// widget is moved there first: showing a widget whose place differs from its window's sends the
// widget's place again, as a client position, and the frame would end up one caption higher.
inline void PlaceFrame(QWidget* window, const QPoint& topLeft) {
    window->move(topLeft);
    if (QWindow* handle = window->windowHandle()) {
        handle->setFramePosition(topLeft);
    }
}

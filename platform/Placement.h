#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `window` size goes to stand in the middle of `screen`: the remainder of the
// halving dropped, and never left of or above the screen's corner.
inline QPoint CentredTopLeft(const QRect& screen, const QSize& window) {
    const int left = (screen.width() - window.width()) / 2;
    const int top = (screen.height() - window.height()) / 2;
    return screen.topLeft() + QPoint(left < 0 ? 0 : left, top < 0 ? 0 : top);
}

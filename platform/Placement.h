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

// Where a window first stands: its frame's top-left corner and its client size.
struct FirstPlace {
    QPoint frameTopLeft;
    QSize client;
};

// Centres a frame of `outer` size on `screen` as CentredTopLeft does, then keeps the whole frame
// within `available` (the screen less its panels): moved in where it would stick out, and where
// it is larger than that, narrowed or shortened to fit, its client losing what the frame must.
// `frameExtra` is what the frame adds to the client size. With a scale factor, a window of a
// fixed pixel size can be larger than the screen that scaling leaves.
inline FirstPlace FitOnScreen(const QRect& screen, const QRect& available, const QSize& outer,
                              const QSize& client, const QSize& frameExtra) {
    const QSize fitted = client.boundedTo(available.size() - frameExtra);
    const QSize frame = fitted + frameExtra;
    const QPoint centred = CentredTopLeft(screen, outer);
    const int left =
        qMax(available.left(), qMin(centred.x(), available.right() + 1 - frame.width()));
    const int top =
        qMax(available.top(), qMin(centred.y(), available.bottom() + 1 - frame.height()));
    return {QPoint(left, top), fitted};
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

#pragma once

#include <QMouseEvent>
#include <QWidget>

// Tells a click (a left-button press and release, both over the control) from other mouse use.
class MouseClick {
public:
    void Press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

    // The second press of a double click: its release completes no click, so a double click
    // opens a link once, not twice.
    void DoubleClick() { pressed_ = false; }

    // True when this release completes a click on `control`.
    bool Release(const QMouseEvent* event, const QWidget* control) {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           control->rect().contains(event->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

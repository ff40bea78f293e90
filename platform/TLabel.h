#pragma once

#include "MouseClick.h"

#include <QLabel>

// A one-line text on a tool bar: transparent, plain text (no mnemonics, no markup), never the
// keyboard focus, as wide as its text. A click is a left press and release over it; the second
// click of a double click is none.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    MouseClick click_;
};

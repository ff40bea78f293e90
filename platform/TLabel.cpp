#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(false);
}

bool TLabel::event(QEvent* event) {
    // The text is in place by the time the label is polished for its first show.
    if (event->type() == QEvent::Polish) {
        resize(sizeHint().width(), height());
    }
    return QLabel::event(event);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    click_.Press(event);
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool clickedHere = click_.Release(event, this);
    QLabel::mouseReleaseEvent(event);
    if (clickedHere) {
        emit clicked();
    }
}

void TLabel::mouseDoubleClickEvent(QMouseEvent*) { click_.DoubleClick(); }

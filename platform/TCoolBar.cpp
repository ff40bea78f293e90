/*
 * Paints a bar that stretches in width, tiling its picture from the top-left corner or, without
 * one, filling with the palette's button brush.
 */
#include "TCoolBar.h"

#include <QPainter>

TCoolBar::TCoolBar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TCoolBar::setBandPicture(const QPixmap& picture) {
    bandPicture_ = picture;
    // Only schedules a repaint; paintEvent picks up the new picture later.
    update();
}

void TCoolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (bandPicture_.isNull()) {
        painter.fillRect(rect(), palette().button());
    } else {
        painter.drawTiledPixmap(rect(), bandPicture_);
    }
}

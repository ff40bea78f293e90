#include "TImage.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TImage::setPicture(const QString& resource) {
    picture_ = resource;
    QFile file(resource);
    jpeg_.LoadFromData(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& bitmap = jpeg_.Bitmap();
    if (!bitmap.isNull()) {
        QPainter(this).drawImage(0, 0, bitmap);
    }
}

void TImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

/*
 * Passes the resource's bytes on still compressed, and lets the click tracker's answer on release
 * decide whether clicked() is emitted.
 */
#include "TImage.h"

#include <QFile>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TImage::setPicture(const QString& resource) {
    picture_ = resource;
    QFile file(resource);
    // A resource that cannot be opened loads as empty data, so the previous picture goes and
    // nothing is painted.
    jpeg_.LoadFromData(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& bitmap = jpeg_.Bitmap();
    if (!bitmap.isNull()) {
        QPainter(this).drawImage(0, 0, bitmap);
    }
}

void TImage::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.Release(event, this)) {
        emit clicked();
    }
}

void TImage::mouseDoubleClickEvent(QMouseEvent*) { click_.DoubleClick(); }

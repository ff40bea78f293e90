#pragma once

#include "MouseClick.h"

#include "TJPEGImage.h"

#include <QWidget>

// A picture control: draws its JPEG picture unscaled at its top-left corner, decoding it on the
// first paint. A click is a left press and release over it; the second click of a double click
// is none.
class TImage : public QWidget {
    Q_OBJECT
    // The resource that holds the picture's JPEG stream, as the window definition names it.
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& resource);
    TJPEGImage& Picture() { return jpeg_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString picture_;
    TJPEGImage jpeg_;
    MouseClick click_;
};

#pragma once

#include <QByteArray>
#include <QImage>

// A JPEG picture kept as its compressed stream and decoded with libjpeg into a 24-bit bitmap
// the first time the bitmap is asked for. A stream libjpeg rejects leaves the bitmap empty; it is
// not tried again.
class TJPEGImage {
public:
    void LoadFromData(QByteArray data);
    const QImage& Bitmap();
    bool Decoded() const { return decoded_; }

private:
    QByteArray data_;
    QImage bitmap_;
    bool decoded_ = false;
};

// Decodes one JPEG stream into an RGB888 image; a null image when libjpeg rejects it.
QImage DecodeJpeg(const QByteArray& data);

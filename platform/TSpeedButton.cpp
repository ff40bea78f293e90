#include "TSpeedButton.h"

#include <QBitmap>
#include <QImage>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    QPixmap transparent = glyph;
    if (!glyph.isNull()) {
        const QImage image = glyph.toImage();
        const QColor key = image.pixelColor(0, image.height() - 1);
        transparent.setMask(glyph.createMaskFromColor(key, Qt::MaskInColor));
    }
    setIcon(QIcon(transparent));
    setIconSize(glyph.size());
}

/*
 * Draws the whole button itself, without calling the base class's painting, which is left to
 * supply state such as isDown(). Setting a glyph prepares a masked pixmap and an icon once; each
 * paint then picks one of them by the enabled state.
 */
#include "TSpeedButton.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <qdrawutil.h>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);
    // Asks Qt for a repaint when the mouse enters or leaves, which is when the raised border comes
    // or goes.
    setAttribute(Qt::WA_Hover);
}

void TSpeedButton::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    transparentGlyph_ = glyph;
    if (!glyph.isNull()) {
        const QImage image = glyph.toImage();
        const QColor key = image.pixelColor(0, image.height() - 1);
        transparentGlyph_.setMask(glyph.createMaskFromColor(key, Qt::MaskInColor));
    }
    // The disabled picture is taken from this icon, so it has to change together with the pixmap.
    setIcon(QIcon(transparentGlyph_));
    setIconSize(glyph.size());
    update();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown();
    if (pressed || (underMouse() && isEnabled())) {
        qDrawShadePanel(&painter, rect(), palette(), pressed, 1);
    }
    const QFontMetrics metrics = fontMetrics();
    // With a height of 60, a glyph of 24 and a text line of 16, the content is 44 high: the glyph
    // starts at 8, the caption at 36.
    const int contentHeight = transparentGlyph_.height() + kGlyphSpacing + metrics.height();
    QPoint origin(0, (height() - contentHeight) / 2);
    if (pressed) {
        origin += QPoint(1, 1);
    }
    if (!transparentGlyph_.isNull()) {
        const QPixmap shown =
            isEnabled() ? transparentGlyph_ : icon().pixmap(iconSize(), QIcon::Disabled);
        painter.drawPixmap(origin.x() + (width() - shown.width()) / 2, origin.y(), shown);
    }
    const QRect caption(origin.x(), origin.y() + transparentGlyph_.height() + kGlyphSpacing,
                        width(), metrics.height());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, text());
}

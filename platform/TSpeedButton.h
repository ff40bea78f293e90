#pragma once

#include <QPixmap>
#include <QToolButton>

// A flat tool-bar button worked with the mouse only: no border until the mouse is over it, then
// a thin raised one; while pressed a thin sunken one, with glyph and caption moved one pixel right
// and down. The glyph stands above the caption, the pair centred, and the bar's picture shows
// around them. Every pixel of the glyph that has the colour of its bottom-left pixel is
// transparent. It never takes the keyboard focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap glyph READ glyph WRITE setGlyph)
public:
    // Between the glyph and the caption.
    static constexpr int kGlyphSpacing = 4;

    explicit TSpeedButton(QWidget* parent = nullptr);

    QPixmap glyph() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glyph_;
    QPixmap transparentGlyph_;
};

#pragma once

#include <QPixmap>
#include <QToolButton>

// A flat tool-bar button worked with the mouse only: no border until the mouse is over it, its
// glyph above its caption, never the keyboard focus. Every pixel of the glyph that has the colour
// of its bottom-left pixel is transparent.
class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap glyph READ glyph WRITE setGlyph)
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QPixmap glyph() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);

private:
    QPixmap glyph_;
};

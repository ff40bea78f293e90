#pragma once

#include <QPixmap>
#include <QWidget>

// The tool bar along the top of a window: one band whose background picture is repeated across
// its whole width. Controls sit on it at fixed places.
class TCoolBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap bandPicture READ bandPicture WRITE setBandPicture)
public:
    explicit TCoolBar(QWidget* parent = nullptr);

    QPixmap bandPicture() const { return bandPicture_; }
    void setBandPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap bandPicture_;
};

#include "TProgressBar.h"

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 100);
    setValue(0);
    // In blocks with gaps between them, as the classic Windows bar fills; Qt's styles draw one
    // smooth bar.
    setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: palette(highlight);"
                                 " width: 6px; margin: 1px; }"));
}

void TProgressBar::SetPosition(int position) {
    setValue(position);
    repaint();
}

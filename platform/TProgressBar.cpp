#include "TProgressBar.h"

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 100);
    setValue(0);
}

void TProgressBar::SetPosition(int position) {
    setValue(position);
    repaint();
}

#pragma once

#include <QProgressBar>

// A thin progress bar without text that fills in blocks. Setting the position repaints at once, so
// a long batch that handles no events in between still shows its progress.
class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr);

    void SetPosition(int position);
};

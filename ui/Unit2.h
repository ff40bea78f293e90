#pragma once

#include <QWidget>

// The options window: the compression options in force, all fixed.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;

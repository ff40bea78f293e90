#pragma once

#include "ui_Unit2.h"

#include "platform/TForm.h"

// The options window: the compression options in force. They are fixed, so every option control
// is disabled and nothing in the program reads them; the window only tells the user what a batch
// always does.
class TForm2 : public TForm, public Ui::TForm2 {
    Q_OBJECT
public:
    // The client area of 306 x 207 in a dialog frame: 3 pixels each side and a 19-pixel caption.
    static constexpr QSize kOuterSize{312, 232};

    explicit TForm2(QWidget* parent = nullptr);

    // Shows the threshold the list stands at, once, while the window is still hidden.
    void FormCreate(QObject* sender);
    // Closing the window hides it; it stays until the program ends.
    void Button1Click(QObject* sender);
};

extern TForm2* Form2;

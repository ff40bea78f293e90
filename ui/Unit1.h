#pragma once

#include "ui_Unit1.h"

#include "engine/Text.h"
#include "platform/TForm.h"
#include "platform/TMemo.h"
#include "platform/TOpenDialog.h"

// The main window: a tool bar with the browse and options buttons, the result list, the batch
// progress bar, the hidden text holder and the file chooser.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    // The window's outer size, frame included, and where it first stands.
    static constexpr QSize kOuterSize{696, 480};

    explicit TForm1(QWidget* parent = nullptr);

    TOpenDialog OpenDialog1;
    TMemo Memo1;

    // The batch: choose files, then strip every one of them in place, a row for each.
    void SpeedButton1Click(QObject* sender);
    // Shows the options window.
    void SpeedButton2Click(QObject* sender);
    // The contact strip: the logo and the web address open the maker's site, the e-mail address
    // a new message to the maker.
    void Image1Click(QObject* sender);
    void Label1Click(QObject* sender);
    void Label2Click(QObject* sender);

    // Appends the file's row to the result list and returns the stripped text.
    kolvarin::Text CompressAndReport(kolvarin::Text text, QString path);
};

extern TForm1* Form1;

/*
 * Builds the options window: setupUi creates the controls first, then FormCreate selects the
 * list's fifth entry, index 4.
 */
#include "Unit2.h"

#include "platform/Guard.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : TForm(kOuterSize, parent, kDialogFrame) {
    setupUi(this);
    BindHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    FormCreate(this);
}

void TForm2::FormCreate(QObject*) { ComboBox1->setCurrentIndex(4); }

void TForm2::Button1Click(QObject*) { close(); }

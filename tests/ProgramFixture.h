#pragma once

// Starts the program in a test the way its entry point does: the application object with its
// title, the main window, then the hidden options window; the main window is shown.

#include "platform/TApplication.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <memory>

inline std::unique_ptr<TApplication> StartProgram() {
    auto application = std::make_unique<TApplication>();
    Application->Initialize();
    Application->SetTitle(QStringLiteral("Kolvarin"));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Form1->show();
    return application;
}

// Kolvarin: makes web-page source files smaller by stripping what a browser does not need.

#include "platform/FailureDisplay.h"
#include "platform/QtTranslations.h"
#include "platform/TApplication.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("kolvarin"));
    // Only the window program: the command-line tool's help and messages stay as they are.
    InstallQtTranslations(QLocale::system());
    TApplication application;
    try {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("Kolvarin"));
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->Run(StartupShowCommand());
    } catch (...) {
        ShowCurrentException();
    }
    // Whatever happened, the program ends with code 0.
    return 0;
}

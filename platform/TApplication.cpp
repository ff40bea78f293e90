#include "TApplication.h"

#include "FailureDisplay.h"
#include "FormatSettings.h"

#include <QApplication>
#include <QEvent>
#include <QFont>

TApplication* Application = nullptr;

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    // The reverse of the order of creation: the main window goes last.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize() {
    // The windows name the classic Windows dialog face. Where it is missing, prefer faces of
    // similar width, so that captions sized for it still fit.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    RefreshFormatSettings();
    qApp->installEventFilter(this);
}

void TApplication::SetTitle(const QString& title) { title_ = title; }

void TApplication::Adopt(std::unique_ptr<QWidget> form) {
    if (!forms_.empty()) {
        form->setAttribute(Qt::WA_QuitOnClose, false);
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run(ShowCommand command) {
    if (QWidget* main = MainForm()) {
        ShowWindowAs(main, command);
        QApplication::exec();
    }
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    // The system announces a new locale to every window; one reading serves them all.
    if (event->type() == QEvent::LocaleChange && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        RefreshFormatSettings();
    }
    return QObject::eventFilter(watched, event);
}

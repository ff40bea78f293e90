#include "TApplication.h"

#include "FailureDisplay.h"
#include "FormatSettings.h"
#include "Hints.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QSettings>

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
    // The windows name the classic Windows dialog face. Where it is missing, a narrow face
    // stands in: its widths come close to it, so captions sized for it still fit their controls.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromUtf8(kStandInFace));
    // The program keeps no settings, yet Qt's file chooser writes its own (folders visited,
    // view) whenever one closes. Pointed where no file can be made (not even by root: /dev/null
    // is no folder), it writes nothing. On Windows the native format is the registry, which
    // this does not reach.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    QApplication::setStyle(new HintTimingStyle);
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
    if (!watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = static_cast<QWidget*>(watched);
    // The system announces a new locale to every window; one reading serves them all.
    if (event->type() == QEvent::LocaleChange && widget->isWindow()) {
        RefreshFormatSettings();
    }
    if (event->type() == QEvent::ToolTip) {
        return hints_.Show(widget, *static_cast<QHelpEvent*>(event));
    }
    if (event->type() == QEvent::Leave) {
        hints_.Left(widget);
    }
    return QObject::eventFilter(watched, event);
}

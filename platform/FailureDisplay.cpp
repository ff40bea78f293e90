#include "FailureDisplay.h"

#include "TApplication.h"

#include "errors/FailureMessage.h"
#include "errors/FailureText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>

void ShowFailure(const kolvarin::Text& message) noexcept {
    try {
        // A button held down while the failure came must not stay pressed.
        if (QWidget* grabber = QWidget::mouseGrabber()) {
            grabber->releaseMouse();
        }
        QPointer<QWidget> active = QApplication::activeWindow();
        QPointer<QWidget> focused = QApplication::focusWidget();

        const QString caption = Application ? Application->Title() : QString();
        QMessageBox box(QMessageBox::Critical, caption,
                        QString::fromStdString(kolvarin::FailureText(message)), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();

        if (active) {
            active->activateWindow();
        }
        if (focused) {
            focused->setFocus();
        }
    } catch (...) {
        // Not even a box could be shown (memory is gone); standard error is the last resort.
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

void ShowCurrentException() noexcept {
    try {
        if (const auto failure = kolvarin::FailureMessage(std::current_exception())) {
            ShowFailure(failure->Message());
        }
    } catch (...) {
        ShowFailure(kolvarin::EOutOfMemory().Message());
    }
}

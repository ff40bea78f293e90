#include "TForm.h"

#include "Placement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

const QScreen* ScreenOfActiveWindow() {
    if (const QWidget* active = QApplication::activeWindow()) {
        return active->screen();
    }
    return QGuiApplication::primaryScreen();
}

// The keypad's Enter carries the keypad modifier, which is no reason to ignore it.
bool IsPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TForm::TForm(QSize outerSize, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), outerSize_(outerSize) {
    // Qt adds a system menu to every close box it is asked for, and with a system menu Windows
    // puts an icon in a dialog's caption; the flags as given keep the caption bare.
    if (flags.testFlag(Qt::CustomizeWindowHint)) {
        overrideWindowFlags(flags);
    }
}

void TForm::Show() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QSize TForm::FrameExtra() const {
    // The frame the window's outer size allows for, or the window system's own where it is
    // larger and already known (most know it only once the window is shown).
    QSize extra = outerSize_ - size();
    if (const QWindow* handle = windowHandle()) {
        const QMargins margins = handle->frameMargins();
        extra = extra.expandedTo(
            QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
    }
    return extra;
}

void TForm::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        for (QPushButton* button : findChildren<QPushButton*>()) {
            button->installEventFilter(this);
        }
        if (const QScreen* screen = ScreenOfActiveWindow()) {
            const FirstPlace place = FitOnScreen(screen->geometry(), screen->availableGeometry(),
                                                 outerSize_, size(), FrameExtra());
            resize(place.client);
            PlaceFrame(this, place.frameTopLeft);
        }
    }
    QWidget::showEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // A push button outside a QDialog ignores Enter unless it is the default one, which takes
    // it whatever the modifiers; the buttons' keys are decided here, before either happens.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            if (IsPlainEnter(key)) {
                button->click();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

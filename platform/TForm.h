#pragma once

#include <QWidget>

class QShowEvent;

// A fixed-size dialog frame: a caption with a close box only, no minimise or maximise box and,
// with no system menu, no icon.
inline constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                Qt::MSWindowsFixedSizeDialogHint;

// A window of the program. The first time it is shown its frame, of `outerSize`, stands in the
// middle of the screen of whichever window is active (the primary screen while none is), kept
// whole on that screen; after that it comes back wherever it was last hidden, so a place the user
// dragged it to is kept.
// Closing a secondary window only hides it (its controls keep their state) until the application
// frees it at exit. Enter without Shift, Ctrl or Alt presses the push button that has the focus,
// as on a Windows form, Enter with any of them does nothing, and Escape is left alone.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QSize outerSize, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Makes the window visible, brings it to the front and activates it. A window that was
    // minimised comes back too: some window managers offer minimise even where the window asks
    // for a close box only, showing alone leaves such a window minimised, and a window without a
    // taskbar button would have no other way back.
    void Show();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize FrameExtra() const;

    QSize outerSize_;
    bool placed_ = false;
};

#pragma once

#include "Hints.h"
#include "ShowCommand.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

// The face that stands in for "MS Sans Serif" where the system lacks it.
inline constexpr char kStandInFace[] = "Nimbus Sans Narrow";

// The application object: its title, the windows it creates and owns, the message loop, and the
// failure display for whatever escapes start-up.
class TApplication : public QObject {
public:
    TApplication();
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    void SetTitle(const QString& title);
    const QString& Title() const { return title_; }

    // Makes a window, stores it in `global` and takes ownership. The first one made is the main
    // window: closing it ends the program, whatever other windows are shown.
    template <typename Form> void CreateForm(Form*& global) {
        global = nullptr;
        auto form = std::make_unique<Form>();
        global = form.get();
        Adopt(std::move(form));
    }
    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main window as `command` asks and runs the message loop until it closes.
    void Run(ShowCommand command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Adopt(std::unique_ptr<QWidget> form);

    QString title_;
    HintShower hints_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

extern TApplication* Application;

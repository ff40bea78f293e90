/*
 * Turns the Windows start-up information into a ShowCommand and carries out such a command with
 * the matching Qt show call.
 */
#include "ShowCommand.h"

#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#endif

ShowCommand StartupShowCommand() {
#ifdef _WIN32
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    // Windows fills wShowWindow meaningfully only when this flag is set; without it the window
    // opens as Normal.
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        if (info.wShowWindow == SW_SHOWMAXIMIZED) {
            return ShowCommand::Maximized;
        }
        if (info.wShowWindow == SW_SHOWMINNOACTIVE || info.wShowWindow == SW_SHOWMINIMIZED ||
            info.wShowWindow == SW_MINIMIZE) {
            return ShowCommand::Minimized;
        }
    }
#endif
    // Also reached for other show values: SW_HIDE, for instance, still gives a visible window.
    return ShowCommand::Normal;
}

void ShowWindowAs(QWidget* window, ShowCommand command) {
    switch (command) {
    case ShowCommand::Maximized:
        window->showMaximized();
        break;
    case ShowCommand::Minimized:
        window->showMinimized();
        break;
    case ShowCommand::Normal:
        window->show();
        break;
    }
}

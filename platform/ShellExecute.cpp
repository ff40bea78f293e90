#include "ShellExecute.h"

#ifdef _WIN32
#include <QWidget>

// shellapi.h builds on the types windows.h declares.
#include <windows.h>

#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#endif

namespace shell {

#ifdef _WIN32
static_assert(kHide == SW_HIDE && kShowDefault == SW_SHOWDEFAULT);

std::intptr_t ShellExecuteA(QWidget* owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCommand) {
    const HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    return reinterpret_cast<std::intptr_t>(
        ::ShellExecuteA(window, operation, file, parameters, directory, showCommand));
}
#else
bool OpenWithDesktop(const char* target) {
    // A bare host name becomes a web address; "mailto:" and other full addresses stay as they are.
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf8(target)));
}
#endif

} // namespace shell

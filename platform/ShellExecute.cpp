#include "ShellExecute.h"

#include <QWidget>

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace shell {

std::intptr_t ShellExecuteA(QWidget* owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCommand) {
#ifdef _WIN32
    const HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    return reinterpret_cast<std::intptr_t>(
        ::ShellExecuteA(window, operation, file, parameters, directory, showCommand));
#else
    static_cast<void>(owner);
    static_cast<void>(operation);
    static_cast<void>(parameters);
    static_cast<void>(directory);
    static_cast<void>(showCommand);
    // A bare host name becomes a web address; "mailto:" and other full addresses stay as they are.
    const QUrl target = QUrl::fromUserInput(QString::fromUtf8(file));
    constexpr std::intptr_t kOpened = 33;
    constexpr std::intptr_t kNoAssociation = 31;
    return QDesktopServices::openUrl(target) ? kOpened : kNoAssociation;
#endif
}

} // namespace shell

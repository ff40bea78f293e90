#pragma once

#include <cstdint>

class QWidget;

namespace shell {

// Show commands the program passes.
inline constexpr int kHide = 0;         // SW_HIDE
inline constexpr int kShowDefault = 10; // SW_SHOWDEFAULT

// Hands a target to the desktop: a bare host name opens in the default browser, a "mailto:"
// target opens a new message in the default mail program. On Windows this is the shell's
// ShellExecuteA itself; elsewhere the desktop services open the target. The result says whether
// it worked (above 32) the way the Windows shell does.
std::intptr_t ShellExecuteA(QWidget* owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCommand);

} // namespace shell

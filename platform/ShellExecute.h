#pragma once

#ifdef _WIN32
#include <cstdint>

class QWidget;
#endif

namespace shell {

#ifdef _WIN32
// The show commands the program passes, as <windows.h> numbers them; the header itself stays out
// of the windows' code.
inline constexpr int kHide = 0;         // SW_HIDE
inline constexpr int kShowDefault = 10; // SW_SHOWDEFAULT

// The Windows shell's ShellExecuteA, with the owner given as a widget.
std::intptr_t ShellExecuteA(QWidget* owner, const char* operation, const char* file,
                            const char* parameters, const char* directory, int showCommand);
#else
// Hands `target` to the desktop: a bare host name opens in the default browser, a "mailto:"
// address a new message in the default mail program. False when nothing could open it.
bool OpenWithDesktop(const char* target);
#endif

} // namespace shell

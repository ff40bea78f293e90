#include "Progress.h"

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace kolvarin::cli {

Progress::Progress(long long total)
    : total_(total), enabled_(total > 1 && isatty(fileno(stderr))) {}

Progress::~Progress() { Clear(); }

void Progress::Show(long long done) {
    if (enabled_) {
        std::fprintf(stderr, "\r%lld/%lld", done, total_);
        std::fflush(stderr);
        shown_ = true;
    }
}

void Progress::Clear() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }
}

} // namespace kolvarin::cli

/*
 * Keeps one status line on standard error that is overwritten in place and can be wiped at any
 * time. Show decides whether a redraw is due, has Line compose the text to fit the terminal, and
 * records that something is on screen; Clear erases it only when that record is set. The time of
 * construction is the zero point for the speed, the estimate and the initial silence.
 */
#include "Progress.h"

#include "FileNames.h"

#include "engine/AsciiBytes.h"

#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace kolvarin::cli {

namespace {

// A run shorter than this shows nothing; the line is redrawn no more often than `kRedraw`.
constexpr auto kMoment = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(100);

// Falls back to 80 when the size cannot be asked for or is reported as zero columns.
std::size_t TerminalWidth() {
#ifndef _WIN32
    winsize size{};
    if (::ioctl(fileno(stderr), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    return 80;
}

// Divides by 1000 per unit and stops at the last one: 1234567 gives "1.2 MB/s", while 5e12 stays
// "5000.0 GB/s".
std::string Rate(double bytesPerSecond) {
    static constexpr const char* kUnits[] = {"B/s", "kB/s", "MB/s", "GB/s"};
    std::size_t unit = 0;
    while (bytesPerSecond >= 1000 && unit + 1 < std::size(kUnits)) {
        bytesPerSecond /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", bytesPerSecond, kUnits[unit]);
    return text;
}

// Rounds to the nearest second; minutes do not roll over into hours, so 3725.4 gives "62:05".
std::string Duration(double seconds) {
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

// `name` fitted into `room` characters (counted by UTF-8 lead bytes), its start cut to "…".
std::string Tail(const std::string& name, std::size_t room) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!IsUtf8Continuation(name[i])) {
            starts.push_back(i);
        }
    }
    if (starts.size() <= room) {
        return name;
    }
    return room == 0 ? std::string() : "…" + name.substr(starts[starts.size() - (room - 1)]);
}

} // namespace

Progress::Progress(long long total)
    : total_(total), enabled_(total > 1 && isatty(fileno(stderr))) {}

Progress::~Progress() { Clear(); }

std::string Progress::Line(long long done, std::int64_t bytes, const std::string& current) const {
    // Show calls this only once kMoment has passed, so the divisor below is not zero.
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    std::string line = std::to_string(done) + "/" + std::to_string(total_) + " files  " +
                       Rate(static_cast<double>(bytes) / seconds);
    // The average time per finished file is applied to the rest, so one must be finished first: 20
    // of 100 in 10 s is 0.5 s each, hence "0:40 left".
    if (done > 0) {
        line += "  " +
                Duration(seconds / static_cast<double>(done) * static_cast<double>(total_ - done)) +
                " left";
    }
    const std::size_t width = TerminalWidth() - 1; // never the last column: no wrap
    // Everything up to here is ASCII, so bytes equal columns. Without this check the unsigned
    // subtraction below could wrap.
    if (line.size() + 2 >= width) {
        return line.substr(0, width);
    }
    return line + "  " + Tail(Readable(current), width - line.size() - 2);
}

void Progress::Show(long long done, std::int64_t bytes, const std::string& current) {
    const Clock::time_point now = Clock::now();
    if (!enabled_ || now - start_ < kMoment || now - drawn_ < kRedraw) {
        return;
    }
    drawn_ = now;
    // Goes back to the first column and erases to the end of the line, so a shorter text leaves no
    // remnant of a longer one.
    const std::string line = "\r\033[K" + Line(done, bytes, current);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    shown_ = true;
}

// Leaves `drawn_` alone, so frequent clearing does not make Show redraw any sooner.
void Progress::Clear() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }
}

} // namespace kolvarin::cli

#pragma once

namespace kolvarin::cli {

// Ctrl-C, a closed terminal or a polite kill (SIGINT, SIGHUP, SIGTERM) while files are being
// rewritten: the batch stops taking new files and reports what it has done, instead of dying with
// its record unprinted. A second such signal ends the process at once, its temporary names
// removed. One at a time.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // The signal that came, or 0.
    static int Signal() noexcept;
};

} // namespace kolvarin::cli

#pragma once

#include <cstdio>

namespace kolvarin::cli {

// A "done/total" counter on standard error, redrawn in place; silent unless standard error is a
// terminal and there is more than one file.
class Progress {
public:
    explicit Progress(long long total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Show(long long done);
    void Clear();

private:
    long long total_;
    bool enabled_;
    bool shown_ = false;
};

} // namespace kolvarin::cli

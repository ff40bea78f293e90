#pragma once

// What the floor programs share: each stops at the first failure, and each works on the plain
// files of one folder.

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kolvarin::bench {

[[noreturn]] inline void Fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

// The names of the plain files of the open `folder`.
inline std::vector<std::string> PlainFileNames(int folder) {
    DIR* listing = ::fdopendir(::dup(folder));
    if (listing == nullptr) {
        Fail("fdopendir");
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_type == DT_REG) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(listing);
    return names;
}

} // namespace kolvarin::bench

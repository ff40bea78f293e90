#pragma once

#include <sys/stat.h>

#include <set>
#include <utility>

namespace kolvarin::textfile {

// Files by identity (device and inode), whatever names or links they are reached by.
class FileIdentities {
public:
    void Add(const struct stat& file) { files_.emplace(file.st_dev, file.st_ino); }
    bool Has(const struct stat& file) const { return files_.count({file.st_dev, file.st_ino}) > 0; }

private:
    std::set<std::pair<dev_t, ino_t>> files_;
};

} // namespace kolvarin::textfile

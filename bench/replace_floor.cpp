// The bare steps of a durable rewrite in place, as a yardstick for kolvarin-cli -r on a file
// system: each file of FOLDER read, written whole into a new unnamed file (O_TMPFILE,
// so that a crash leaves no stray name), a flush of the file system per group of 1,000, then each
// new file linked under a temporary name and renamed over the old, and the folder flushed. Nothing
// else: no attributes, no identity checks, no stripping, one thread.
//   kolvarin-replace-floor FOLDER

#include "FloorShared.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kolvarin::bench::Fail;

constexpr std::size_t kGroup = 1000;

// A new unnamed file in `folder` with the bytes of file `name`.
int Rewritten(int folder, const std::string& name, std::vector<char>& buffer) {
    const int in = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::openat(folder, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0644);
    if (in < 0 || out < 0) {
        Fail("open " + name);
    }
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 ||
            (got > 0 && ::write(out, buffer.data(), static_cast<std::size_t>(got)) != got)) {
            Fail("rewrite " + name);
        }
        if (got == 0) {
            break;
        }
    }
    ::close(in);
    return out;
}

void Publish(int folder, int file, const std::string& name) {
    const std::string temporary = ".floor-" + name;
    if (::linkat(file, "", folder, temporary.c_str(), AT_EMPTY_PATH) != 0 ||
        ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0 || ::close(file) != 0) {
        Fail("publish " + name);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kolvarin-replace-floor FOLDER\n");
        return 2;
    }
    const int folder = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Fail(argv[1]);
    }
    const std::vector<std::string> names = kolvarin::bench::PlainFileNames(folder);
    std::vector<char> buffer(std::size_t{1} << 20);
    std::vector<int> files;
    for (std::size_t first = 0; first < names.size(); first += kGroup) {
        const std::size_t end = std::min(names.size(), first + kGroup);
        files.clear();
        for (std::size_t i = first; i < end; ++i) {
            files.push_back(Rewritten(folder, names[i], buffer));
        }
        if (::syncfs(folder) != 0) {
            Fail("syncfs");
        }
        for (std::size_t i = first; i < end; ++i) {
            Publish(folder, files[i - first], names[i]);
        }
        if (::fsync(folder) != 0) {
            Fail("fsync");
        }
    }
    return 0;
}

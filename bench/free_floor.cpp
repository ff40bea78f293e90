// What freeing the blocks of every file of FOLDER costs alone, as a rewrite in place must when its
// new files take the old names: each file opened, its name removed (the open file keeps its
// blocks), then the files closed on THREADS threads at once (64 unless given, as kolvarin-cli
// closes them where a close waits on the disk). On a file system that discards freed blocks
// during the close, this sets a floor under any rewrite in place that a copy never pays.
//   kolvarin-free-floor FOLDER [THREADS]

#include "FloorShared.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using kolvarin::bench::Fail;

// The files are all open at once: as many descriptors as the hard limit allows.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Every plain file of `folder`, open, with its name removed.
std::vector<int> OpenedAndUnnamed(int folder) {
    const std::vector<std::string> names = kolvarin::bench::PlainFileNames(folder);
    std::vector<int> files;
    for (const std::string& name : names) {
        files.push_back(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC));
        if (files.back() < 0) {
            Fail(name);
        }
    }
    for (const std::string& name : names) {
        if (::unlinkat(folder, name.c_str(), 0) != 0) {
            Fail("unlink " + name);
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    const int threads = argc == 3 ? std::atoi(argv[2]) : 64;
    if (argc < 2 || argc > 3 || threads < 1) {
        std::fprintf(stderr, "usage: kolvarin-free-floor FOLDER [THREADS]\n");
        return 2;
    }
    const int folder = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Fail(argv[1]);
    }
    RaiseDescriptorLimit();
    const std::vector<int> files = OpenedAndUnnamed(folder);
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> closing;
    for (int i = 0; i < threads; ++i) {
        closing.emplace_back([&] {
            for (std::size_t each = next++; each < files.size(); each = next++) {
                ::close(files[each]);
            }
        });
    }
    return 0;
}

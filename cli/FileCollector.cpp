#include "FileCollector.h"

#include "FileNames.h"

#include "engine/AsciiBytes.h"
#include "engine/FileTypes.h"
#include "textfile/NamedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

namespace kolvarin::cli {

namespace {

using textfile::Descriptor;

// Every mask is "*" and a suffix: ".htm", ".css", ...
bool MatchesMasks(std::string_view name, std::string_view masks) {
    while (!masks.empty()) {
        const std::size_t end = std::min(masks.find(';'), masks.size());
        if (EndsWithNoCase(name, masks.substr(1, end - 1))) {
            return true;
        }
        masks.remove_prefix(std::min(end + 1, masks.size()));
    }
    return false;
}

bool IsWalkedType(std::string_view name) {
    return std::any_of(kFileTypes.begin(), kFileTypes.end(), [&](const FileType& type) {
        return type.walked && MatchesMasks(name, type.masks);
    });
}

bool MatchesAny(const std::vector<std::string>& globs, const std::string& name) {
    return std::any_of(globs.begin(), globs.end(), [&](const std::string& glob) {
        return ::fnmatch(glob.c_str(), name.c_str(), 0) == 0;
    });
}

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

class Walk {
public:
    Walk(const CollectOptions& options, const std::function<void(const Exception&)>& failed,
         std::shared_ptr<const Descriptor> root, std::string rootPath)
        : options_(options), failed_(failed), root_(std::move(root)),
          rootPath_(std::move(rootPath)) {}

    // Lists the folder `relative` below the root, held open as `folder`.
    void Folder(Descriptor folder, const std::string& relative, std::vector<CollectedFile>& found) {
        const std::string path = relative.empty() ? rootPath_ : Joined(rootPath_, relative);
        const int fd = folder.Get();
        const std::unique_ptr<DIR, CloseListing> listing(::fdopendir(fd));
        if (!listing) {
            Fail(path, errno);
            return;
        }
        static_cast<void>(folder.Release());
        errno = 0;
        while (const dirent* entry = ::readdir(listing.get())) {
            Entry(fd, relative, entry->d_name, entry->d_type, found);
            errno = 0;
        }
        if (errno != 0) {
            Fail(path, errno);
        }
    }

private:
    // The entry's type from the listing spares a look-up for what is neither a folder nor a
    // file of a known type; a file to take is looked up for the identity it must keep.
    void Entry(int folder, const std::string& relative, const std::string& name, unsigned char type,
               std::vector<CollectedFile>& found) {
        if (name == "." || name == ".." || (name.front() == '.' && !options_.hidden)) {
            return;
        }
        const bool mayBeFile = type == DT_UNKNOWN || (type == DT_REG && Chosen(name));
        if (type != DT_DIR && !mayBeFile) {
            return;
        }
        const std::string inner = Joined(relative, name);
        struct stat status {};
        if (type == DT_DIR) {
            status.st_mode = S_IFDIR;
        } else if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            Fail(Joined(rootPath_, inner), errno);
            return;
        }
        if (S_ISDIR(status.st_mode)) {
            Descriptor sub(
                ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!sub.Valid()) {
                Fail(Joined(rootPath_, inner),
                     errno == ELOOP || errno == ENOTDIR ? ENOTDIR : errno);
            } else {
                Folder(std::move(sub), inner, found);
            }
        } else if (S_ISREG(status.st_mode) && Chosen(name)) {
            found.push_back(
                {Joined(rootPath_, inner),
                 textfile::WalkedPlace{root_, relative, name, status.st_dev, status.st_ino}});
        }
    }

    bool Chosen(const std::string& name) const {
        const bool included =
            options_.include.empty() ? IsWalkedType(name) : MatchesAny(options_.include, name);
        return included && !MatchesAny(options_.exclude, name);
    }

    void Fail(const std::string& path, int error) { failed_(EReadFolder(path, CauseOf(error))); }

    const CollectOptions& options_;
    const std::function<void(const Exception&)>& failed_;
    std::shared_ptr<const Descriptor> root_;
    std::string rootPath_;
};

// The files below the folder `argument`, sorted by name; false when `argument` is no folder.
bool CollectBelow(const std::string& argument, const CollectOptions& options,
                  const std::function<void(const Exception&)>& failed,
                  std::vector<CollectedFile>& files) {
    Descriptor folder = textfile::OpenFolderTrusted(argument);
    if (!folder.Valid()) {
        return false;
    }
    Descriptor walked(::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    if (!walked.Valid()) {
        throw EFOpenError(argument, CauseOf(errno));
    }
    auto root = std::make_shared<const Descriptor>(std::move(folder));
    std::vector<CollectedFile> found;
    // Room for the files of nearly any site at once: grown a step at a time, the list is copied
    // into fresh memory at each step, every page of it a fault. Only what is written is memory.
    constexpr std::size_t kUsualFiles = 4096;
    found.reserve(kUsualFiles);
    Walk(options, failed, root, argument).Folder(std::move(walked), {}, found);
    std::sort(found.begin(), found.end(),
              [](const CollectedFile& a, const CollectedFile& b) { return a.path < b.path; });
    // A page written for the first time costs a fault: the walk's own list becomes the list of
    // files where it is the only one, rather than a copy of it grown step by step.
    if (files.empty()) {
        files = std::move(found);
    } else {
        files.reserve(files.size() + found.size());
        std::move(found.begin(), found.end(), std::back_inserter(files));
    }
    return true;
}

} // namespace

textfile::NamedFile OpenCollected(const CollectedFile& file) {
    if (file.place) {
        return textfile::NamedFile::Open(file.path, *file.place);
    }
    try {
        return textfile::NamedFile::Open(file.path);
    } catch (const EFOpenError& e) {
        if (e.ErrorNumber() == EISDIR) {
            throw EFOpenError(file.path, "Is a folder (use -r)", EISDIR);
        }
        throw;
    }
}

std::vector<CollectedFile> CollectFiles(const std::vector<std::string>& arguments,
                                        const CollectOptions& options,
                                        const std::function<void(const Exception&)>& failed) {
    std::vector<CollectedFile> files;
    for (const std::string& argument : arguments) {
        try {
            if (options.recursive && CollectBelow(argument, options, failed, files)) {
                continue;
            }
        } catch (const Exception& e) {
            failed(EReadFolder(argument, e.Cause()));
            continue;
        }
        files.push_back({argument, std::nullopt});
    }
    return files;
}

} // namespace kolvarin::cli

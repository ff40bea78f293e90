#include "Replacement.h"

#include "Attributes.h"
#include "FileSystems.h"
#include "NamedFile.h"
#include "NamesGate.h"

#include "errors/Exceptions.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#ifdef __linux__
#include <linux/fs.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kolvarin::textfile {

namespace {

// The mode bits alone decide: access() would say yes to root for any file.
bool HasNoWriteBit(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

[[noreturn]] void Immutable(const NamedFile& original) {
    throw EFCreateError(original.Path(), "The file is marked immutable (chattr +i)");
}

[[noreturn]] void AppendOnly(const NamedFile& original) {
    throw EFCreateError(original.Path(), "The file is marked append-only (chattr +a)");
}

// A file marked append-only or immutable (chattr +a, +i) cannot lose its name; found before any
// work, so that nothing is made beside it. The file's status says so on most file systems; where
// it does not, the flags are asked for.
void CheckNotLocked(const NamedFile& original) {
    const std::optional<bool> immutable = original.Immutable();
    const std::optional<bool> appendOnly = original.AppendOnly();
    if (immutable && appendOnly) {
        if (*immutable) {
            Immutable(original);
        }
        if (*appendOnly) {
            AppendOnly(original);
        }
        return;
    }
#ifdef FS_IOC_GETFLAGS
    int flags = 0;
    if (::ioctl(original.Content(), FS_IOC_GETFLAGS, &flags) != 0) {
        return;
    }
    if ((flags & FS_IMMUTABLE_FL) != 0) {
        Immutable(original);
    }
    if ((flags & FS_APPEND_FL) != 0) {
        AppendOnly(original);
    }
#endif
}

bool InGroup(gid_t group) {
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> all(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        all.resize(static_cast<std::size_t>(
            std::max(::getgroups(static_cast<int>(all.size()), all.data()), 0)));
        return all;
    }();
    return group == ::getegid() || std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Without an access control list the mode bits say yes as the kernel would: the owner's bits for
// the owner, the group's for its members, the others' for the rest; root writes any file that has
// a write bit. Where they say no, a capability may still say yes, so the system is asked.
bool ModeLetsWrite(const NamedFile& original) {
    const struct stat& st = original.Identity();
    if (original.HasExtendedAttributes()) {
        return false;
    }
    static const uid_t user = ::geteuid();
    if (user == 0) {
        return true;
    }
    if (st.st_uid == user) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    return (st.st_mode & (InGroup(st.st_gid) ? S_IWGRP : S_IWOTH)) != 0;
}

void CheckWritable(const NamedFile& original) {
    if (HasNoWriteBit(original.Identity())) {
        throw EFCreateError(original.Path(), "The file has no write permission");
    }
    CheckNotLocked(original);
    // Replacing a file takes only the folder's permission; the file's own is asked too, so that
    // nobody rewrites a file they could not write.
    if (!ModeLetsWrite(original) &&
        ::faccessat(original.Folder(), original.Name().c_str(), W_OK, AT_EACCESS) != 0) {
        throw EFCreateError(original.Path(), CauseOf(errno));
    }
}

// Refused before anything is made beside the original.
const NamedFile& Writable(const NamedFile& original) {
    CheckWritable(original);
    return original;
}

// Makes the folder's new entry durable, so that the replace survives a power cut.
// Throws EWriteError.
void FlushFolder(const NamedFile& original) {
    // Some file systems cannot flush a folder at all (EINVAL); there is nothing more to do there.
    if (::fsync(original.Folder()) != 0 && errno != EINVAL) {
        throw EWriteError(original.Path(), errno);
    }
}

} // namespace

Replacement::Replacement(const NamedFile& original)
    : original_(&original), file_(Writable(original)) {}

void Replacement::Write(const char* data, std::size_t size) { file_.Write(data, size); }

struct stat Replacement::Seal(Flush flush) {
    const struct stat written = KeepAttributes(*original_, file_.Descriptor());
    if (flush == Flush::Now) {
        file_.Flush();
        flushed_ = true;
    }
    sealed_ = true;
    return written;
}

void Replacement::Publish(const BackupRule& backup) {
    Replacement* const self = this;
    if (const std::exception_ptr failure = PublishTogether({&self, 1}, backup).front()) {
        std::rethrow_exception(failure);
    }
}

void Replacement::TakeName(const BackupRule& backup) {
    std::string why;
    if (!original_->StillNamesSameFile(why)) {
        throw EFCreateError(original_->Path(), why);
    }
    std::optional<StagedBackup> staged;
    if (backup.Wanted()) {
        staged.emplace(*original_, backup);
        staged->Publish();
    }
    if (const int cause = file_.GiveName(original_->Name()); cause != 0) {
        throw EFReplaceError(original_->Path(), cause);
    }
    if (staged) {
        staged->Keep();
    }
}

// The replacements being published, each with its failure once it has one; a step goes on with
// those that have none. Its steps are the order of a save's last steps, for one file or a group.
class Replacement::Publication {
public:
    explicit Publication(std::span<Replacement* const> sealed)
        : sealed_(sealed), failures_(sealed.size()) {}

    // One flush of the whole file system costs one wait on the disk for the group, where a flush
    // per file costs one each. It also reports write-back errors of other programs' files on it
    // (Linux 5.8 and later, without a name), so on any error each file is flushed alone to find
    // the one that failed; only that file fails.
    void FlushContent() {
        std::vector<Replacement*> waiting;
        for (Replacement* replacement : sealed_) {
            assert(replacement->sealed_);
            if (!replacement->flushed_) {
                waiting.push_back(replacement);
            }
        }
        if (waiting.size() > 1 && OneFlushForAll(waiting) &&
            ::syncfs(waiting.front()->file_.Descriptor()) == 0) {
            for (Replacement* replacement : waiting) {
                replacement->flushed_ = true;
            }
        }
        Each([](Replacement& replacement) {
            if (!replacement.flushed_) {
                replacement.file_.Flush();
                replacement.flushed_ = true;
            }
        });
    }

    void TakeNames(const BackupRule& backup, NamesGate* gate) {
        const NamesGate::Closed closed(gate);
        Each([&](Replacement& replacement) { replacement.TakeName(backup); });
    }

    // Each folder once: the files of one folder share its flush, and its failure.
    void FlushFolders() {
        std::set<std::string> flushed;
        Each([&](Replacement& replacement) {
            const NamedFile& original = *replacement.original_;
            if (!flushed.insert(original.FolderPath()).second) {
                return;
            }
            try {
                FlushFolder(original);
            } catch (const Exception&) {
                FailFolder(original.FolderPath(), std::current_exception());
            }
        });
    }

    // Where a folder's flush may not reach the disk (FUSE passes it on only if its server does),
    // each new file is flushed once more after its rename: the journaling file systems such
    // servers sit on commit the rename with it.
    void FlushAgainWhereFolderFlushMayNotReachDisk() {
        std::map<dev_t, bool> reachesDisk;
        Each([&](Replacement& replacement) {
            const auto [known, added] =
                reachesDisk.try_emplace(replacement.original_->Identity().st_dev, false);
            if (added) {
                known->second = SyncfsReachesDisk(replacement.file_.Descriptor());
            }
            if (!known->second) {
                replacement.file_.Flush();
            }
        });
    }

    std::vector<std::exception_ptr> Failures() && { return std::move(failures_); }

private:
    template <typename Step> void Each(Step step) {
        for (std::size_t i = 0; i < sealed_.size(); ++i) {
            if (failures_[i]) {
                continue;
            }
            try {
                step(*sealed_[i]);
            } catch (const Exception&) {
                failures_[i] = std::current_exception();
            }
        }
    }

    void FailFolder(const std::string& folder, const std::exception_ptr& failure) {
        for (std::size_t i = 0; i < sealed_.size(); ++i) {
            if (!failures_[i] && sealed_[i]->original_->FolderPath() == folder) {
                failures_[i] = failure;
            }
        }
    }

    // Only where the file system is known to pass syncfs() on to the disk; elsewhere (FUSE,
    // network file systems) it returns 0 and flushes nothing.
    static bool OneFlushForAll(const std::vector<Replacement*>& waiting) {
        const dev_t device = waiting.front()->original_->Identity().st_dev;
        return std::all_of(waiting.begin(), waiting.end(),
                           [&](const Replacement* each) {
                               return each->original_->Identity().st_dev == device;
                           }) &&
               SyncfsReachesDisk(waiting.front()->file_.Descriptor());
    }

    std::span<Replacement* const> sealed_;
    std::vector<std::exception_ptr> failures_;
};

std::vector<std::exception_ptr> FlushTogether(std::span<Replacement* const> sealed) {
    Replacement::Publication publication(sealed);
    publication.FlushContent();
    return std::move(publication).Failures();
}

std::vector<std::exception_ptr> PublishTogether(std::span<Replacement* const> sealed,
                                                const BackupRule& backup, NamesGate* gate) {
    Replacement::Publication publication(sealed);
    publication.FlushContent();
    publication.TakeNames(backup, gate);
    publication.FlushFolders();
    publication.FlushAgainWhereFolderFlushMayNotReachDisk();
    return std::move(publication).Failures();
}

} // namespace kolvarin::textfile

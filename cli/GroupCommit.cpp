#include "GroupCommit.h"

#include "textfile/FileSystems.h"

#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <utility>

namespace kolvarin::cli {

namespace {

bool Pending(const Rewrite& rewrite) { return rewrite.replacement.has_value(); }

void Fail(Rewrite& rewrite, const Exception& failure) {
    rewrite.replacement.reset();
    rewrite.failure = failure;
}

} // namespace

GroupCommit::GroupCommit(std::size_t mostFiles, std::function<void(Rewrite&)> finished,
                         std::string backupSuffix, const textfile::FileIdentities* keep)
    : mostFiles_(mostFiles), finished_(std::move(finished)), backupSuffix_(std::move(backupSuffix)),
      keep_(keep) {}

GroupCommit::~GroupCommit() { Commit(); }

void GroupCommit::Add(Rewrite rewrite) {
    const bool pending = Pending(rewrite);
    const dev_t device = pending ? rewrite.original->Identity().st_dev : 0;
    if (pending && pending_ > 0 && device != device_) {
        Commit();
    }
    if (pending) {
        device_ = device;
        bytes_ += rewrite.result.sizeAfter;
        ++pending_;
    }
    group_.push_back(std::move(rewrite));
    if (group_.size() >= mostFiles_ || bytes_ >= kMostBytes) {
        Commit();
    }
}

void GroupCommit::Commit() {
    if (pending_ > 0) {
        const bool oneFlush = OneFlushForAll(AnyDescriptor());
        Flush(oneFlush);
        TakeNames();
        FlushFolders();
        // Where a folder's flush may not reach the disk (FUSE passes it on only if its server
        // does), each new file is flushed once more after its rename: the journaling file
        // systems such servers sit on commit the rename with it.
        if (!oneFlush) {
            FlushEach();
        }
    }
    std::vector<std::unique_ptr<textfile::NamedFile>> replaced;
    for (Rewrite& rewrite : group_) {
        finished_(rewrite);
        const bool wasReplaced = rewrite.replacement.has_value();
        rewrite.replacement.reset();
        if (wasReplaced) {
            replaced.push_back(std::move(rewrite.original));
        }
    }
    if (!replaced.empty()) {
        closer_.Close(std::move(replaced));
    }
    group_.clear();
    bytes_ = 0;
    pending_ = 0;
}

void GroupCommit::Drop() {
    for (Rewrite& rewrite : group_) {
        if (!Pending(rewrite)) {
            finished_(rewrite);
        }
    }
    group_.clear();
    bytes_ = 0;
    pending_ = 0;
}

void GroupCommit::CommitAndRelease() {
    Commit();
    closer_.Wait();
}

// Only where the file system is known to pass syncfs() on to the disk; elsewhere (FUSE, network
// file systems) it returns 0 and flushes nothing. Looked up once per file system.
bool GroupCommit::OneFlushForAll(int file) {
    const auto [known, added] = syncfsReachesDisk_.try_emplace(device_, false);
    if (added) {
        known->second = textfile::SyncfsReachesDisk(file);
    }
    return known->second;
}

// One flush of the whole file system costs one wait on the disk for the group, where a flush per
// file costs one each. It also reports write-back errors of other programs' files on it (Linux
// 5.8 and later, without a name), so on any error each file is flushed alone to find the one that
// failed; only that file fails.
void GroupCommit::Flush(bool oneFlush) {
    if (pending_ > 1 && oneFlush && ::syncfs(AnyDescriptor()) == 0) {
        return;
    }
    FlushEach();
}

void GroupCommit::FlushEach() {
    for (Rewrite& rewrite : group_) {
        if (!Pending(rewrite)) {
            continue;
        }
        try {
            rewrite.replacement->Flush();
        } catch (const Exception& e) {
            Fail(rewrite, e);
        }
    }
}

int GroupCommit::AnyDescriptor() const {
    for (const Rewrite& rewrite : group_) {
        if (Pending(rewrite)) {
            return rewrite.replacement->Descriptor();
        }
    }
    return -1;
}

void GroupCommit::TakeNames() {
    for (Rewrite& rewrite : group_) {
        if (!Pending(rewrite)) {
            continue;
        }
        try {
            rewrite.replacement->TakeName(backupSuffix_, keep_);
        } catch (const Exception& e) {
            Fail(rewrite, e);
        }
    }
}

// Each folder once: the files of one folder share its flush, and its failure.
void GroupCommit::FlushFolders() {
    std::map<std::string, std::optional<Exception>> folders;
    for (Rewrite& rewrite : group_) {
        if (!Pending(rewrite)) {
            continue;
        }
        const auto [known, added] = folders.try_emplace(rewrite.original->FolderPath());
        if (added) {
            try {
                textfile::FlushFolder(*rewrite.original);
            } catch (const Exception& e) {
                known->second = e;
            }
        }
        if (known->second) {
            Fail(rewrite, *known->second);
        }
    }
}

} // namespace kolvarin::cli

#pragma once

#include "BackgroundCloser.h"
#include "StreamRewrite.h"

#include "textfile/Backup.h"
#include "textfile/FileIdentities.h"
#include "textfile/NamesGate.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kolvarin::cli {

// Replaces files a group at a time: the new files of a group are written with no name and sealed
// without their flush, and then published together (see textfile::PublishTogether: one flush for
// all, then each takes its name in the order of the files). A group holds files of one file system
// only and is bounded in files and bytes, so that memory, open descriptors and the work a crash
// loses stay small. Every file comes out as it would one at a time: replaced, or failed and left
// as it was.
class GroupCommit {
public:
    // `finished` gets every file, in the order they were added, once its fate is known.
    // With a `backupSuffix`, each file's former content stays beside it (see textfile::BackupRule).
    // The work that makes the new files passes through `gate`, if any: it is closed while a group
    // takes its names.
    GroupCommit(std::size_t mostFiles, std::function<void(Rewrite&)> finished,
                std::string backupSuffix = {}, const textfile::FileIdentities* keep = nullptr,
                textfile::NamesGate* gate = nullptr);
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    void Add(Rewrite rewrite);
    void Commit();
    // Commits the group in hand and waits until every replaced original is closed, so that the
    // space they held is free again.
    void CommitAndRelease();
    // Drops the new files of the group in hand, leaving their originals as they are; the files
    // that failed or were only measured are reported as usual.
    void Drop();

    static constexpr std::int64_t kMostBytes = std::int64_t{64} << 20;

private:
    void Publish();

    std::size_t mostFiles_;
    std::function<void(Rewrite&)> finished_;
    textfile::BackupRule backup_;
    textfile::NamesGate* gate_;
    std::vector<Rewrite> group_;
    std::int64_t bytes_ = 0;
    std::size_t pending_ = 0; // files with a replacement
    dev_t device_ = 0;
    BackgroundCloser closer_;
};

} // namespace kolvarin::cli

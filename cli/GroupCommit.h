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
//
// A full group's flush waits on the disk on a thread of its own while the group before takes its
// names, so the two groups are in hand at once: the names of a group are taken only once its own
// flush is done, and the files come out in the order they were added.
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
    // Publishes both groups in hand.
    void Commit();
    // Commits both groups in hand and waits until every replaced original is closed, so that the
    // space they held is free again.
    void CommitAndRelease();
    // Drops the new files of the group being gathered, leaving their originals as they are; the
    // files that failed or were only measured are reported as usual. The group already flushed
    // takes its names first.
    void Drop();

    static constexpr std::int64_t kMostBytes = std::int64_t{64} << 20;
    // The first group is small and each one after twice the one before, so that names are taken
    // (and the originals' blocks freed) early in the run, while later groups are still being made.
    static constexpr std::size_t kFirstFiles = 64;

private:
    // The group gathered is full: it is flushed while the one before takes its names.
    void Pass();
    void Flush(std::vector<Rewrite>& group);
    void NameFlushed();
    void Restart();

    std::size_t mostFiles_;
    std::size_t limit_; // files in the group being gathered: doubles up to mostFiles_
    std::function<void(Rewrite&)> finished_;
    textfile::BackupRule backup_;
    textfile::NamesGate* gate_;
    std::vector<Rewrite> group_;
    std::vector<Rewrite> flushed_; // the group before, waiting for its names
    std::int64_t bytes_ = 0;
    std::size_t pending_ = 0; // files with a replacement
    dev_t device_ = 0;
    BackgroundCloser closer_;
};

} // namespace kolvarin::cli

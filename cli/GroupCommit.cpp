/*
 * Replaces files in groups and in two stages: a group's new contents are flushed, and only then
 * published under their names. While one group is flushed on a second thread, the group before it
 * is published on the calling one, so two are held: group_, still gathering, and flushed_,
 * awaiting its names. A file that fails a stage loses its replacement, so later stages skip it,
 * but it still reaches finished_.
 */
#include "GroupCommit.h"

#include "errors/FailureMessage.h"
#include "textfile/FileSystems.h"

#include <algorithm>
#include <future>
#include <span>
#include <system_error>
#include <utility>

namespace kolvarin::cli {

namespace {

bool Pending(const Rewrite& rewrite) { return rewrite.replacement.has_value(); }

void Fail(Rewrite& rewrite, const std::exception_ptr& failure) {
    rewrite.replacement.reset();
    rewrite.failure = FailureMessage(failure, rewrite.result.path);
}

// Takes `step` over the group's files that still have a replacement; a file it fails loses its.
template <typename Step> void Settle(std::vector<Rewrite>& group, Step step) {
    std::vector<textfile::Replacement*> sealed;
    std::vector<Rewrite*> owners;
    for (Rewrite& rewrite : group) {
        if (Pending(rewrite)) {
            sealed.push_back(&*rewrite.replacement);
            owners.push_back(&rewrite);
        }
    }
    if (sealed.empty()) {
        return;
    }
    // Results are matched by position: failures[i] belongs to owners[i], and null means that file
    // succeeded.
    const std::vector<std::exception_ptr> failures = step(sealed);
    for (std::size_t i = 0; i < owners.size(); ++i) {
        if (failures[i]) {
            Fail(*owners[i], failures[i]);
        }
    }
}

} // namespace

GroupCommit::GroupCommit(std::size_t mostFiles, std::function<void(Rewrite&)> finished,
                         std::string backupSuffix, const textfile::FileIdentities* keep,
                         textfile::NamesGate* gate)
    : mostFiles_(mostFiles), limit_(std::min(mostFiles, kFirstFiles)),
      finished_(std::move(finished)), backup_{std::move(backupSuffix), keep}, gate_(gate) {}

// After Drop both groups are empty, so nothing more is published here.
GroupCommit::~GroupCommit() { Commit(); }

void GroupCommit::Add(Rewrite rewrite) {
    const bool pending = Pending(rewrite);
    const dev_t device = pending ? rewrite.original->Identity().st_dev : 0;
    // Keeps a group on one file system: files gathered on another device are sent off before this
    // one joins. A rewrite without a replacement never forces this.
    if (pending && pending_ > 0 && device != device_) {
        Pass();
    }
    if (pending) {
        device_ = device;
        bytes_ += rewrite.result.sizeAfter;
        ++pending_;
    }
    group_.push_back(std::move(rewrite));
    if (group_.size() >= limit_ || bytes_ >= kMostBytes) {
        Pass();
    }
}

void GroupCommit::Commit() {
    Pass();
    NameFlushed();
}

void GroupCommit::Pass() {
    std::future<void> flushing;
    if (pending_ > 0) {
        try {
            flushing = std::async(std::launch::async, [this] { Flush(group_); });
        } catch (const std::system_error&) {
            Flush(group_); // no thread to be had: one step after the other
        }
    }
    // Needs no lock beside the flush: this works on flushed_, the thread on group_. For the same
    // reason group_ is moved only after get() returns.
    NameFlushed();
    if (flushing.valid()) {
        flushing.get();
    }
    flushed_ = std::move(group_);
    Restart();
    // A limit of 8 would become 16, then 32, stopping at mostFiles_.
    limit_ = std::min(mostFiles_, limit_ * 2);
}

void GroupCommit::Drop() {
    NameFlushed();
    // Files already flushed have just been published; of those still gathering, only the ones
    // without a replacement are reported, and the rest go without a call to finished_.
    for (Rewrite& rewrite : group_) {
        if (!Pending(rewrite)) {
            finished_(rewrite);
        }
    }
    Restart();
}

void GroupCommit::CommitAndRelease() {
    Commit();
    closer_.Wait();
}

void GroupCommit::Restart() {
    group_.clear();
    bytes_ = 0;
    pending_ = 0;
}

void GroupCommit::Flush(std::vector<Rewrite>& group) {
    Settle(group, [](std::span<textfile::Replacement* const> sealed) {
        return textfile::FlushTogether(sealed);
    });
}

void GroupCommit::NameFlushed() {
    if (flushed_.empty()) {
        return;
    }
    Settle(flushed_, [this](std::span<textfile::Replacement* const> sealed) {
        return textfile::PublishTogether(sealed, backup_, gate_);
    });
    for (Rewrite& rewrite : flushed_) {
        finished_(rewrite);
    }
    // The group's files share one file system; a file that failed or was skipped may have
    // no original left to ask.
    const auto replaced = std::find_if(flushed_.begin(), flushed_.end(), [](const Rewrite& each) {
        return each.replacement.has_value() && each.original != nullptr;
    });
    // Asked before the move below, which hands the originals to closer_.
    const bool slowFrees =
        replaced != flushed_.end() && textfile::FreesBlocksInClose(replaced->original->Content());
    closer_.Close(std::move(flushed_), slowFrees);
    flushed_.clear();
}

} // namespace kolvarin::cli

#include "GroupCommit.h"

#include "errors/FailureMessage.h"
#include "textfile/FileSystems.h"

#include <algorithm>
#include <utility>

namespace kolvarin::cli {

namespace {

bool Pending(const Rewrite& rewrite) { return rewrite.replacement.has_value(); }

void Fail(Rewrite& rewrite, const std::exception_ptr& failure) {
    rewrite.replacement.reset();
    rewrite.failure = FailureMessage(failure, rewrite.result.path);
}

} // namespace

GroupCommit::GroupCommit(std::size_t mostFiles, std::function<void(Rewrite&)> finished,
                         std::string backupSuffix, const textfile::FileIdentities* keep,
                         textfile::NamesGate* gate)
    : mostFiles_(mostFiles), finished_(std::move(finished)), backup_{std::move(backupSuffix), keep},
      gate_(gate) {}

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
        Publish();
    }
    for (Rewrite& rewrite : group_) {
        finished_(rewrite);
    }
    if (!group_.empty()) {
        // The group's files share one file system; a file that failed or was skipped may have
        // no original left to ask.
        const auto replaced = std::find_if(group_.begin(), group_.end(), [](const Rewrite& each) {
            return each.replacement.has_value() && each.original != nullptr;
        });
        const bool slowFrees =
            replaced != group_.end() && textfile::FreesBlocksInClose(replaced->original->Content());
        closer_.Close(std::move(group_), slowFrees);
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

void GroupCommit::Publish() {
    std::vector<textfile::Replacement*> sealed;
    std::vector<Rewrite*> owners;
    for (Rewrite& rewrite : group_) {
        if (Pending(rewrite)) {
            sealed.push_back(&*rewrite.replacement);
            owners.push_back(&rewrite);
        }
    }
    const std::vector<std::exception_ptr> failures =
        textfile::PublishTogether(sealed, backup_, gate_);
    for (std::size_t i = 0; i < owners.size(); ++i) {
        if (failures[i]) {
            Fail(*owners[i], failures[i]);
        }
    }
}

} // namespace kolvarin::cli

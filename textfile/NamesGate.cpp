/*
 * One mutex guards the flag and the count, and one condition variable carries both wake-ups: gate
 * reopened, and last pass gone.
 */
#include "NamesGate.h"

namespace kolvarin::textfile {

NamesGate::Pass::Pass(NamesGate& gate) : gate_(gate) {
    std::unique_lock lock(gate_.mutex_);
    gate_.changed_.wait(lock, [this] { return !gate_.closed_; });
    ++gate_.inside_;
}

NamesGate::Pass::~Pass() {
    const std::lock_guard lock(gate_.mutex_);
    if (--gate_.inside_ == 0 && gate_.closed_) {
        gate_.changed_.notify_all();
    }
}

NamesGate::Closed::Closed(NamesGate* gate) : gate_(gate) {
    if (gate_ == nullptr) {
        return;
    }
    std::unique_lock lock(gate_->mutex_);
    // Set before the wait gives up the mutex, so passes arriving meanwhile block instead of
    // raising the count.
    gate_->closed_ = true;
    gate_->changed_.wait_for(lock, gate_->longestWait_, [this] { return gate_->inside_ == 0; });
}

NamesGate::Closed::~Closed() {
    if (gate_ == nullptr) {
        return;
    }
    {
        const std::lock_guard lock(gate_->mutex_);
        gate_->closed_ = false;
    }
    // Notified after unlocking, so woken passes need not wait for this thread's mutex.
    gate_->changed_.notify_all();
}

} // namespace kolvarin::textfile

/*
 * Runs a callback and reports its exception from inside the catch block, where
 * std::current_exception() still holds it.
 */
#include "Guard.h"

#include "FailureDisplay.h"

void Guarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}

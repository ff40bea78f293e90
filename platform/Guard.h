#pragma once

#include <QObject>

#include <functional>

// Runs an event handler and hands whatever it throws to the failure display, so that no
// exception ever unwinds through Qt's event dispatch, which does not support it.
void Guarded(const std::function<void()>& handler) noexcept;

// Connects `signal` of `sender` to `handler`, called with the sender, behind the guard.
template <typename Sender, typename Signal, typename Handler>
void BindHandler(Sender* sender, Signal signal, QObject* receiver, Handler handler) {
    QObject::connect(sender, signal, receiver,
                     [sender, handler] { Guarded([sender, handler] { handler(sender); }); });
}

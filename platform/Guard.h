#pragma once

#include <QObject>

#include <functional>

// Runs an event handler and hands whatever it throws to the failure display, so that no
// exception ever unwinds through Qt's event dispatch, which does not support it.
void Guarded(const std::function<void()>& handler) noexcept;

// Connects `signal` of `sender` to the form's `handler`, called with the sender, behind the
// guard: `BindHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click)`.
template <typename Sender, typename Signal, typename Form>
void BindHandler(Sender* sender, Signal signal, Form* form, void (Form::*handler)(QObject*)) {
    QObject::connect(sender, signal, form, [sender, form, handler] {
        Guarded([sender, form, handler] { (form->*handler)(sender); });
    });
}

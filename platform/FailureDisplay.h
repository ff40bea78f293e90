#pragma once

#include "engine/Text.h"

// The one way a failure reaches the person: a message box modal to the whole program, with the
// application title as caption, the stop icon, one OK button and the message after the period
// rule. The window that was active before gets the focus back afterwards.
void ShowFailure(const kolvarin::Text& message) noexcept;

// For a catch-all handler: shows the exception being handled. The silent EAbort shows nothing,
// std::bad_alloc shows "Out of memory", and any other exception its own text (FailureMessage).
void ShowCurrentException() noexcept;

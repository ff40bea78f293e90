#pragma once

#include "engine/Text.h"

// The user's number format as the windows use it: the system's, as it was read when the
// application started or when the system last announced a change of locale.
const kolvarin::Text& CachedDecimalSeparator();
// Reads the system's number format again.
void RefreshFormatSettings();

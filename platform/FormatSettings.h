#pragma once

#include "engine/Text.h"

// The user's number format as the program uses it: read when the application starts and again
// whenever the system announces a change of locale.
const kolvarin::Text& DecimalSeparatorSetting();
void RefreshFormatSettings();

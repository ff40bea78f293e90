/*
 * One static string, filled on first use and assigned anew by each refresh, so references handed
 * out earlier see the new value.
 */
#include "FormatSettings.h"

#include "DecimalSeparator.h"

namespace {
kolvarin::Text& Separator() {
    static kolvarin::Text separator = kolvarin::SystemDecimalSeparator();
    return separator;
}
} // namespace

const kolvarin::Text& CachedDecimalSeparator() { return Separator(); }

void RefreshFormatSettings() { Separator() = kolvarin::SystemDecimalSeparator(); }

#include "FormatSettings.h"

#include "DecimalSeparator.h"

namespace {
kolvarin::Text& Separator() {
    static kolvarin::Text separator = kolvarin::DecimalSeparator();
    return separator;
}
} // namespace

const kolvarin::Text& DecimalSeparatorSetting() { return Separator(); }

void RefreshFormatSettings() { Separator() = kolvarin::DecimalSeparator(); }

// The line-break rule and the size measure against what must hold of any text: every CR and LF
// comes out as CR LF (a CR LF pair as one), nothing else changes, the measure counts the result
// plus one, and the stripped text does not depend on the rule at all, which lets a file be
// measured from its raw bytes and stripped in place.

#include "engine/CompressText.h"
#include "engine/LineBreaks.h"
#include "engine/MeasureSize.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::string Reference(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const std::string normalized = kolvarin::NormalizeLineBreaks(raw);
    Require(normalized == Reference(raw));
    Require(kolvarin::NormalizeLineBreaks(normalized) == normalized);
    if (std::memchr(raw.data(), '\0', raw.size()) == nullptr) {
        Require(kolvarin::MeasureSize(normalized) ==
                static_cast<std::int64_t>(normalized.size()) + 1);
    }
    Require(kolvarin::CompressText(normalized) == kolvarin::CompressText(raw));
    return 0;
}

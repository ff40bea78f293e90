// The vector filter against the byte-at-a-time reference on any input: in place, in pieces of a
// size the input chooses, on an instruction set the input chooses, and the size measured from raw
// bytes against the measure of the text with its line breaks rewritten.

#include "engine/CompressText.h"
#include "engine/CompressTextReference.h"
#include "engine/LineBreaks.h"
#include "engine/MeasureSize.h"
#include "engine/StripBytes.h"
#include "engine/VectorTargets.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// One of the instruction sets this processor has, picked by `choice`.
void UseInstructionSet(std::uint8_t choice) {
    std::int64_t sets = kolvarin::vectors::SupportedTargets();
    for (int skip = choice % 8; skip > 0 && (sets & (sets - 1)) != 0; --skip) {
        sets &= sets - 1;
    }
    kolvarin::vectors::ChooseTargets(sets & -sets);
}

std::string StripInPieces(const std::string& input, std::size_t piece) {
    std::string out;
    std::string held;
    kolvarin::StripState state;
    for (std::size_t next = 0;;) {
        std::string buffer = held + input.substr(next, piece);
        next = std::min(input.size(), next + piece);
        const bool atEnd = next == input.size();
        const kolvarin::StripProgress done =
            kolvarin::StripBytes(buffer.data(), buffer.size(), buffer.data(), state,
                                 atEnd ? kolvarin::Piece::Last : kolvarin::Piece::More);
        out.append(buffer, 0, done.written);
        held = buffer.substr(done.read);
        Require(held.size() <= 3 && (!atEnd || held.empty()));
        if (atEnd) {
            return out;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    UseInstructionSet(data[0]);
    const std::size_t piece = 1 + data[1] % 200;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string expected = kolvarin::CompressTextReference(text);
    Require(kolvarin::CompressText(text) == expected);
    Require(StripInPieces(text, piece) == expected);
    Require(kolvarin::MeasureSizeAfterLineBreaks(text) ==
            kolvarin::MeasureSize(kolvarin::NormalizeLineBreaks(text)));
    return 0;
}

// --keep-meaning on any input, read as each kind of file: applying it twice gives the bytes of
// applying it once (for text without server code), it never makes a file larger, and the output
// does not depend on where the pieces it is fed in end.

#include "check/MeaningStrip.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using kolvarin::check::Flavour;
using kolvarin::check::MeaningStrip;

// The text fed in pieces of `piece` bytes.
std::string InPieces(std::string_view text, Flavour flavour, std::size_t piece) {
    MeaningStrip strip(flavour);
    std::string out;
    std::string buffer(piece + 2 * MeaningStrip::kMostHeld, '\0');
    for (std::size_t at = 0; at < text.size(); at += piece) {
        out.append(buffer.data(), strip.Feed(text.substr(at, piece), buffer.data()));
    }
    out.append(buffer.data(), strip.Finish(buffer.data()));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the size of the pieces; the rest is the text.
    const std::size_t piece = 1 + data[0] % 17;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const Flavour flavour :
         {Flavour::Page, Flavour::StyleSheet, Flavour::Xml, Flavour::PlainText}) {
        const std::string once = kolvarin::check::StripKeepingMeaning(text, flavour);
        Require(once.size() <= text.size());
        Require(InPieces(text, flavour, piece) == once);
        // Where server code starts and ends is a guess that white space around it can move;
        // it stays as it is, but a second pass may guess otherwise.
        if (text.find("<?") == std::string_view::npos &&
            text.find("<%") == std::string_view::npos) {
            Require(kolvarin::check::StripKeepingMeaning(once, flavour) == once);
        }
    }
    return 0;
}

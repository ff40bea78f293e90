#pragma once

#include <cstddef>
#include <cstdint>

namespace kolvarin {

// How far one call of StripBytes got: `read` input bytes are decided, `written` of them were kept.
struct StripProgress {
    std::size_t read = 0;
    std::size_t written = 0;
};

// What one piece leaves for the next: whether it ended inside a markup comment.
struct StripState {
    bool inComment = false;
};

// Whether more pieces follow; the last one has every byte decided.
enum class Piece { More, Last };

// The filter of CompressText over raw bytes, for callers that hold their text in pieces.
// Strips `in[0, size)` into `out`, which may be `in` itself (the output never overtakes the
// input) or a separate buffer of at least `size` bytes. `state` carries from one piece to the next.
// Unless the piece is the last, up to three bytes at the end may stay undecided, since a
// marker could begin there: the caller passes them again at the front of the next piece.
StripProgress StripBytes(const char* in, std::size_t size, char* out, StripState& state,
                         Piece piece);

} // namespace kolvarin

#include "ContentFilter.h"

#include "check/FindChanges.h"

namespace kolvarin::cli {

ContentFilter::ContentFilter(Filter filter, std::string_view path, bool noteMeaning)
    : isStyleSheet_(check::FlavourOfPath(path) == check::Flavour::StyleSheet),
      noteMeaning_(noteMeaning && filter == Filter::Strip) {
    if (filter == Filter::KeepMeaning) {
        meaning_.emplace(path.empty() ? check::Flavour::Page : check::FlavourOfPath(path));
    }
}

std::string_view ContentFilter::Apply(char* data, std::size_t size, bool last,
                                      std::size_t& decided) {
    if (!meaning_) {
        // Read before the piece is stripped in place; once one piece changed, the file did.
        if (noteMeaning_ && !meaningChanged_) {
            meaningChanged_ =
                !check::FindChanges({data, size}, isStyleSheet_ ? check::Language::Style
                                                                : check::Language::Markup)
                     .empty();
        }
        const StripProgress done =
            StripBytes(data, size, data, strip_, last ? Piece::Last : Piece::More);
        decided = done.read;
        return {data, done.written};
    }
    // It holds what it has not decided itself, and writes beside: a few held bytes may come out
    // ahead of the piece they were read in.
    if (out_.size() < size + 2 * check::MeaningStrip::kMostHeld) {
        out_.resize(size + 2 * check::MeaningStrip::kMostHeld);
    }
    std::size_t written = meaning_->Feed({data, size}, out_.data());
    if (last) {
        written += meaning_->Finish(out_.data() + written);
    }
    decided = size;
    return {out_.data(), written};
}

} // namespace kolvarin::cli

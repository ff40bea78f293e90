#include "ContentFilter.h"

namespace kolvarin::cli {

ContentFilter::ContentFilter(Filter filter, std::string_view path) {
    if (filter == Filter::KeepMeaning) {
        meaning_.emplace(path.empty() ? check::Flavour::Page : check::FlavourOfPath(path));
    }
}

std::string_view ContentFilter::Apply(char* data, std::size_t size, bool last,
                                      std::size_t& decided) {
    if (!meaning_) {
        const StripProgress done =
            StripBytes(data, size, data, strip_, last ? Piece::Last : Piece::More);
        decided = done.read;
        return {data, done.written};
    }
    // It holds what it has not decided itself, and writes beside: a few held bytes may come out
    // ahead of the piece they were read in.
    out_.clear();
    meaning_->Feed({data, size}, out_);
    if (last) {
        meaning_->Finish(out_);
    }
    decided = size;
    return out_;
}

} // namespace kolvarin::cli

// Throughput of the filter next to a plain copy of the same bytes, the ceiling of any single pass
// over memory, on real pages and on inputs made to be hard. Run: make bench, or
// build/default/bench/kolvarin-bench [corpus folder]. The ratio of each filter run to the copy
// of the same size is printed at the end.
//
// The pages come from a folder of HTML files: the argument, else $KOLVARIN_CORPUS, else the
// Python documentation of Debian's python3-doc or the Debian Reference (apt-get install
// python3-doc). All its .html files are joined, up to 64 MiB.

#include "Corpus.h"
#include "RatioReporter.h"

#include "check/MeaningStrip.h"
#include "engine/CompressText.h"
#include "engine/StripBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Comments(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += "<!-- a comment -->";
    }
    text.resize(size);
    return text;
}

// The same traffic as the copy: read the input once, write the kept bytes to another buffer.
void Strip(benchmark::State& state, const std::string& input) {
    std::string output(input.size(), '\0');
    for (auto _ : state) {
        kolvarin::StripState comment;
        const auto done = kolvarin::StripBytes(input.data(), input.size(), output.data(), comment,
                                               kolvarin::Piece::Last);
        benchmark::DoNotOptimize(done);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// --keep-meaning as kolvarin-cli runs it: pieces of 256 KiB, each written out before the next.
void KeepMeaning(benchmark::State& state, const std::string& input) {
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    std::string out(kPiece + 2 * kolvarin::check::MeaningStrip::kMostHeld, '\0');
    for (auto _ : state) {
        kolvarin::check::MeaningStrip strip(kolvarin::check::Flavour::Page);
        for (std::size_t at = 0; at < input.size(); at += kPiece) {
            benchmark::DoNotOptimize(
                strip.Feed(std::string_view(input).substr(at, kPiece), out.data()));
        }
        benchmark::DoNotOptimize(strip.Finish(out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void Copy(benchmark::State& state, const std::string& input) {
    std::string output(input.size(), '\0');
    for (auto _ : state) {
        std::memcpy(output.data(), input.data(), input.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// CompressText as the program calls it: the text's own buffer, taken over and stripped in place.
// Each round starts from a fresh copy, made while the clock is stopped.
void CompressInPlace(benchmark::State& state, const std::string& input) {
    std::string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = input;
        state.ResumeTiming();
        text = kolvarin::CompressText(std::move(text));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void Register(const std::string& name, const std::string& input) {
    const auto* stored = new std::string(input); // lives as long as the benchmarks
    benchmark::RegisterBenchmark(("copy/" + name).c_str(),
                                 [stored](benchmark::State& s) { Copy(s, *stored); });
    benchmark::RegisterBenchmark(("strip/" + name).c_str(),
                                 [stored](benchmark::State& s) { Strip(s, *stored); });
    benchmark::RegisterBenchmark(("keep-meaning/" + name).c_str(),
                                 [stored](benchmark::State& s) { KeepMeaning(s, *stored); });
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const kolvarin::bench::Corpus corpus = kolvarin::bench::LoadCorpus(argc > 1 ? argv[1] : "");
    std::printf("%s\n", corpus.description.c_str());
    const std::size_t size = corpus.pages.empty() ? std::size_t{32} << 20 : corpus.pages.size();
    if (!corpus.pages.empty()) {
        Register("pages-1MiB", corpus.pages.substr(0, 1 << 20));
        Register("pages-all", corpus.pages);
        benchmark::RegisterBenchmark(
            "compress-in-place/pages-all",
            [pages = &corpus.pages](benchmark::State& s) { CompressInPlace(s, *pages); });
    }
    Register("all-spaces", std::string(size, ' '));
    Register("all-comments", Comments(size));
    Register("all-line-breaks", std::string(size, '\n'));
    Register("nothing-to-strip", std::string(size, 'x'));
    kolvarin::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

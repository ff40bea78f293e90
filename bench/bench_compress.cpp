// Throughput of CompressText next to a plain copy of the same bytes, the ceiling any single pass
// over memory can reach. Run: make bench (or build/default/bench/kolvarin-bench).

#include "engine/CompressText.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// A few megabytes of markup shaped like hand-written pages: indented lines, CR LF breaks,
// comments, runs of spaces in text, tabs.
std::string PageLikeHtml(std::size_t size) {
    static const char* const kLines[] = {
        "<div class=\"content\">",
        "<p>Lorem ipsum dolor sit amet,  consectetur adipiscing elit.</p>",
        "<!-- navigation starts here -->",
        "<a href=\"/docs/index.html\">Documentation</a>",
        "\t<li><a href=\"#section-2\">Section 2</a></li>",
        "<table border=\"0\" cellpadding=\"2\"><tr><td>cell</td><td>value</td></tr></table>",
        "</div>",
        "<script type=\"text/javascript\">var x = 1; // note --> here</script>",
    };
    std::mt19937 random(42);
    std::string html;
    html.reserve(size + 256);
    while (html.size() < size) {
        html.append(random() % 12, ' ');
        html += kLines[random() % std::size(kLines)];
        html += "\r\n";
    }
    html.resize(size);
    return html;
}

std::string Filled(std::size_t size, char c) { return std::string(size, c); }

std::string Comments(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += "<!-- a comment -->";
    }
    text.resize(size);
    return text;
}

constexpr std::size_t kSize = 4 << 20;

void BM_MemoryCopy(benchmark::State& state) {
    const std::string input = PageLikeHtml(kSize);
    std::string output(input.size(), '\0');
    for (auto _ : state) {
        std::memcpy(output.data(), input.data(), input.size());
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

template <typename Make> void CompressInput(benchmark::State& state, Make make) {
    const std::string input = make();
    for (auto _ : state) {
        std::string result = kolvarin::CompressText(input);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_CompressPageLike(benchmark::State& state) {
    CompressInput(state, [] { return PageLikeHtml(kSize); });
}
void BM_CompressAllSpaces(benchmark::State& state) {
    CompressInput(state, [] { return Filled(kSize, ' '); });
}
void BM_CompressAllLineBreaks(benchmark::State& state) {
    CompressInput(state, [] { return Filled(kSize, '\n'); });
}
void BM_CompressAllComments(benchmark::State& state) {
    CompressInput(state, [] { return Comments(kSize); });
}
void BM_CompressNothingToStrip(benchmark::State& state) {
    CompressInput(state, [] { return Filled(kSize, 'x'); });
}

} // namespace

BENCHMARK(BM_MemoryCopy);
BENCHMARK(BM_CompressPageLike);
BENCHMARK(BM_CompressAllSpaces);
BENCHMARK(BM_CompressAllLineBreaks);
BENCHMARK(BM_CompressAllComments);
BENCHMARK(BM_CompressNothingToStrip);

BENCHMARK_MAIN();

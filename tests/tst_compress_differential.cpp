// The vector filter against the byte-at-a-time reference, in place, into a separate buffer and in
// pieces, and the size measured from raw bytes against the measure of the rewritten text. Inputs
// put markers and space runs at every offset of the widest vector (64 bytes) and its neighbour,
// so that a marker split between two vectors, or cut off by the end of the text, is met for sure.
// Each input runs on every instruction set that this processor has, not only the widest.

#include "engine/CompressText.h"
#include "engine/CompressTextReference.h"
#include "engine/LineBreaks.h"
#include "engine/MeasureSize.h"
#include "engine/StripBytes.h"
#include "engine/VectorTargets.h"

#include <QTest>

#include <hwy/targets.h>

#include <random>
#include <string>
#include <vector>

using namespace kolvarin;

namespace {

std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '\\') {
            shown += c;
        } else {
            shown += "\\x" + std::string(1, "0123456789abcdef"[byte >> 4]) +
                     "0123456789abcdef"[byte & 15];
        }
    }
    return shown;
}

// The filter fed `piece` bytes at a time, carrying what it leaves undecided into the next piece.
std::string StripInPieces(const std::string& input, std::size_t piece, bool& heldTooMuch) {
    std::string out;
    std::string held;
    StripState state;
    for (std::size_t next = 0;;) {
        std::string buffer = held + input.substr(next, piece);
        next = std::min(input.size(), next + piece);
        const bool atEnd = next == input.size();
        std::string result(buffer.size(), '\0');
        const StripProgress done = StripBytes(buffer.data(), buffer.size(), result.data(), state,
                                              atEnd ? Piece::Last : Piece::More);
        out.append(result, 0, done.written);
        held = buffer.substr(done.read);
        heldTooMuch = heldTooMuch || held.size() > 3 || (atEnd && !held.empty());
        if (atEnd) {
            return out;
        }
    }
}

std::vector<std::int64_t> InstructionSets() {
    static const std::vector<std::int64_t> all = [] {
        std::vector<std::int64_t> sets;
        for (std::int64_t left = vectors::SupportedTargets(); left != 0; left &= left - 1) {
            sets.push_back(left & -left);
        }
        return sets;
    }();
    return all;
}

void UseInstructionSet(std::int64_t set) { vectors::ChooseTargets(set); }

std::string DisagreementOn(const std::string& input, const std::string& expected) {
    if (CompressText(input) != expected) {
        return "in place: " + Printable(input);
    }
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{67}}) {
        bool heldTooMuch = false;
        if (StripInPieces(input, piece, heldTooMuch) != expected || heldTooMuch) {
            return "in pieces of " + std::to_string(piece) + ": " + Printable(input);
        }
    }
    if (MeasureSizeAfterLineBreaks(input) != MeasureSize(NormalizeLineBreaks(input))) {
        return "measure: " + Printable(input);
    }
    return {};
}

// Empty when every way of stripping agrees with the reference, else what went wrong and where.
std::string Disagreement(const std::string& input) {
    const std::string expected = CompressTextReference(input);
    std::string problem;
    for (const std::int64_t set : InstructionSets()) {
        UseInstructionSet(set);
        problem = DisagreementOn(input, expected);
        if (!problem.empty()) {
            problem = std::string(hwy::TargetName(set)) + ", " + problem;
            break;
        }
    }
    UseInstructionSet(0);
    return problem;
}

#define VERIFY_AGREES(input)                                                                       \
    do {                                                                                           \
        const std::string problem = Disagreement(input);                                           \
        QVERIFY2(problem.empty(), problem.c_str());                                                \
    } while (false)

std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t length) {
    std::string text(length, '\0');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

} // namespace

class TestCompressDifferential : public QObject {
    Q_OBJECT
private slots:
    void instructionSetsAsHighwayFindsThem();
    void markerAtEveryOffset_data();
    void markerAtEveryOffset();
    void commentSpanningVectors();
    void spaceRunsAtEveryOffset();
    void everyShortText();
    void randomTexts_data();
    void randomTexts();
};

void TestCompressDifferential::markerAtEveryOffset_data() {
    QTest::addColumn<QByteArray>("marker");
    for (const char* marker : {"<!--", "-->", "  ", "<!-->", "<!---->", "\r\n", "-- >", "<!-"}) {
        QTest::newRow(marker) << QByteArray(marker);
    }
}

// The marker whole, followed by text, and cut short by the end of the text.
void TestCompressDifferential::markerAtEveryOffset() {
    QFETCH(QByteArray, marker);
    const std::string m = marker.toStdString();
    for (std::size_t offset = 0; offset < 128; ++offset) {
        const std::string before(offset, 'a');
        VERIFY_AGREES(before + m + std::string(200, 'b'));
        VERIFY_AGREES(before + m + " x-->y" + std::string(130, 'c'));
        for (std::size_t cut = 1; cut <= m.size(); ++cut) {
            VERIFY_AGREES(before + m.substr(0, cut));
        }
    }
}

void TestCompressDifferential::commentSpanningVectors() {
    for (std::size_t open = 0; open < 70; ++open) {
        for (std::size_t length = 0; length < 140; length += 3) {
            VERIFY_AGREES(std::string(open, 'a') + "<!--" + std::string(length, '-') + "-->" +
                          std::string(80, ' ') + "z");
        }
    }
}

void TestCompressDifferential::spaceRunsAtEveryOffset() {
    for (std::size_t offset = 0; offset < 128; ++offset) {
        for (std::size_t run = 1; run < 140; run += 7) {
            const std::string text = std::string(offset, 'a') + std::string(run, ' ');
            VERIFY_AGREES(text);
            VERIFY_AGREES(text + "\t " + std::string(100, 'b'));
        }
    }
}

// Every text of up to six characters over the characters that matter.
void TestCompressDifferential::everyShortText() {
    const std::string alphabet = " <!->\n";
    std::string text;
    for (std::size_t length = 0; length <= 6; ++length) {
        std::size_t count = 1;
        for (std::size_t i = 0; i < length; ++i) {
            count *= alphabet.size();
        }
        for (std::size_t n = 0; n < count; ++n) {
            text.clear();
            for (std::size_t rest = n, i = 0; i < length; ++i, rest /= alphabet.size()) {
                text += alphabet[rest % alphabet.size()];
            }
            VERIFY_AGREES(text);
        }
    }
}

// The engine checks the processor itself, to spare every process libhwy's start-up; it must find
// what Highway's library finds, or a variant would be skipped or, worse, run where it cannot.
void TestCompressDifferential::instructionSetsAsHighwayFindsThem() {
    constexpr std::int64_t compiled =
        HWY_SSSE3 | HWY_SSE4 | HWY_AVX2 | HWY_AVX3 | HWY_AVX3_DL | HWY_EMU128;
    if (HWY_ARCH_X86 == 0) {
        QSKIP("the engine takes the sets the compiler may use everywhere");
    }
    QCOMPARE(vectors::SupportedTargets() & compiled, hwy::SupportedTargets() & compiled);
}

void TestCompressDifferential::randomTexts_data() {
    QTest::addColumn<QByteArray>("alphabet");
    QTest::newRow("markers and breaks") << QByteArray(" <!->\r\n\tx");
    QTest::newRow("dashes and spaces") << QByteArray("-- >");
    QTest::newRow("breaks and NUL") << QByteArray("\r\n\r\nx\0 ", 7);
    QTest::newRow("mostly text") << QByteArray("abcdefghijklmnopqrstuvwxyz<>/=\" -!\n");
}

// Every length up to 300, then longer texts that cross many vectors.
void TestCompressDifferential::randomTexts() {
    QFETCH(QByteArray, alphabet);
    const std::string_view letters(alphabet.constData(), alphabet.size());
    std::mt19937 random(20240601);
    for (std::size_t length = 0; length <= 300; ++length) {
        for (int round = 0; round < 20; ++round) {
            VERIFY_AGREES(RandomText(random, letters, length));
        }
    }
    for (int round = 0; round < 50; ++round) {
        VERIFY_AGREES(RandomText(random, letters, 1000 + random() % 9000));
    }
}

QTEST_APPLESS_MAIN(TestCompressDifferential)
#include "tst_compress_differential.moc"

// --check and --keep-meaning read a page alike, on real pages. The default rule is applied at one
// place only; --keep-meaning's output then changes exactly where that place means something.
// Forward: at every finding of --check, --keep-meaning's output changes. Back: wherever it changes
// outside scripts, --check has a finding there. The pages are those the browser test uses; a site
// that is not installed is skipped.

#include "check/FindChanges.h"
#include "check/MeaningStrip.h"
#include "engine/CompressText.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using kolvarin::check::FindChanges;
using kolvarin::check::Finding;
using kolvarin::check::Flavour;
using kolvarin::check::KindName;
using kolvarin::check::Language;
using kolvarin::check::StripKeepingMeaning;

namespace {

struct Place {
    std::size_t start;
    std::size_t end;
};

struct Page {
    QString path;
    std::string text;
    bool styleSheet = false;
};

// COUNT pages spread evenly over the folder's sorted pages, as the browser test picks them.
std::vector<Page> PagesOf(const QString& folder, int count) {
    QStringList paths;
    QDirIterator it(folder, {"*.html", "*.htm", "*.css"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << it.next();
    }
    paths.sort();
    if (count > 0 && count < paths.size()) {
        QStringList spread;
        const double step = double(paths.size()) / count;
        for (int i = 0; i < count; ++i) {
            spread << paths[int(i * step)];
        }
        paths = spread;
    }
    std::vector<Page> pages;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            pages.push_back({path, file.readAll().toStdString(), path.endsWith(".css")});
        }
    }
    return pages;
}

// The page with the default rule applied to [start, end) alone.
std::string StrippedAt(const std::string& text, std::size_t start, std::size_t end) {
    return text.substr(0, start) + kolvarin::CompressText(text.substr(start, end - start)) +
           text.substr(end);
}

std::string KeepMeaning(const Page& page, const std::string& text) {
    return StripKeepingMeaning(text, page.styleSheet ? Flavour::StyleSheet : Flavour::Page);
}

std::vector<Finding> FindingsOf(const Page& page) {
    return FindChanges(page.text, page.styleSheet ? Language::Style : Language::Markup);
}

// The bytes a finding stands for. Preformatted text is found once, at its first place: that
// finding stands for the rest of the element as well.
Place Covered(const Page& page, const Finding& finding) {
    std::size_t end = std::max(finding.spotEnd, finding.offset + 1);
    if (finding.kind == kolvarin::check::FindingKind::PreFlattened) {
        end = page.text.size();
        for (const char* closer : {"</pre", "</listing", "</textarea", "</xmp", "</script"}) {
            end = std::min(end, page.text.find(closer, finding.offset));
        }
    }
    return {finding.offset, end};
}

QString Where(const Page& page, std::size_t start, std::size_t end) {
    const std::size_t from = start > 30 ? start - 30 : 0;
    QString excerpt = QString::fromStdString(page.text.substr(from, end + 30 - from));
    excerpt.replace('\n', "\\n").replace('\t', "\\t").replace('\r', "\\r");
    return QStringLiteral("%1 @%2: %3").arg(page.path).arg(start).arg(excerpt.left(120));
}

// --keep-meaning's output with each LF as a space: outside scripts, where the one shows the other
// does, --keep-meaning writes a LF for a run of white space that held one.
std::string AsSpaces(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Where the page's scripts are, from "<script" to "</script".
std::vector<std::pair<std::size_t, std::size_t>> ScriptsOf(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> scripts;
    for (std::size_t open = text.find("<script"); open != std::string::npos;
         open = text.find("<script", open + 1)) {
        const std::size_t close = text.find("</script", open);
        scripts.emplace_back(open, close == std::string::npos ? text.size() : close);
        if (close == std::string::npos) {
            break;
        }
        open = close;
    }
    return scripts;
}

// The places the default rule changes: each comment, each stray "-->" and each run of white space
// with a LF, CR or TAB in it (from the first of them). Not runs of spaces alone: --check has no
// kind for a run of spaces made one, which --keep-meaning keeps in values and strings.
std::vector<Place> PlacesOf(const std::string& text) {
    std::vector<Place> places;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", pos + 2);
            const std::size_t end = close == std::string::npos ? text.size() : close + 3;
            places.push_back({pos, end});
            pos = end;
        } else if (text.compare(pos, 3, "-->") == 0) {
            places.push_back({pos, pos + 3});
            pos += 3;
        } else if (std::string_view(" \n\r\t").find(text[pos]) != std::string_view::npos) {
            std::size_t end = pos;
            std::size_t first = std::string::npos;
            while (end < text.size() &&
                   std::string_view(" \n\r\t").find(text[end]) != std::string_view::npos) {
                first = first == std::string::npos && text[end] != ' ' ? end : first;
                ++end;
            }
            if (first != std::string::npos) {
                places.push_back({first, end});
            }
            pos = end;
        } else {
            ++pos;
        }
    }
    return places;
}

void AddSites(bool edgePages) {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("count");
    if (edgePages) {
        QTest::newRow("edge pages") << QStringLiteral(KOLVARIN_BROWSER_PAGES) << 0;
    }
    QTest::newRow("python") << QStringLiteral("/usr/share/doc/python3.11/html") << 24;
    QTest::newRow("git") << QStringLiteral("/usr/share/doc/git-doc") << 8;
    QTest::newRow("debian reference") << QStringLiteral("/usr/share/debian-reference") << 4;
}

// KOLVARIN_AGREEMENT_PAGES=all: every page of each site, and every place of each page.
bool AllPages() {
    return qEnvironmentVariable("KOLVARIN_AGREEMENT_PAGES") == QStringLiteral("all");
}

std::vector<Page> SitePages() {
    QFETCH(QString, folder);
    QFETCH(int, count);
    std::vector<Page> pages = PagesOf(folder, AllPages() ? 0 : count);
    if (pages.empty()) {
        QTest::qSkip(qPrintable(folder + " is not installed"), __FILE__, __LINE__);
    }
    return pages;
}

// All of them with KOLVARIN_AGREEMENT_ALL set, to study a site's.
QString Listed(const QStringList& faults) {
    if (qEnvironmentVariableIsSet("KOLVARIN_AGREEMENT_ALL")) {
        for (const QString& fault : faults) {
            qInfo().noquote() << fault;
        }
    }
    return QStringLiteral("%1 places:\n%2").arg(faults.size()).arg(faults.mid(0, 20).join('\n'));
}

} // namespace

class TestCheckAgreement : public QObject {
    Q_OBJECT
private slots:
    void findingsChangeMeaning_data() { AddSites(true); }
    void findingsChangeMeaning();
    // Not on the edge pages: they hold on purpose what --check cannot tell (see below).
    void meaningChangesAreFound_data() { AddSites(false); }
    void meaningChangesAreFound();
};

// What the default rule does at a finding, --keep-meaning does not do: it keeps something there.
void TestCheckAgreement::findingsChangeMeaning() {
    QStringList faults;
    for (const Page& page : SitePages()) {
        const std::string kept = KeepMeaning(page, page.text);
        for (const Finding& finding : FindingsOf(page)) {
            const std::size_t end = std::max(finding.spotEnd, finding.offset + 1);
            if (KeepMeaning(page, StrippedAt(page.text, finding.offset, end)) == kept) {
                faults << QString::fromUtf8(KindName(finding.kind).data()) + " " +
                              Where(page, finding.offset, end);
            }
        }
    }
    QVERIFY2(faults.empty(), qPrintable(Listed(faults)));
}

// Where the default rule at one place changes --keep-meaning's output, --check finds that place.
void TestCheckAgreement::meaningChangesAreFound() {
    constexpr std::size_t kPlacesPerPage = 400;
    const bool all = AllPages();
    QStringList faults;
    for (const Page& page : SitePages()) {
        const std::string kept = AsSpaces(KeepMeaning(page, page.text));
        const std::vector<Finding> findings = FindingsOf(page);
        const auto scripts = ScriptsOf(page.text);
        // After the body's end tag white space shows nowhere, but where a formatting element was
        // left open ("<a id=x/>") a browser opens it again for that white space: --keep-meaning
        // keeps the element, --check counts only what shows.
        const std::size_t bodyEnd = page.text.rfind("</body>");
        // Each place costs a whole page stripped: at most kPlacesPerPage, spread over the page,
        // keep the test short under the sanitizers; KOLVARIN_AGREEMENT_PAGES=all takes them all.
        const std::vector<Place> places = PlacesOf(page.text);
        const std::size_t step = all ? 1 : std::max<std::size_t>(1, places.size() / kPlacesPerPage);
        for (std::size_t i = 0; i < places.size(); i += step) {
            const Place& place = places[i];
            const std::size_t tagOpen = page.text.rfind('<', place.start);
            const std::size_t tagClose = page.text.rfind('>', place.start);
            const bool inTag = tagOpen != std::string::npos &&
                               (tagClose == std::string::npos || tagClose < tagOpen) &&
                               place.start > tagOpen + 1;
            const bool inScript =
                std::any_of(scripts.begin(), scripts.end(), [&place](const auto& script) {
                    return place.start < script.second && place.end > script.first;
                });
            const bool afterBody = bodyEnd != std::string::npos && place.start > bodyEnd;
            if (inScript || inTag || afterBody ||
                AsSpaces(KeepMeaning(page, StrippedAt(page.text, place.start, place.end))) ==
                    kept) {
                continue;
            }
            const bool found =
                std::any_of(findings.begin(), findings.end(), [&page, &place](const Finding& f) {
                    const Place covered = Covered(page, f);
                    return covered.start < place.end && covered.end > place.start;
                });
            if (!found) {
                faults << Where(page, place.start, place.end);
            }
        }
    }
    QVERIFY2(faults.empty(), qPrintable(Listed(faults)));
}

QTEST_GUILESS_MAIN(TestCheckAgreement)
#include "tst_checkagreement.moc"

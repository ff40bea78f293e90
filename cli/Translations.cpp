#include "Translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <string_view>

namespace kolvarin::cli {

namespace {

// Texts that reach the tool from below it, where no translation is written; listed here so that
// lupdate finds them.
[[maybe_unused]] constexpr const char* kFromBelow[] = {
    // What each --check kind means (check::kKinds), for --help.
    QT_TRANSLATE_NOOP("KolvarinCli", "words run together"),
    QT_TRANSLATE_NOOP("KolvarinCli", "preformatted text flattened"),
    QT_TRANSLATE_NOOP("KolvarinCli", "code commented out"),
    QT_TRANSLATE_NOOP("KolvarinCli", "statements run together"),
    QT_TRANSLATE_NOOP("KolvarinCli", "markup removed"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Cannot open file"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Cannot create file"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Cannot replace file"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Cannot read folder"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Stream read error"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Stream write error"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Out of memory"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Skipped"),
    QT_TRANSLATE_NOOP("KolvarinCli",
                      "Holds NUL bytes (UTF-16, UTF-32 or binary data) and was left unchanged"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Not a regular file"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Is a folder (use -r)"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Not following a symbolic link owned by another user"),
    QT_TRANSLATE_NOOP("KolvarinCli",
                      "The file was replaced by a symbolic link after it was listed"),
    QT_TRANSLATE_NOOP("KolvarinCli", "A folder on its way is no longer the folder that was listed"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Another program put a different file in its place"),
    QT_TRANSLATE_NOOP("KolvarinCli", "The file was removed or renamed by another program"),
    QT_TRANSLATE_NOOP("KolvarinCli",
                      "Another program changed the file while it was being rewritten"),
    QT_TRANSLATE_NOOP("KolvarinCli", "The file became shorter while it was read"),
    QT_TRANSLATE_NOOP("KolvarinCli", "The file has no write permission"),
    QT_TRANSLATE_NOOP("KolvarinCli", "The file is marked append-only (chattr +a)"),
    QT_TRANSLATE_NOOP("KolvarinCli", "The file is marked immutable (chattr +i)"),
    QT_TRANSLATE_NOOP("KolvarinCli", "That name is a file this run rewrites too"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Named twice, taken once in this run"),
    QT_TRANSLATE_NOOP("KolvarinCli", "Standard input holds NUL bytes (UTF-16, UTF-32 or binary "
                                     "data)"),
    QT_TRANSLATE_NOOP("KolvarinCli", "nothing was written"),
    QT_TRANSLATE_NOOP("KolvarinCli", "the output stops before the block that holds the first one"),
};

// Texts that carry a name between a fixed start and end: those are translated, the name kept as
// the bytes it is.
struct WithName {
    std::string_view start; // as the text reaches the tool
    std::string_view end;
    const char* pattern;
};
constexpr WithName kWithName[] = {
    {"Cannot create backup ", "", QT_TRANSLATE_NOOP("KolvarinCli", "Cannot create backup %1")},
    {"The same file as ", ", taken in this run",
     QT_TRANSLATE_NOOP("KolvarinCli", "The same file as %1, taken in this run")},
};

} // namespace

bool HasTranslations() {
    // Scripts and build machines mostly run in the C locale, where looking for the files took
    // about a millisecond of every start. Qt takes the languages from LANGUAGE, which may name
    // others even under C, or else from the first of LC_ALL, LC_MESSAGES and LANG that is set.
    // Read here rather than asked of Qt, which builds the whole system locale to answer (0.7 ms);
    // any other spelling of C is taken as a language, which only costs that time.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' ? value : nullptr;
    };
    if (set("LANGUAGE") != nullptr) {
        return true;
    }
    const char* messages = set("LC_ALL");
    messages = messages != nullptr ? messages : set("LC_MESSAGES");
    messages = messages != nullptr ? messages : set("LANG");
    if (messages == nullptr) {
        return false;
    }
    const std::string_view name = messages;
    return name != "C" && name != "POSIX" && !name.starts_with("C.");
}

void InstallTranslations(QCoreApplication& app) {
    const QLocale locale;
    auto* ours = new QTranslator(&app);
    if (ours->load(locale, QStringLiteral("kolvarin-cli"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(ours);
    }
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    }
}

std::string Translated(const std::string& english) {
    const std::string_view text = english;
    for (const WithName& known : kWithName) {
        if (text.size() > known.start.size() + known.end.size() && text.starts_with(known.start) &&
            text.ends_with(known.end)) {
            const QString pattern = Tr(known.pattern);
            const qsizetype at = pattern.indexOf(QStringLiteral("%1"));
            const std::string_view name = text.substr(
                known.start.size(), text.size() - known.start.size() - known.end.size());
            return pattern.left(at).toStdString() + std::string(name) +
                   pattern.mid(at + 2).toStdString();
        }
    }
    return Tr(english.c_str()).toStdString();
}

} // namespace kolvarin::cli

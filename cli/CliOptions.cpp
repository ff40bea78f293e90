/*
 * Turns the command line into CliOptions, or into an outcome that ends the program with a status.
 * The arguments pass through ByteArguments and WithBackupDefault before Qt's parser sees them, and
 * Bytes later turns the parser's strings back into the original bytes. Help and version are
 * answered right after parsing; otherwise the options are filled in and checked for combinations
 * that make no sense. Each refusal goes through UsageError, which prints to standard error and
 * gives status 2. The help and the error messages take their lists of kinds and file types from
 * the same tables as the checks, or from tables beside them.
 */
#include "CliOptions.h"

#include "Translations.h"

#include "check/Finding.h"
#include "engine/FileTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdio>

namespace kolvarin::cli {

namespace {

void Print(std::FILE* stream, const QString& text) {
    // Converted to the locale's encoding for the terminal; the temporary bytes live until fputs
    // returns.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The arguments as the parser reads them: each byte one character (Latin-1), so that a name that
// is no valid text in the locale comes back as the very bytes it was (toLatin1). Options are
// ASCII, so the parser reads them all the same.
QStringList ByteArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // Byte 0xE9 becomes the character U+00E9, and Bytes makes it 0xE9 again, whatever the
        // locale.
        arguments << QString::fromLatin1(argv[i]);
    }
    return arguments;
}

// As GNU tools: --backup alone keeps the former content under NAME~. Qt's parser would take the
// next argument as the suffix: it is given its default here first, so that --backup takes a
// suffix only after "=".
QStringList WithBackupDefault(QStringList arguments) {
    // After "--" everything is a file name, so a file called "--backup" there must stay as it is.
    // Without "--" the index is -1 and the whole list is searched.
    const qsizetype ended = arguments.indexOf(QStringLiteral("--"));
    for (qsizetype i = 1; i < arguments.size() && (ended < 0 || i < ended); ++i) {
        // Only the bare option matches: "--backup=.old" keeps its suffix, and in "--backup a.html"
        // the file name stays a file name.
        if (arguments[i] == QLatin1String("--backup")) {
            arguments[i] = QStringLiteral("--backup=~");
        }
    }
    return arguments;
}

// The reverse of fromLatin1 in ByteArguments. Use it only on strings that came from there: a
// character above U+00FF has no Latin-1 byte and would be lost.
std::string Bytes(const QString& value) { return value.toLatin1().toStdString(); }

std::vector<std::string> Bytes(const QStringList& values) {
    std::vector<std::string> bytes;
    for (const QString& value : values) {
        bytes.push_back(Bytes(value));
    }
    return bytes;
}

// An argument as the person wrote it, for a message.
QString Readable(const QString& argument) { return QString::fromLocal8Bit(argument.toLatin1()); }

// The least number of inserted, removed or replaced characters that turns `a` into `b`, found with
// one row of the usual table instead of all of it. After round i, row[j] is the distance between
// the first i characters of `a` and the first j of `b`. For "ab" and "b" the row goes from 0 1 to
// 1 1 and then to 2 1, so the result is 1.
std::size_t EditDistance(const QString& a, const QString& b) {
    std::vector<std::size_t> row(static_cast<std::size_t>(b.size()) + 1, 0);
    for (std::size_t j = 0; j < row.size(); ++j) {
        // From an empty `a`, reaching j characters takes j insertions; with `a` empty the result
        // is therefore the length of `b`.
        row[j] = j;
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // `diagonal` holds the former row's value one column to the left, which the loop has
        // already overwritten in `row`.
        std::size_t diagonal = row[0];
        row[0] = static_cast<std::size_t>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, since the next column needs it as its diagonal.
            const std::size_t above = row[static_cast<std::size_t>(j)];
            row[static_cast<std::size_t>(j)] =
                std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1,
                          diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[row.size() - 1];
}

// "Unknown option 'recursve'." and, where one is near enough, the option that was meant.
QString WithSuggestion(const QCommandLineParser& parser, const QList<QCommandLineOption>& options) {
    QString text = parser.errorText();
    const QStringList unknown = parser.unknownOptionNames();
    // Other errors, such as a missing value, have no unknown name to compare, so the parser's own
    // text stands alone.
    if (unknown.isEmpty()) {
        return text;
    }
    // The parser's text holds one character per byte: in a UTF-8 locale, a two-byte letter would
    // show as two odd characters unless it is decoded here.
    text.replace(unknown.front(), Readable(unknown.front()));
    QString best;
    std::size_t bestDistance = 3; // farther than two edits is a guess
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            const std::size_t distance = EditDistance(unknown.front(), name);
            // One-letter names are passed over, since any single mistyped letter is just one edit
            // away from each of them. As the comparison is strict, the first of several equally
            // near names wins. "recursve" is one edit from "recursive", so that is suggested.
            if (name.size() > 1 && distance < bestDistance) {
                best = name;
                bestDistance = distance;
            }
        }
    }
    return best.isEmpty() ? text : text + KolvarinCli::tr(" Did you mean '--%1'?").arg(best);
}

std::vector<std::string> Split(const QString& list) {
    std::vector<std::string> items;
    // Empty parts are dropped, so "a,,b" gives two items, and spaces around an item do not count.
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        items.push_back(Bytes(item.trimmed()));
    }
    return items;
}

// Qt names the program by the path it was started from; the help names it as it is called.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().value(0);
    // Searching for an empty string would succeed at position 0 and put the program's name before
    // the whole text, so an empty path counts as not found.
    const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started);
    // Only the first occurrence is replaced; the path might also turn up in the text by chance.
    return at < 0 ? text : text.replace(at, started.size(), QStringLiteral("kolvarin-cli"));
}

ParseResult UsageError(const QString& reason) {
    // Both values go in with one call of arg, so a "%2" inside the reason, perhaps typed by the
    // person, is not taken for a place marker.
    Print(stderr, QStringLiteral("kolvarin-cli: %1\n%2\n")
                      .arg(reason, KolvarinCli::tr("Try 'kolvarin-cli --help' for more.")));
    return {ParseOutcome::UsageError, {}, 2};
}

QString KindList() {
    QStringList names;
    for (const check::KindText& kind : check::kKinds) {
        // The length is passed because a string_view need not end in a NUL.
        names << QString::fromUtf8(kind.name.data(), static_cast<qsizetype>(kind.name.size()));
    }
    return names.join(QStringLiteral(", "));
}

// What each kind means, in the user's language: the descriptions are in the translation under
// the same context as the rest of the tool's texts.
QString KindDescriptions() {
    QStringList descriptions;
    for (const check::KindText& kind : check::kKinds) {
        // tr looks the text up by its source string and needs a closing NUL, hence the
        // std::string, which lives until the call returns.
        descriptions << KolvarinCli::tr(std::string(kind.description).c_str());
    }
    return descriptions.join(QStringLiteral(", "));
}

// The masks of the types that a walk takes unless told otherwise, or of those it leaves to
// --include.
QStringList Masks(bool walked) {
    QStringList masks;
    for (const FileType& type : filetypes::kTypes) {
        if (type.walked == walked) {
            // One type may hold several masks: "*.x;*.y" becomes two entries of the list.
            masks << QString::fromUtf8(type.masks.data(), static_cast<qsizetype>(type.masks.size()))
                         .split(u';');
        }
    }
    return masks;
}

// Checks the options against each other and returns a default ParseResult when nothing is wrong.
// ParseArguments goes on only if the outcome is Run, so that has to be the default outcome. It
// reads only what has been filled in before the call.
ParseResult CheckCombinations(const CliOptions& options) {
    // Kinds are checked first, so a misspelt one is named even when --check is missing too.
    for (const std::string& kind : options.kinds) {
        if (!check::KindNamed(kind)) {
            return UsageError(KolvarinCli::tr("--kinds: unknown kind '%1' (known: %2)")
                                  .arg(QString::fromLocal8Bit(kind), KindList()));
        }
    }
    // These three only shape what --check prints, so without it they are refused rather than
    // ignored.
    if (!options.check && (!options.kinds.empty() || options.count || options.filesWithFindings)) {
        return UsageError(KolvarinCli::tr("--kinds, --count and --files-with-findings go with "
                                          "--check"));
    }
    if (options.count && options.filesWithFindings) {
        return UsageError(KolvarinCli::tr("--count and --files-with-findings exclude each other"));
    }
    // Applies with --check and without it, since both modes offer the two formats.
    if (options.json && options.tsv) {
        return UsageError(KolvarinCli::tr("--json and --tsv exclude each other"));
    }
    return {};
}

} // namespace

// The order of the steps matters: parse, answer help and version, fill in the options, check their
// combinations, settle what "-" means, and only then check --backup, which depends on the final
// list of files. makeApplication is called only on the way to the help text.
ParseResult ParseArguments(int argc, char* argv[], const std::function<void()>& makeApplication) {
    QCommandLineParser parser;
    parser.setApplicationDescription(KolvarinCli::tr(
        "Strips web-page source files in place: markup comments, surplus spaces, line feeds,\n"
        "tabs and carriage returns. Prints the sizes before and after of every file.\n"
        "With no FILE, or FILE '-', filters standard input to standard output.\n"
        "\n"
        "\n"
        "Exit status: 0 when every file was done, 1 when any failed, 2 for a usage error.\n"
        "With --check: 0 when nothing was found, 1 when something was, 2 when a file could\n"
        "not be read or for a usage error.\n"
        "\n"
        "Example: kolvarin-cli --check -r site/   (what stripping site/ would change)"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  KolvarinCli::tr("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     KolvarinCli::tr("Show the version and exit."));
    const QCommandLineOption tsv(
        QStringLiteral("tsv"),
        KolvarinCli::tr("Print the six cells of every file tab-separated, with no heading and no "
                        "total, always with '.' as the decimal separator."));
    const QCommandLineOption dryRun({QStringLiteral("n"), QStringLiteral("dry-run")},
                                    KolvarinCli::tr("Read and measure, write nothing."));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   KolvarinCli::tr("Print no rows."));
    // The types named in this help come from filetypes::kTypes by way of Masks, so a change in
    // that table shows here by itself.
    const QCommandLineOption recursive(
        {QStringLiteral("r"), QStringLiteral("recursive")},
        KolvarinCli::tr("Walk directory arguments (not following symbolic links) for the markup "
                        "and style-sheet types: %1, in any letter case (not %2 unless --include "
                        "asks); files and folders whose names begin with '.' are left out. Files "
                        "named on the command line are taken whatever their type.")
            .arg(Masks(true).join(u' '), Masks(false).join(KolvarinCli::tr(" or "))));
    const QCommandLineOption include(
        QStringLiteral("include"),
        KolvarinCli::tr("With -r, take only files whose names match GLOB (repeatable; any of them) "
                        "instead of the types above."),
        QStringLiteral("GLOB"));
    const QCommandLineOption exclude(
        QStringLiteral("exclude"),
        KolvarinCli::tr("With -r, leave out files whose names match GLOB (repeatable)."),
        QStringLiteral("GLOB"));
    const QCommandLineOption hidden(QStringLiteral("hidden"),
                                    KolvarinCli::tr("With -r, also take in files and folders whose "
                                                    "names begin with '.'."));
    // The value name makes this an option that takes a value, which is why WithBackupDefault has
    // to supply one for a bare --backup.
    const QCommandLineOption backup(
        QStringLiteral("backup"),
        KolvarinCli::tr("Keep each file's former content, with all its attributes, under its name "
                        "followed by SUFFIX, given after '=' (default '~'; a hard link where it "
                        "can be, else a copy); a file whose backup cannot be made is not "
                        "rewritten."),
        QStringLiteral("SUFFIX"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        KolvarinCli::tr("Print one JSON object per line (JSON Lines) for every file, or with "
                        "--check for every finding, instead of rows."));
    // KindList fills in the names here and in the message for an unknown kind, so the two agree.
    const QCommandLineOption kinds(
        QStringLiteral("kinds"),
        KolvarinCli::tr("With --check, report only these kinds (comma-separated): %1.")
            .arg(KindList()),
        QStringLiteral("LIST"));
    const QCommandLineOption count(
        {QStringLiteral("c"), QStringLiteral("count")},
        KolvarinCli::tr("With --check, print each file's count of every kind instead of the "
                        "findings."));
    const QCommandLineOption filesWithFindings(
        {QStringLiteral("l"), QStringLiteral("files-with-findings")},
        KolvarinCli::tr("With --check, print only the names of files with findings."));
    const QCommandLineOption check(
        QStringLiteral("check"),
        KolvarinCli::tr("Write nothing; list where stripping would change what a browser shows or "
                        "runs (%1), one line each as FILE:LINE:COLUMN: KIND: EXCERPT, then the "
                        "count of each kind on standard error. With --tsv the five fields are "
                        "tab-separated.")
            .arg(KindDescriptions()));
    const QCommandLineOption keepMeaning(
        QStringLiteral("keep-meaning"),
        KolvarinCli::tr("Strip only what a browser never sees: white space that shows as one space "
                        "becomes one space or line feed, white space that shows nowhere goes, "
                        "comments that do nothing go. Preformatted text, attribute values, "
                        "strings, server code, conditional comments and server-side includes stay "
                        "as they are; scripts keep their line breaks. Plain text files stay as "
                        "they are; XML changes only inside tags and loses its comments."));
    // The parser and the suggestions both use this list: an option left out of it would be refused
    // as unknown and never suggested.
    const QList<QCommandLineOption> all{
        help,   version, tsv,  dryRun, quiet, recursive, include,           exclude,
        hidden, backup,  json, check,  kinds, count,     filesWithFindings, keepMeaning};
    parser.addOptions(all);
    parser.addPositionalArgument(QStringLiteral("FILE"), KolvarinCli::tr("Files to strip."),
                                 QStringLiteral("[FILE...]"));

    // parse only reports failure, where process would print its own message and end the program;
    // this way the suggestion and the status stay in the tool's hands.
    if (!parser.parse(WithBackupDefault(ByteArguments(argc, argv)))) {
        return UsageError(WithSuggestion(parser, all));
    }
    // Answered before the combinations are checked, so --help works beside options that exclude
    // each other. It also wins over --version. An unknown option is still refused first.
    if (parser.isSet(help)) {
        // Has to come before HelpText, which reads the application's arguments to find the path
        // that it replaces.
        makeApplication();
        Print(stdout, HelpText(parser));
        return {ParseOutcome::Exit, {}, 0};
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QStringLiteral("kolvarin-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return {ParseOutcome::Exit, {}, 0};
    }

    CliOptions options;
    options.files = Bytes(parser.positionalArguments());
    // Empty unless --backup was given; the suffix is checked further down.
    options.backupSuffix = Bytes(parser.value(backup));
    options.tsv = parser.isSet(tsv);
    options.dryRun = parser.isSet(dryRun);
    options.quiet = parser.isSet(quiet);
    options.recursive = parser.isSet(recursive);
    options.hidden = parser.isSet(hidden);
    options.check = parser.isSet(check);
    options.json = parser.isSet(json);
    options.include = Bytes(parser.values(include));
    options.exclude = Bytes(parser.values(exclude));
    // Repeated lists add up: "--kinds=a --kinds=b,c" gives a, b and c. A kind named twice stays
    // twice, which changes nothing where StyleOf looks the names up.
    for (const QString& list : parser.values(kinds)) {
        const std::vector<std::string> named = Split(list);
        options.kinds.insert(options.kinds.end(), named.begin(), named.end());
    }
    options.count = parser.isSet(count);
    options.filesWithFindings = parser.isSet(filesWithFindings);
    // The options that CheckCombinations reads must be set above this line, or it would judge
    // their defaults.
    if (const ParseResult wrong = CheckCombinations(options); wrong.outcome != ParseOutcome::Run) {
        return wrong;
    }
    options.keepMeaning = parser.isSet(keepMeaning);
    if (options.check && options.keepMeaning) {
        return UsageError(KolvarinCli::tr("--check writes nothing; --keep-meaning is for writing"));
    }
    // A lone "-" becomes an empty list, the same as naming no file, which RunCheck takes as
    // standard input. "-" given twice is refused like a mix with files. A real file of that name
    // has to be written as "./-".
    if (std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
        if (options.files.size() > 1) {
            return UsageError(KolvarinCli::tr("'-' (standard input) cannot be mixed with files"));
        }
        options.files.clear();
    }
    if (parser.isSet(backup)) {
        // The test for empty comes first, because front() must not be called on an empty string. A
        // "/" would place the backup in another folder or under a path that may not exist.
        if (options.backupSuffix.empty() || options.backupSuffix.find('/') != std::string::npos ||
            options.backupSuffix.front() == '-') {
            return UsageError(KolvarinCli::tr(
                "--backup=SUFFIX needs a SUFFIX that neither begins with '-' nor holds '/'"));
        }
        // Relies on "-" having been cleared from the list above, so that "--backup -" is refused
        // as well as --backup with no file.
        if (options.dryRun || options.check || options.files.empty()) {
            return UsageError(KolvarinCli::tr("--backup is for files rewritten in place, not with "
                                              "--dry-run, --check or standard input"));
        }
    }
    return {ParseOutcome::Run, options, 0};
}

} // namespace kolvarin::cli

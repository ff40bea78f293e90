// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CheckRun.h"
#include "CliOptions.h"
#include "FilterRun.h"
#include "RewriteRun.h"
#include "Translations.h"

#include <QCoreApplication>

using namespace kolvarin::cli;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kolvarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVARIN_VERSION));
    InstallTranslations(app);

    const ParseResult parsed = ParseArguments(argc, argv);
    if (parsed.outcome != ParseOutcome::Run) {
        return parsed.exitCode;
    }
    if (parsed.options.check) {
        return RunCheck(parsed.options);
    }
    return parsed.options.files.empty()
               ? RunFilter(parsed.options.keepMeaning ? Filter::KeepMeaning : Filter::Strip)
               : RunRewrite(parsed.options);
}

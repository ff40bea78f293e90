// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CheckRun.h"
#include "CliOptions.h"
#include "FilterRun.h"
#include "RewriteRun.h"
#include "Translations.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace kolvarin::cli;

namespace {

int Run(const CliOptions& options) {
    if (options.check) {
        return RunCheck(options);
    }
    return options.files.empty()
               ? RunFilter(options.keepMeaning ? Filter::KeepMeaning : Filter::Strip)
               : RunRewrite(options);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kolvarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVARIN_VERSION));
    InstallTranslations(app);

    const ParseResult parsed = ParseArguments(argc, argv);
    if (parsed.outcome != ParseOutcome::Run) {
        return parsed.exitCode;
    }
    const int status = Run(parsed.options);
#ifdef __SANITIZE_ADDRESS__
    return status; // the leak checker looks at what is left at a normal exit
#else
    // Every file is closed and every output written by now; what is left is memory, which the
    // system takes back whole. The libraries' own clean-up at exit runs code that nothing ran
    // before, each page of it a fault, dear on a virtual machine: about half a millisecond.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

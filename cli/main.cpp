// kolvarin-cli: the stripping of the desktop program, for scripts and build pipelines.

#include "CheckRun.h"
#include "CliOptions.h"
#include "FilterRun.h"
#include "RewriteRun.h"
#include "Translations.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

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
    QCoreApplication::setApplicationName(QStringLiteral("kolvarin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVARIN_VERSION));
    // Qt's application object takes about a millisecond of every start, and the tool needs it
    // only to hold translations and to name itself in --help: scripts mostly run in the C locale
    // and without --help. Where it is not made, the locale is still taken from the environment,
    // as it would take it: fnmatch's '?' is one character of it, not one byte.
    std::optional<QCoreApplication> app;
    const auto application = [&]() -> QCoreApplication& {
        if (!app) {
            app.emplace(argc, argv);
        }
        return *app;
    };
    if (HasTranslations()) {
        InstallTranslations(application());
    } else {
        std::setlocale(LC_ALL, "");
    }

    const ParseResult parsed = ParseArguments(argc, argv, [&] { application(); });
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

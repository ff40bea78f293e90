#pragma once

#include <QCoreApplication>

#include <string>

// The context of kolvarin-cli's texts for Qt's translation tools (lupdate finds
// KolvarinCli::tr("...") and QT_TRANSLATE_NOOP("KolvarinCli", "...")).
class KolvarinCli {
    Q_DECLARE_TR_FUNCTIONS(KolvarinCli)
};

namespace kolvarin::cli {

// The tool speaks the user's language where it has one: Polish under a Polish locale (LC_ALL,
// LC_MESSAGES, LANG, as Qt reads them), English otherwise. Loads its own texts and Qt's (the
// "Usage:" of --help). What the system says of an error stays as the system says it.
void InstallTranslations(QCoreApplication& app);
// False where C is the user's one language: neither our texts nor Qt's have a translation for it.
bool HasTranslations();

// A text of ours in the user's language; `english` is its English form, also the key.
inline QString Tr(const char* english) { return KolvarinCli::tr(english); }

// The same for a text that reaches the tool as bytes (a failure's summary or cause); one that has
// no translation stays as it is.
std::string Translated(const std::string& english);

} // namespace kolvarin::cli

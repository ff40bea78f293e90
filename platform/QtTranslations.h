#pragma once

class QLocale;
class QTranslator;

// Qt's own texts (the chooser's buttons and labels, the edit menus) in the person's language.
// The program's own texts are Polish in every language and are never translated. Returns the
// installed translator, owned by the application, or null when Qt ships no translation for
// `locale`, in which case Qt's texts stay English.
QTranslator* InstallQtTranslations(const QLocale& locale);

// The windows' texts in the user's language. Each designed English text is
// its own source text, all in the one context "PPText": written where it is
// shown as PPText::tr("..."), or marked in a table with
// QT_TRANSLATE_NOOP("PPText", "...") and translated by PPTr where it is
// shown. lupdate finds both forms (translations/README.md).
#pragma once

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

class QObject;

// Texts translated where they are written: PPText::tr("Print").
class PPText {
  Q_DECLARE_TR_FUNCTIONS(PPText)
};

// A text marked with QT_TRANSLATE_NOOP("PPText", ...), in the user's
// language, UTF-8; a text without a translation comes back as it is.
std::string PPTr(const char* source);
inline std::string PPTr(const std::string& source) { return PPTr(source.c_str()); }

// The value of an environment variable, or null when it is not set.
using PPEnvironment = std::function<const char*(const char* name)>;

// The languages the environment asks messages in, most wanted first, as
// gettext reads them: the entries of LANGUAGE, then the locale of LC_ALL,
// else LC_MESSAGES, else LANG, each without its codeset and modifier
// ("de_DE.UTF-8@euro" gives "de_DE"). The C or POSIX locale (also with a
// codeset), or none set, asks for English only, whatever LANGUAGE says.
std::vector<std::string> PPWantedLanguages(const PPEnvironment& environment);
// Those of the process's environment.
std::vector<std::string> PPWantedLanguages();

// Where the program's translations lie: "translations/" in its folder,
// folioscope_LANGUAGE.qm.
std::string PPTranslationsFolder();

// Installs in the application the program's translation for the first of
// `languages` that it has one for, "de_AT" served by "de" when it has no
// "de_AT"; English, the language of the source texts, needs none, so an
// English entry ends the search. With `withQtTexts`, Qt's own translation
// for that language follows when Qt has one (standard buttons, the common
// dialogs). The translators are children of `owner`: they leave the
// application when it goes. Gives the language installed ("de"), or empty
// for English.
std::string PPInstallTranslation(const std::vector<std::string>& languages, QObject* owner,
                                 bool withQtTexts = true);

// Installs the translation for PPWantedLanguages() in the application, for
// its life, once however often it is called.
void PPTranslateApplication(bool withQtTexts);

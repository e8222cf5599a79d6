// The language the windows speak: the one the environment asks for, as
// gettext reads it, served by the program's translation and Qt's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/translation.h"

namespace {

using Variables = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, and the pointers it returns point into that copy, so
// they are good only while it lives. A name not in the map gives null, as getenv does, which keeps
// an unset variable apart from one set to an empty text.
PPEnvironment environmentOf(const Variables& variables) {
  return [variables](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale, and what
// follows its '.' or '@' is dropped: "de_AT.UTF-8@euro" gives "de_AT". With LC_ALL set to "", LANG
// still decides, hence "de_CH". LANGUAGE goes before the locale but does not replace it, so
// "de_DE" still ends the list. LANGUAGE alone gives nothing, just as under the C locale.
TEST(WantedLanguages, AsGettextReadsTheEnvironment) {
  struct Case {
    Variables variables;
    std::vector<std::string> wanted;
  };
  const Case cases[] = {
      {{}, {}},
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
      {{{"LANG", "de_AT.UTF-8@euro"}}, {"de_AT"}},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de_DE"}},
      {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, {"fr_FR"}},
      {{{"LC_ALL", ""}, {"LANG", "de_CH.UTF-8"}}, {"de_CH"}},
      // LANGUAGE comes first, its empty entries skipped.
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB::it"}}, {"fr", "en_GB", "it", "de_DE"}},
      // The C locale speaks English, whatever LANGUAGE says.
      {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}}, {}},
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
      {{{"LC_MESSAGES", "POSIX"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},
  };
  for (const Case& c : cases) {
    // The cases have no names, so a failure prints the variables that made it.
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(PPWantedLanguages(environmentOf(c.variables)), c.wanted) << shown;
  }
}

// The translation installed for `languages` while the case runs.
struct Installed {
  // Declared before `language` because members are initialised in this order: the initialiser of
  // `language` already passes owner.get(). Destroying the owner takes the translation away again.
  std::unique_ptr<QObject> owner = std::make_unique<QObject>();
  std::string language;
  explicit Installed(const std::vector<std::string>& languages, bool withQtTexts = true)
      : language(PPInstallTranslation(languages, owner.get(), withQtTexts)) {}
};

// A language without a translation is passed over, so {"fr_FR", "de_AT"} ends at "de", while
// English stops the search: {"en_GB", "de_DE"} installs nothing and the texts stay as written.
TEST(InstallTranslation, TheFirstLanguageWithATranslationUnlessEnglishComesBefore) {
  struct Case {
    std::vector<std::string> languages;
    std::string installed;
    const char* pageSetup;  // the page setup's title then
  };
  const Case cases[] = {
      {{"de_DE"}, "de", "Seite einrichten"},
      {{"fr_FR", "de_AT"}, "de", "Seite einrichten"},
      {{"de"}, "de", "Seite einrichten"},
      {{"en_GB", "de_DE"}, "", "Page Setup"},
      {{"en", "de"}, "", "Page Setup"},
      {{"fr_FR", "it"}, "", "Page Setup"},
      {{}, "", "Page Setup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages.empty() ? std::string("none") : c.languages.front());
    // Lives for one pass of the loop only, so no case sees the translation of the one before.
    const Installed installed(c.languages);
    EXPECT_EQ(installed.language, c.installed);
    EXPECT_EQ(PPText::tr("Page Setup").toStdString(), c.pageSetup);
  }
  EXPECT_EQ(PPText::tr("Page Setup").toStdString(), "Page Setup");  // gone with its owner
}

// The macro only marks its literal for the translation tools; the lookup happens in PPTr as the
// program runs. The arguments bring their own leading blank, so "%2" after a blank shows two of
// them before 10.
TEST(InstallTranslation, MarkedTextsAndPlaceholders) {
  const Installed german({"de_DE"});
  EXPECT_EQ(PPTr(QT_TRANSLATE_NOOP("PPText", "Select Printer")), "Drucker auswählen");
  EXPECT_EQ(PPTr("a text no one marked"), "a text no one marked");
  EXPECT_EQ(PPTr(""), "");
  EXPECT_EQ(PPText::tr("Page%1 of %2").arg(" 3", " 10").toStdString(), "Seite 3 von  10");
}

TEST(InstallTranslation, QtsOwnTextsOnRequest) {
  const char* const context = "QPlatformTheme";
  {
    // The inner block ends this installation before the next one starts; otherwise "Cancel" would
    // still come out in German below.
    const Installed withQt({"de_DE"});
    EXPECT_EQ(QCoreApplication::translate(context, "Cancel").toStdString(), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate(context, "&Yes").toStdString(), "&Ja");
  }
  const Installed withoutQt({"de_DE"}, false);
  EXPECT_EQ(withoutQt.language, "de");
  EXPECT_EQ(QCoreApplication::translate(context, "Cancel").toStdString(), "Cancel");
  EXPECT_EQ(PPText::tr("Page Setup").toStdString(), "Seite einrichten");
}

}  // namespace

/*
 * Picks the user's language from environment variables and installs matching Qt translators.
 * PPTranslateApplication does this at most once per application object: PPWantedLanguages gives an
 * ordered list, and PPInstallTranslation walks it until a file loads or English comes up. PPTr
 * then looks texts up through the installed translators.
 */
#include "dialogs/translation.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <string_view>

#include "engine/program_folder.h"

namespace {

constexpr const char* kContext = "PPText";
constexpr const char* kTranslatedProperty = "folioscopeTranslated";

// An empty variable counts as unset, so LC_ALL="" falls through to LC_MESSAGES.
const char* variable(const PPEnvironment& environment, const char* name) {
  const char* value = environment(name);
  return value && *value ? value : nullptr;
}

// "de_DE.UTF-8@euro" as "de_DE".
std::string withoutCodeset(std::string_view locale) {
  return std::string(locale.substr(0, locale.find_first_of(".@")));
}

bool isCLocale(std::string_view locale) {
  const std::string name = withoutCodeset(locale);
  return name.empty() || name == "C" || name == "POSIX";
}

bool isEnglish(const std::string& language) {
  return language == "en" || language.rfind("en_", 0) == 0;
}

// The file of a translation with `prefix` for `language` or, without one,
// for its language alone ("de" for "de_AT"); empty when there is neither.
QString translationFile(const QString& folder, const QString& prefix, const std::string& language,
                        std::string& found) {
  // For "de_AT" this tries "de_AT", then "de". Without an underscore both names are the same, and
  // the second try changes nothing.
  for (const std::string& name : {language, language.substr(0, language.find('_'))}) {
    const QString file = folder + prefix + QString::fromStdString(name) + QStringLiteral(".qm");
    if (!name.empty() && QFileInfo::exists(file)) {
      found = name;
      return file;
    }
  }
  return {};
}

// On success `owner` keeps the translator alive; a failed one is deleted at once.
bool install(const QString& file, QObject* owner) {
  auto* translator = new QTranslator(owner);
  if (translator->load(file) && QCoreApplication::installTranslator(translator)) return true;
  delete translator;
  return false;
}

}  // namespace

std::string PPTr(const char* source) {
  if (!source || !*source) return {};
  return QCoreApplication::translate(kContext, source).toStdString();
}

// The first variable set decides the locale, and a C locale gives an empty list even if LANGUAGE
// is set. LANGUAGE="de_AT:fr" with LANG="de_DE.UTF-8" gives de_AT, fr, de_DE.
std::vector<std::string> PPWantedLanguages(const PPEnvironment& environment) {
  const char* locale = variable(environment, "LC_ALL");
  if (!locale) locale = variable(environment, "LC_MESSAGES");
  if (!locale) locale = variable(environment, "LANG");
  if (!locale || isCLocale(locale)) return {};
  std::vector<std::string> languages;
  if (const char* list = variable(environment, "LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string entry = withoutCodeset(rest.substr(0, colon));
      if (!entry.empty()) languages.push_back(entry);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  languages.push_back(withoutCodeset(locale));
  return languages;
}

std::vector<std::string> PPWantedLanguages() {
  return PPWantedLanguages([](const char* name) { return std::getenv(name); });
}

std::string PPTranslationsFolder() { return PPProgramFolder() + "translations/"; }

std::string PPInstallTranslation(const std::vector<std::string>& languages, QObject* owner,
                                 bool withQtTexts) {
  const QString ours = QString::fromStdString(PPTranslationsFolder());
  for (const std::string& language : languages) {
    // English ends the search instead of being skipped: "en:de" installs nothing, and texts stay
    // as written in the source.
    if (isEnglish(language)) return {};
    std::string found;
    const QString file = translationFile(ours, QStringLiteral("folioscope_"), language, found);
    if (file.isEmpty() || !install(file, owner)) continue;
    if (withQtTexts) {
      const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/');
      std::string qtFound;
      // Searches by `found`, not `language`, so Qt's own texts match the file loaded: if "de_AT"
      // fell back to "de", this looks for "qtbase_de.qm". Failure here doesn't affect the result.
      const QString qtFile = translationFile(qt, QStringLiteral("qtbase_"), found, qtFound);
      if (!qtFile.isEmpty()) install(qtFile, owner);
    }
    return found;
  }
  return {};
}

void PPTranslateApplication(bool withQtTexts) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->property(kTranslatedProperty).toBool()) return;
  // Set before installing, so an attempt that finds no translation isn't repeated either.
  app->setProperty(kTranslatedProperty, true);
  PPInstallTranslation(PPWantedLanguages(), app, withQtTexts);
}

#pragma once

#include <QString>
#include <QStringList>

// The language the programs speak, and the translations that make them speak it: Tindral's own (built into
// each program as resources) and Qt's for its standard dialogs. English is the language the code is written
// in; its translation holds only the plural forms ("1 round", "2 rounds").
namespace Translations {

// The languages Tindral speaks, as the settings file names them: English first, then those of the
// translations built in, by their codes ("en", "de", "fr").
QStringList languages();
// A language's name in itself, as a choice of languages lists it: "Deutsch", "Français".
QString nativeName(const QString &language);

// The first language Tindral speaks that the desktop asks for: LANGUAGE (a list, "de:fr"), else the
// messages locale (LC_ALL, LC_MESSAGES, LANG). "C" and "POSIX" ask for English, and so does a desktop
// whose languages Tindral does not speak.
QString desktopLanguage();

// The language in force for `chosen`, the settings' choice: one of languages(), or the desktop's when it is
// empty or a language Tindral does not speak.
QString languageFor(const QString &chosen);

// Installs the translations of languageFor(chosen) into the running application (which owns them) and
// returns that language. A translation that cannot be loaded is left out with a warning: that text stays
// English.
QString install(const QString &chosen);
// A text of `context` in the language of `chosen`, read straight from the files, for what a program says
// before its application exists (its --help); the source text where there is no translation.
QString beforeStart(const char *context, const char *source, const QString &chosen);
// The language install() installed last; "en" before it ran.
QString inForce();

} // namespace Translations

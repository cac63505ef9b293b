/*
 * Chooses the language the programs speak and installs its translations. languages() lists the
 * codes of the built-in .qm resources. languageFor() keeps a chosen code among them or falls back
 * to desktopLanguage(), which reads the locale variables. install() loads every resource file of
 * that language, plus Qt's qtbase catalogue, into the application. beforeStart() reads the same
 * files with short-lived translators, and languageInForce() keeps what install() last set.
 */
#include "platform/desktop/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build puts the compiled translations of every part of Tindral, one file per part and language:
// app_de.qm, menu_de.qm, clock_de.qm …
const char kResourceFolder[] = ":/translations";

QString &languageInForce() {
    static QString language = QStringLiteral("en");
    return language;
}

// "de_DE.UTF-8@euro" → "de"; "C" stays "C".
QString languageOf(const QString &localeName) {
    QString language = localeName;
    for (const QChar stop : {u'_', u'.', u'@', u'-'})
        language = language.section(stop, 0, 0);
    return language;
}

QString environment(const char *name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// A loaded translator stays with the application, its parent; one that failed to load is deleted
// here, so nothing is left installed for it.
void load(QTranslator *translator, bool loaded, const QString &what) {
    if (loaded) {
        QCoreApplication::installTranslator(translator);
        return;
    }
    qWarning("No translation could be read from %s; its texts stay English.", qUtf8Printable(what));
    delete translator;
}

} // namespace

namespace Translations {

QStringList languages() {
    // The languages of the files built in: a new language is a new set of .ts files, nothing more.
    static const QStringList spoken = [] {
        QStringList found;
        const QStringList files =
            QDir(QString::fromLatin1(kResourceFolder)).entryList({QStringLiteral("*_*.qm")}, QDir::Files);
        for (const QString &file : files) {
            // "menu_de.qm" → "de.qm" → "de": the part after the last underscore, less ".qm".
            const QString language = file.section(u'_', -1).chopped(3);
            if (!found.contains(language) && language != u"en")
                found << language;
        }
        found.sort();
        // English is first even when no English file is built in.
        found.prepend(QStringLiteral("en"));
        return found;
    }();
    return spoken;
}

QString nativeName(const QString &language) {
    const QString name = QLocale(language).nativeLanguageName();
    // "en" always shows as "English", whatever QLocale names it.
    if (name.isEmpty() || language == u"en")
        return QStringLiteral("English");
    // A name that starts in lower case gets a capital: "français" → "Français".
    return name.left(1).toUpper() + name.mid(1);
}

QString desktopLanguage() {
    // Every LANGUAGE entry is tried in order, then the first non-empty of LC_ALL, LC_MESSAGES and
    // LANG, and only that one.
    QStringList asked = environment("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = environment(variable);
        if (!locale.isEmpty()) {
            asked << locale;
            break;
        }
    }
    for (const QString &each : std::as_const(asked)) {
        const QString language = languageOf(each);
        // "C" or "POSIX" ends the search, so LANGUAGE="" and LANG=C give "en" even when a later
        // variable names a spoken language.
        if (language == u"C" || language == u"POSIX")
            break;
        if (languages().contains(language))
            return language;
    }
    return QStringLiteral("en");
}

QString languageFor(const QString &chosen) {
    return languages().contains(chosen) ? chosen : desktopLanguage();
}

QString install(const QString &chosen) {
    QCoreApplication *application = QCoreApplication::instance();
    const QString language = languageFor(chosen);
    // Without an application nothing is installed, and inForce() keeps its old value.
    if (!application)
        return language;
    languageInForce() = language;
    const QDir ours(QString::fromLatin1(kResourceFolder));
    const QStringList files =
        ours.entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files, QDir::Name);
    // Files come in name order; Qt searches the translators installed last first, so on a clash
    // the later name wins.
    for (const QString &file : files) {
        auto *translator = new QTranslator(application);
        load(translator, translator->load(ours.filePath(file)), file);
    }
    if (language != u"en") {
        // Qt's own texts: the buttons of its standard dialogs, its context menus.
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        auto *translator = new QTranslator(application);
        const QString name = QStringLiteral("qtbase_%1").arg(language);
        // The load gets only the folder and a name without ".qm", so QTranslator searches for the
        // file itself.
        load(translator, translator->load(name, qtFolder), qtFolder + u'/' + name);
    }
    return language;
}

QString beforeStart(const char *context, const char *source, const QString &chosen) {
    const QDir ours(QString::fromLatin1(kResourceFolder));
    const QStringList files =
        ours.entryList({QStringLiteral("*_%1.qm").arg(languageFor(chosen))}, QDir::Files, QDir::Name);
    // The first file whose translation of this text is non-empty gives the answer.
    for (const QString &file : files) {
        QTranslator translator;
        if (!translator.load(ours.filePath(file)))
            continue;
        const QString text = translator.translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

QString inForce() {
    return languageInForce();
}

} // namespace Translations

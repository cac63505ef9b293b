// The language the programs speak: which one the desktop's variables and the settings' choice give, and the
// translations installed for it, Tindral's own (built in) and Qt's.
#include "platform/desktop/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

// The variables in the order the rows' lists give them, which is also the order of precedence the
// rows expect: LANGUAGE first, LANG last.
const char *const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The four variables as a row sets them, an empty one unset; the test's own given back at the end.
class LanguageVariables {
public:
    // Expects at least four values, one for each variable in kVariables order. Each old value is
    // saved before its variable is changed, so the destructor puts back each value at the same
    // index.
    LanguageVariables(const QStringList &values) {
        for (int at = 0; at < 4; ++at) {
            m_saved << qgetenv(kVariables[at]);
            if (values[at].isEmpty())
                qunsetenv(kVariables[at]);
            else
                qputenv(kVariables[at], values[at].toUtf8());
        }
    }
    ~LanguageVariables() {
        for (int at = 0; at < 4; ++at)
            qputenv(kVariables[at], m_saved[at]);
    }

private:
    QList<QByteArray> m_saved;
};

} // namespace

class tst_Translations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the four variables and the language desktopLanguage should return. The first
    // variable set wins, and LANGUAGE is a colon list whose first spoken entry counts. C and POSIX
    // mean English, and a language that is not spoken falls back to en.
    void theDesktopsLanguage_data() {
        QTest::addColumn<QStringList>("variables"); // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing set") << QStringList{"", "", "", ""} << "en";
        QTest::newRow("LANG alone") << QStringList{"", "", "", "de_DE.UTF-8"} << "de";
        QTest::newRow("LC_MESSAGES before LANG") << QStringList{"", "", "fr_FR.UTF-8", "de_DE.UTF-8"} << "fr";
        QTest::newRow("LC_ALL before LC_MESSAGES")
            << QStringList{"", "de_AT.UTF-8", "fr_FR.UTF-8", ""} << "de";
        QTest::newRow("LANGUAGE before the locale") << QStringList{"fr", "de_DE.UTF-8", "", ""} << "fr";
        // es and pt_BR are not spoken, so the search reaches fr_CA, whose language part fr is
        // spoken; de after it is never reached.
        QTest::newRow("LANGUAGE's first one spoken") << QStringList{"es:pt_BR:fr_CA:de", "", "", ""} << "fr";
        // Neither es nor it is spoken, so the LANGUAGE list gives nothing; with LC_ALL and
        // LC_MESSAGES empty, LANG's de_CH gives de.
        QTest::newRow("LANGUAGE with none spoken, then the locale")
            << QStringList{"es:it", "", "", "de_CH.UTF-8"} << "de";
        QTest::newRow("LANGUAGE empty") << QStringList{"", "", "", "fr_BE@euro"} << "fr";
        // LC_ALL=C outranks LANG, and C gives English, so the de in LANG is never used.
        QTest::newRow("C locale") << QStringList{"", "C", "", "de_DE.UTF-8"} << "en";
        QTest::newRow("C.UTF-8 locale") << QStringList{"", "C.UTF-8", "", ""} << "en";
        QTest::newRow("LANGUAGE over the C locale") << QStringList{"de", "C.UTF-8", "", ""} << "de";
        // LANGUAGE set to C also gives English, even though LANG names a spoken language.
        QTest::newRow("LANGUAGE=C") << QStringList{"C", "", "", "de_DE.UTF-8"} << "en";
        QTest::newRow("POSIX") << QStringList{"", "", "", "POSIX"} << "en";
        // The language part of en_GB is en, which is spoken, so it wins over the later de.
        QTest::newRow("English asked first") << QStringList{"en_GB:de", "", "", ""} << "en";
        QTest::newRow("a language not spoken") << QStringList{"", "", "", "ja_JP.UTF-8"} << "en";
    }
    void theDesktopsLanguage() {
        QFETCH(QStringList, variables);
        // Kept until the function ends, so the variables stay set while desktopLanguage reads
        // them.
        const LanguageVariables set(variables);
        QTEST(Translations::desktopLanguage(), "language");
    }

    // With the desktop fixed to German, a choice counts only when it names a spoken language
    // exactly; an empty, unspoken or locale-style choice gives the desktop's de.
    void theSettingsChoiceComesFirst_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("language");
        QTest::newRow("the desktop's") << ""
                                       << "de";
        QTest::newRow("English on a German desktop") << "en"
                                                     << "en";
        QTest::newRow("French") << "fr"
                                << "fr";
        QTest::newRow("a language not spoken: the desktop's") << "es"
                                                              << "de";
        QTest::newRow("a locale's name is not a choice") << "fr_FR"
                                                         << "de";
    }
    void theSettingsChoiceComesFirst() {
        QFETCH(QString, chosen);
        // Only LANG is set, so every row that falls back to the desktop gets de.
        const LanguageVariables set({"", "", "", "de_DE.UTF-8"});
        QTEST(Translations::languageFor(chosen), "language");
    }

    // The languages are those of the files built in, English first, each listed by its own name.
    void theLanguagesSpoken() {
        // Lists compare in order, so English must come first, then de and fr.
        QCOMPARE(Translations::languages(), (QStringList{"en", "de", "fr"}));
        QCOMPARE(Translations::nativeName(QStringLiteral("en")), QStringLiteral("English"));
        QCOMPARE(Translations::nativeName(QStringLiteral("de")), QStringLiteral("Deutsch"));
        QCOMPARE(Translations::nativeName(QStringLiteral("fr")), QStringLiteral("Français"));
    }

    // One row for each part and language, nine in all, each named by the resource path it checks.
    void everyPartIsBuiltIn_data() {
        QTest::addColumn<QString>("file");
        for (const char *part : {"app", "menu", "clock"}) {
            for (const char *language : {"en", "de", "fr"}) {
                // For example, part menu with language fr gives :/translations/menu_fr.qm.
                const QString file = QStringLiteral(":/translations/%1_%2.qm").arg(part, language);
                QTest::newRow(qPrintable(file)) << file;
            }
        }
    }
    void everyPartIsBuiltIn() {
        QFETCH(QString, file);
        QVERIFY(QFile::exists(file));
    }

    // Qt's own translations come with Tindral's: the buttons of a standard dialog.
    void qtsOwnTexts_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("German") << "de"
                                << "Abbrechen";
        QTest::newRow("French") << "fr"
                                << "Annuler";
        QTest::newRow("English") << "en"
                                 << "Cancel";
    }
    void qtsOwnTexts() {
        QFETCH(QString, chosen);
        // QTEST_APPLESS_MAIN starts no application, so each row makes its own; argc and argv must
        // outlive it, and it ends with the row.
        int argc = 1;
        char name[] = "tst_Translations";
        char *argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        // install returns the language it installed, here expected to be the chosen one itself.
        QCOMPARE(Translations::install(chosen), chosen);
        // The text belongs to Qt's QPlatformTheme context, so this passes only when Qt's
        // translation for the language was installed too.
        QTEST(QCoreApplication::translate("QPlatformTheme", "Cancel"), "cancel");
    }
};

QTEST_APPLESS_MAIN(tst_Translations)
#include "tst_Translations.moc"

// Installs the build into a temporary DESTDIR, as a package does, and checks what a user then meets: every
// file in its place, nothing that points back into the build, the installed clock answering as the build's,
// the desktop files passing their validators, the completion, and the installed Tindral starting the
// installed companion, whose login entry names the installed path.
#include "../fileSupport.h"
#include "../processSupport.h"
#include "platform/bus/DistributedNotificationCenter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The path is relative to the prefix, like every row's path; installed() puts m_root in front of
// it.
const QString kBundle = QStringLiteral(TINDRAL_INSTALL_LIBDIR "/tindral/Tindral.app");
// The companion is installed inside the application folder, not on the PATH.
const QString kCompanion = kBundle + QStringLiteral("/Resources/TindralMenu.app/TindralMenu");

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private:
    // The temporary DESTDIR is removed with everything in it when the test object is destroyed, so
    // no install outlives the run.
    QTemporaryDir m_destdir;
    // This is set once, in initTestCase; every test reads this one install.
    QString m_root; // the installed /usr inside the DESTDIR

    // The path must be relative; it is joined to m_root with a single slash.
    QString installed(const QString &path) const { return m_root + QLatin1Char('/') + path; }

private Q_SLOTS:
    // cmake --install honours DESTDIR from the environment, so files meant for /usr land under the
    // temporary folder, as a package build stages them.
    void initTestCase() {
        QVERIFY(m_destdir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), m_destdir.path());
        const ProgramRun install = runProgram(QStringLiteral("cmake"),
                                              {QStringLiteral("--install"), QStringLiteral(TINDRAL_BUILD_DIR),
                                               QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                              environment);
        // On failure the log shows both of cmake's outputs.
        QVERIFY2(install.status == 0, qPrintable(install.out + install.err));
        // canonicalFilePath resolves any links in the temporary folder's path, so the link-target
        // prefix check in nothingPointsBackIntoTheBuild compares like with like. It is empty when
        // nothing was installed under usr, which the next line catches.
        m_root = QFileInfo(m_destdir.path() + QStringLiteral("/usr")).canonicalFilePath();
        QVERIFY(!m_root.isEmpty());
    }

    void everyFileIsInItsPlace_data() {
        QTest::addColumn<QString>("path");
        // Whether the file must be executable; data files must not be.
        QTest::addColumn<bool>("program");
        QTest::newRow("the main program") << kBundle + QStringLiteral("/Tindral") << true;
        // A link: QFileInfo follows it, so the existence and executability checks apply to its
        // target.
        QTest::newRow("the link to it on the PATH") << QStringLiteral("bin/tindral") << true;
        QTest::newRow("the companion, inside the application folder") << kCompanion << true;
        QTest::newRow("the command-line clock") << QStringLiteral("bin/tindral-clock") << true;
        QTest::newRow("a moon picture") << kBundle + QStringLiteral("/Resources/moon15.png") << false;
        QTest::newRow("a moon picture at twice the density")
            << kBundle + QStringLiteral("/Resources/moon15@2x.png") << false;
        QTest::newRow("the toolbar's picture")
            << kBundle + QStringLiteral("/Resources/tindral_icon.png") << false;
        QTest::newRow("the desktop entry")
            << QStringLiteral("share/applications/org.tindral.Tindral.desktop") << false;
        QTest::newRow("the AppStream description")
            << QStringLiteral("share/metainfo/org.tindral.Tindral.metainfo.xml") << false;
        // These seven sizes must match the list in theIconsHaveTheirSizes.
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString path =
                QStringLiteral("share/icons/hicolor/%1x%1/apps/org.tindral.Tindral.png").arg(size);
            QTest::newRow(qPrintable(QStringLiteral("the %1 px icon").arg(size))) << path << false;
        }
        QTest::newRow("the scalable icon")
            << QStringLiteral("share/icons/hicolor/scalable/apps/org.tindral.Tindral.svg") << false;
        QTest::newRow("man tindral-clock") << QStringLiteral("share/man/man1/tindral-clock.1.gz") << false;
        QTest::newRow("man tindral") << QStringLiteral("share/man/man1/tindral.1.gz") << false;
        // The nested loops add four rows, German and French pages for both programs, named like
        // "man tindral, in de".
        for (const char *language : {"de", "fr"})
            for (const char *page : {"tindral", "tindral-clock"})
                QTest::addRow("man %s, in %s", page, language)
                    << QStringLiteral("share/man/%1/man1/%2.1.gz")
                           .arg(QLatin1String(language), QLatin1String(page))
                    << false;
        QTest::newRow("the completion")
            << QStringLiteral("share/bash-completion/completions/tindral-clock") << false;
        QTest::newRow("the copyright") << QStringLiteral("share/doc/tindral/copyright") << false;
    }

    void everyFileIsInItsPlace() {
        QFETCH(QString, path);
        QFETCH(bool, program);
        const QFileInfo file(installed(path));
        QVERIFY2(file.exists(), qPrintable(path));
        // Executability is checked both ways: programs must be executable, and data files must not
        // be.
        QCOMPARE(file.isExecutable(), program);
    }

    void theIconsHaveTheirSizes_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void theIconsHaveTheirSizes() {
        QFETCH(int, size);
        const QImage icon(
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/org.tindral.Tindral.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        // Drawn, not blank: the centre of the clock face is opaque.
        QCOMPARE(qAlpha(icon.pixel(size * 46 / 100, size * 70 / 100)), 255);
    }

    void nothingPointsBackIntoTheBuild() {
        const QStringList forbidden{QStringLiteral(TINDRAL_BUILD_DIR), QStringLiteral(TINDRAL_SOURCE_DIR)};
        // QDir::System adds entries that are not regular files, such as FIFOs, so they are walked
        // too.
        QDirIterator files(m_root, QDir::Files | QDir::System, QDirIterator::Subdirectories);
        int programs = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            // Links are judged by where they point, not by what they hold; a link to anywhere
            // outside m_root fails, even if the target is not in the build.
            if (QFileInfo(path).isSymLink()) {
                const QString target = QFileInfo(path).symLinkTarget();
                QVERIFY2(target.startsWith(m_root), qPrintable(path + QStringLiteral(" -> ") + target));
                continue;
            }
            const QByteArray bytes = readBytes(path);
            // The literal is split because \x keeps consuming hex digits, and a joined "\x7fELF"
            // would read the E as part of the escape.
            if (bytes.startsWith("\x7f"
                                 "ELF")) {
                // Programs: no search path for libraries into the build (the debug build's programs still
                // name their source files for its messages, which points nowhere).
                ++programs;
                // readelf -d lists the dynamic section; the RPATH and RUNPATH entries are the
                // lines containing "PATH".
                const ProgramRun dynamic =
                    runProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), path});
                QCOMPARE(dynamic.status, 0);
                for (const QString &line : dynamic.out.split(QLatin1Char('\n')))
                    if (line.contains(QLatin1String("PATH")))
                        for (const QString &folder : forbidden)
                            QVERIFY2(!line.contains(folder), qPrintable(path + QStringLiteral(": ") + line));
                continue;
            }
            for (const QString &folder : forbidden)
                QVERIFY2(!bytes.contains(folder.toUtf8()),
                         qPrintable(path + QStringLiteral(" names ") + folder));
        }
        // The three ELF files are the main program, the companion and the clock; bin/tindral is a
        // link and was skipped before counting. Any added program or shared library changes this
        // count.
        QCOMPARE(programs, 3);
    }

    void theInstalledClockAnswersAsTheBuilds() {
        const QStringList arguments{QStringLiteral("--at"),          QStringLiteral("1000000000"),
                                    QStringLiteral("--time-format"), QStringLiteral("%1I:%M:%S %p"),
                                    QStringLiteral("--am-pm"),       QStringLiteral("AM,PM"),
                                    QStringLiteral("--show"),        QStringLiteral("seconds,ampm,weekday"),
                                    QStringLiteral("--title")};
        // Both clocks get the same fixed instant and options, so their outputs can be compared
        // exactly.
        const ProgramRun built = runProgram(QStringLiteral(TINDRAL_BIN_DIR "/tindral-clock"), arguments);
        const ProgramRun installedRun = runProgram(installed(QStringLiteral("bin/tindral-clock")), arguments);
        QCOMPARE(built.status, 0);
        QCOMPARE(installedRun.status, 0);
        // The literal pins the answer itself, so a change that alters both clocks alike still
        // fails here.
        QCOMPARE(installedRun.out, QStringLiteral("Jorvac 9:26:38 AM\n"));
        QCOMPARE(installedRun.out, built.out);
    }

    void theDesktopFilesPassTheirValidators_data() {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("path");
        // desktop-file-validate takes the file alone, so its options list is empty.
        QTest::newRow("desktop entry") << QStringLiteral("desktop-file-validate") << QStringList()
                                       << QStringLiteral("share/applications/org.tindral.Tindral.desktop");
        QTest::newRow("AppStream") << QStringLiteral("appstreamcli")
                                   << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net")}
                                   << QStringLiteral("share/metainfo/org.tindral.Tindral.metainfo.xml");
    }

    void theDesktopFilesPassTheirValidators() {
        QFETCH(QString, validator);
        QFETCH(QStringList, options);
        QFETCH(QString, path);
        // The file's path is appended to the fetched options list before the validator runs.
        const ProgramRun check = runProgram(validator, options << installed(path));
        QVERIFY2(check.status == 0, qPrintable(check.out + check.err));
        // A zero status is not enough: any output mentioning "error" also fails.
        QVERIFY2(!check.out.contains(QLatin1String("error")), qPrintable(check.out));
    }

    // The desktop entry's German and French keys, as a desktop in either language shows them.
    void theDesktopEntrySpeaksGermanAndFrench_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("the German name") << QStringLiteral("Name[de]") << QStringLiteral("Tindral");
        QTest::newRow("the French name") << QStringLiteral("Name[fr]") << QStringLiteral("Tindral");
        QTest::newRow("the German generic name")
            << QStringLiteral("GenericName[de]") << QStringLiteral("Spielzeit-Uhr");
        QTest::newRow("the French generic name")
            << QStringLiteral("GenericName[fr]") << QStringLiteral("Horloge du jeu");
        QTest::newRow("the German comment")
            << QStringLiteral("Comment[de]")
            << QStringLiteral("Kestmoors Uhr der Spielwelt, Kalender, Mond, Tierkreis und Countdown-Timer");
        QTest::newRow("the French comment")
            << QStringLiteral("Comment[fr]")
            << QStringLiteral(
                   "L'horloge du monde de Kestmoor, son calendrier, sa lune, son zodiaque et des minuteurs");
        QTest::newRow("the German keywords")
            << QStringLiteral("Keywords[de]")
            << QStringLiteral("Kestmoor;Uhr;Kalender;Mond;Tierkreis;Timer;Countdown;Rollenspiel;IC;OOC;");
        QTest::newRow("the French keywords")
            << QStringLiteral("Keywords[fr]")
            << QStringLiteral(
                   "Kestmoor;horloge;calendrier;lune;zodiaque;minuteur;compte à rebours;jeu de rôle;IC;"
                   "OOC;");
    }

    void theDesktopEntrySpeaksGermanAndFrench() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The whole entry is read as UTF-8, which the German and French values need.
        const QString entry = QString::fromUtf8(
            readBytes(installed(QStringLiteral("share/applications/org.tindral.Tindral.desktop"))));
        QStringList values;
        // The key includes its language tag, so "Name[de]=" never matches a plain "Name=" line.
        for (const QString &line : entry.split(QLatin1Char('\n')))
            if (line.startsWith(key + QLatin1Char('=')))
                values.append(line.mid(key.size() + 1));
        // Exactly one line must carry the key, with exactly that value; a missing or repeated key
        // fails.
        QCOMPARE(values, QStringList{value});
    }

    // The AppStream file's German and French texts, and a German and a French version beside each English
    // paragraph and list item of the description.
    void theAppStreamFileSpeaksGermanAndFrench_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("the German name")
            << QStringLiteral("name") << QStringLiteral("de") << QStringList{QStringLiteral("Tindral")};
        QTest::newRow("the French name")
            << QStringLiteral("name") << QStringLiteral("fr") << QStringList{QStringLiteral("Tindral")};
        QTest::newRow("the German summary")
            << QStringLiteral("summary") << QStringLiteral("de")
            << QStringList{QStringLiteral("Kestmoors Uhr der Spielzeit auf dem Desktop")};
        QTest::newRow("the French summary")
            << QStringLiteral("summary") << QStringLiteral("fr")
            << QStringList{QStringLiteral("L'horloge du jeu de Kestmoor sur votre bureau")};
        QTest::newRow("the German caption")
            << QStringLiteral("caption") << QStringLiteral("de")
            << QStringList{QStringLiteral("Die Ansicht Datum/Zeit mit den Ereignissen des Tages")};
        QTest::newRow("the French caption")
            << QStringLiteral("caption") << QStringLiteral("fr")
            << QStringList{QStringLiteral("Le volet Date/Heure avec les événements du jour")};
        QTest::newRow("the German list items")
            << QStringLiteral("li") << QStringLiteral("de")
            << QStringList{QStringLiteral("Ein Begleiter im Statusbereich, dessen Titel die laufende Uhr der "
                                          "Spielzeit ist, mit einem Menü der Ereignisse des Tages, die sich "
                                          "als Text kopieren lassen"),
                           QStringLiteral("Kleine schwebende Countdown-Fenster für Timer in Spielzeit oder "
                                          "echter Zeit"),
                           QStringLiteral("Ein Hauptfenster mit jeder Einzelheit der Uhr auf einen Blick: "
                                          "Sonnenaufgang und Sonnenuntergang heute und morgen, der Mond und "
                                          "seine nächsten Vollmonde, das Tierkreiszeichen und die nächste "
                                          "Öffnung des Coliseums"),
                           QStringLiteral("Eine Uhr für die Befehlszeile, tindral-clock, für Terminals und "
                                          "Skripte")};
        QTest::newRow("the French list items")
            << QStringLiteral("li") << QStringLiteral("fr")
            << QStringList{QStringLiteral("Un compagnon dans la zone de notification, dont le titre est "
                                          "l'horloge du jeu qui tourne, avec un menu des événements du jour "
                                          "qui se copient en texte"),
                           QStringLiteral("De petites fenêtres flottantes de compte à rebours pour des "
                                          "minuteurs en temps de jeu ou en temps réel"),
                           QStringLiteral("Une fenêtre principale avec chaque détail de l'horloge d'un coup "
                                          "d'œil\u00a0: le lever et le coucher du soleil d'aujourd'hui et de "
                                          "demain, la lune et ses prochaines pleines lunes, le signe du "
                                          "zodiaque et la prochaine ouverture du Coliseum"),
                           QStringLiteral("Une horloge en ligne de commande, tindral-clock, pour les "
                                          "terminaux et les scripts")};
    }

    void theAppStreamFileSpeaksGermanAndFrench() {
        QFETCH(QString, element);
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        QFile file(installed(QStringLiteral("share/metainfo/org.tindral.Tindral.metainfo.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The reader streams the file once; only start elements are looked at.
        QXmlStreamReader xml(&file);
        QStringList found;
        while (!xml.atEnd()) {
            xml.readNext();
            // Elements without xml:lang give an empty value, so the English ones never match a
            // non-empty language.
            if (xml.isStartElement() && xml.name() == element &&
                xml.attributes().value(QStringLiteral("xml:lang")) == language)
                // The lines joined, yet a no-break space kept where French puts one.
                found.append(xml.readElementText()
                                 .replace(QRegularExpression(QStringLiteral("[ \n]+")), QStringLiteral(" "))
                                 .trimmed());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Order and count both matter: an extra or reordered item in that language fails.
        QCOMPARE(found, texts);
    }

    // The description's paragraphs: each English one has its German and its French one.
    void theAppStreamParagraphsComeInEachLanguage() {
        QFile file(installed(QStringLiteral("share/metainfo/org.tindral.Tindral.metainfo.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList languages;
        while (!xml.atEnd()) {
            xml.readNext();
            // Every p in document order; an untranslated one contributes an empty string.
            if (xml.isStartElement() && xml.name() == QLatin1String("p"))
                languages.append(xml.attributes().value(QStringLiteral("xml:lang")).toString());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // This pins the description to one English paragraph followed by its German and French
        // versions. Adding a paragraph means extending this list.
        QCOMPARE(languages, (QStringList{QString(), QStringLiteral("de"), QStringLiteral("fr")}));
    }

    // Each page as man finds it by its name: in English for the tests' C locale, and in German and French
    // for a reader whose language is one of those (man -L de is what a German locale does), from the
    // installed tree alone.
    void theManualPagesRead_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("excerpt");
        QTest::newRow("tindral-clock")
            << QString() << QStringLiteral("tindral-clock") << QStringLiteral("--time-format F");
        QTest::newRow("tindral-clock next")
            << QString() << QStringLiteral("tindral-clock") << QStringLiteral("next EVENT [--count N]");
        QTest::newRow("tindral-clock convert")
            << QString() << QStringLiteral("tindral-clock")
            << QStringLiteral("convert --to-ooc 'YEAR DAY HH:MM[:SS[.fff]]'");
        QTest::newRow("tindral") << QString() << QStringLiteral("tindral")
                                 << QStringLiteral("one Tindral at a time");

        QTest::newRow("tindral, in German: its name")
            << QStringLiteral("de") << QStringLiteral("tindral")
            << QStringLiteral(
                   "BEZEICHNUNG\n       tindral - Kestmoors Uhr, Kalender und Timer in der Spielzeit\n");
        QTest::newRow("tindral, in German: one at a time")
            << QStringLiteral("de") << QStringLiteral("tindral")
            << QStringLiteral("Es läuft immer nur ein Tindral");
        QTest::newRow("tindral, in German: see also")
            << QStringLiteral("de") << QStringLiteral("tindral")
            << QStringLiteral("SIEHE AUCH\n       tindral-clock(1)");
        QTest::newRow("tindral-clock, in German: the synopsis")
            << QStringLiteral("de") << QStringLiteral("tindral-clock")
            << QStringLiteral("ÜBERSICHT\n       tindral-clock [OPTION...]\n");
        QTest::newRow("tindral-clock, in German: the options")
            << QStringLiteral("de") << QStringLiteral("tindral-clock")
            << QStringLiteral("Höchstens eine Ausgabeoption:");
        QTest::newRow("tindral-clock, in German: the command words stay")
            << QStringLiteral("de") << QStringLiteral("tindral-clock")
            << QStringLiteral("convert --to-ooc 'YEAR DAY HH:MM[:SS[.fff]]'\n              gibt den echten "
                              "Zeitpunkt");

        QTest::newRow("tindral, in French: its name")
            << QStringLiteral("fr") << QStringLiteral("tindral")
            << QStringLiteral(
                   "NOM\n       tindral - l'horloge, le calendrier et les minuteurs de Kestmoor en "
                   "temps de jeu\n");
        QTest::newRow("tindral, in French: one at a time")
            << QStringLiteral("fr") << QStringLiteral("tindral")
            << QStringLiteral("Il n'y a qu'un Tindral à la fois");
        QTest::newRow("tindral-clock, in French: the options")
            << QStringLiteral("fr") << QStringLiteral("tindral-clock")
            << QStringLiteral("Une option de sortie au plus :");
        QTest::newRow("tindral-clock, in French: the command words stay")
            << QStringLiteral("fr") << QStringLiteral("tindral-clock")
            << QStringLiteral("next EVENT [--count N] [--at SECONDS] [--offset N] [--json]\n              "
                              "affiche les N prochains moments");
        QTest::newRow("tindral-clock, in French: see also")
            << QStringLiteral("fr") << QStringLiteral("tindral-clock")
            << QStringLiteral("VOIR AUSSI\n       tindral(1)");
    }

    void theManualPagesRead() {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QString, excerpt);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A fixed width of 100 columns fixes where man breaks lines and how far it indents, which
        // the excerpts containing a newline and seven spaces depend on.
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
        environment.insert(QStringLiteral("MANPATH"), installed(QStringLiteral("share/man")));
        // --warnings has man report formatting problems on standard error, which must stay empty.
        QStringList arguments{QStringLiteral("--warnings")};
        // Without a language the page is read as the test environment's locale finds it.
        if (!language.isEmpty())
            arguments << QStringLiteral("-L") << language;
        // The page name is appended after any -L option.
        const ProgramRun man = runProgram(QStringLiteral("man"), arguments << page, environment);
        QCOMPARE(man.status, 0);
        QVERIFY2(man.err.isEmpty(), qPrintable(man.err));
        // The excerpt is matched as text, so it must reproduce man's rendered layout at the width
        // set above.
        QVERIFY2(man.out.contains(excerpt), qPrintable(man.out));
        // Configured at the build, as the English pages are: the footer names the version.
        QVERIFY2(!man.out.contains(QLatin1String("@PROJECT_VERSION@")), qPrintable(man.out));
    }

    void theCompletionCompletes_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("expected");
        // As the rows use it, the last word is the one being completed; an empty one asks for
        // every command. The expected text lists the candidates separated by spaces, in the order
        // given.
        QTest::newRow("the commands")
            << QStringList{QString()} << QStringLiteral("next convert post listen settings timer alert");
        QTest::newRow("an event") << QStringList{QStringLiteral("next"), QStringLiteral("full-moon-")}
                                  << QStringLiteral("full-moon-start full-moon-noon full-moon-end");
        QTest::newRow("an option of next")
            << QStringList{QStringLiteral("next"), QStringLiteral("sunset"), QStringLiteral("--c")}
            << QStringLiteral("--count");
        QTest::newRow("a conversion") << QStringList{QStringLiteral("convert"), QStringLiteral("--du")}
                                      << QStringLiteral("--duration-to-ic --duration-to-ooc");
        QTest::newRow("an option") << QStringList{QStringLiteral("--ti")}
                                   << QStringLiteral("--title --time-format");
        QTest::newRow("a second clock switch")
            << QStringList{QStringLiteral("--show"), QStringLiteral("seconds,am")}
            << QStringLiteral("seconds,ampm");
        QTest::newRow("a settings key")
            << QStringList{QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("updateTimerI")}
            << QStringLiteral("updateTimerInterval updateTimerIndex");
        QTest::newRow("an alert command")
            << QStringList{QStringLiteral("alert"), QStringLiteral("c")} << QStringLiteral("change");
        QTest::newRow("an alert's event")
            << QStringList{QStringLiteral("alert"), QStringLiteral("add"), QStringLiteral("lunar")}
            << QStringLiteral("lunar-day=");
        QTest::newRow("an option of alert change")
            << QStringList{QStringLiteral("alert"), QStringLiteral("change"), QStringLiteral("--o")}
            << QStringLiteral("--once --on --off");
        QTest::newRow("a timer option")
            << QStringList{QStringLiteral("timer"), QStringLiteral("add"), QStringLiteral("--d")}
            << QStringLiteral("--duration");
        QTest::newRow("a timer command")
            << QStringList{QStringLiteral("timer"), QStringLiteral("l")} << QStringLiteral("list");
        QTest::newRow("a timer action") << QStringList{QStringLiteral("timer"), QStringLiteral("res")}
                                        << QStringLiteral("resume restart");
        QTest::newRow("the option of a timer action")
            << QStringList{QStringLiteral("timer"), QStringLiteral("pause"), QStringLiteral("--")}
            << QStringLiteral("--row --help");
        QTest::newRow("a notification's key")
            << QStringList{QStringLiteral("post"), QStringLiteral("TNDUpdateTimerInterval"), QString()}
            << QStringLiteral("updateInterval=");
    }

    void theCompletionCompletes() {
        QFETCH(QStringList, words);
        QFETCH(QString, expected);
        const ProgramRun complete = completeTindralClock(
            installed(QStringLiteral("share/bash-completion/completions/tindral-clock")), words);
        // The completion must run cleanly, and its answer must match exactly, order included.
        QCOMPARE(complete.status, 0);
        QCOMPARE(complete.out, expected);
    }

    void theInstalledTindralStartsTheInstalledCompanion() {
#ifndef TINDRAL_HAS_MAIN_PROGRAM
        // This build has no main program, so there is nothing to start.
        QSKIP("this build has no main program");
#else
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // The setting goes through the installed clock, so the installed Tindral finds it in the
        // same config folder when it starts.
        QCOMPARE(runProgram(installed(QStringLiteral("bin/tindral-clock")),
                            {QStringLiteral("settings"), QStringLiteral("set"),
                             QStringLiteral("showTindralMenu"), QStringLiteral("1")})
                     .status,
                 0);

        DistributedNotificationCenter listener(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")));
        QStringList heard;
        // Every notification's name is recorded; the checks below count only the ones they need.
        listener.addObserver({}, [&heard](const Notification &note) { heard.append(note.name); });
        // Waiting for the bus first means the companion's first notification is not missed.
        QVERIFY(listener.waitForBus());

        QProcess tindral;
        // Tindral's output goes straight to the test's own log, so nothing is buffered in the
        // QProcess.
        tindral.setProcessChannelMode(QProcess::ForwardedChannels);
        tindral.start(installed(QStringLiteral("bin/tindral")));
        QVERIFY(tindral.waitForStarted());
        // The count is polled while events are processed, until exactly one TNDTurnedOn arrives or
        // 60 seconds pass.
        QTRY_COMPARE_WITH_TIMEOUT(heard.count(QStringLiteral("TNDTurnedOn")), 1, 60000);

        // The companion's login entry starts the installed companion, and passes the validator too.
        const QDir autostart(config + QStringLiteral("/autostart"));
        const QStringList entries = autostart.entryList(QDir::Files);
        // Exactly one entry, so the config folder must hold no autostart entry from elsewhere.
        QCOMPARE(entries.size(), 1);
        const QString entry = autostart.filePath(entries.first());
        const QString text = QString::fromUtf8(readBytes(entry));
        const QString companion = installed(kCompanion);
        // Newlines on both sides require the whole Exec line to be the installed companion's path:
        // not a prefix of a longer path, and not the build's companion.
        QVERIFY2(text.contains(QStringLiteral("\nExec=") + companion + QLatin1Char('\n')), qPrintable(text));
        const ProgramRun check = runProgram(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(check.status == 0, qPrintable(check.out + check.err));

        // The companion leaves when told to, and Tindral goes too.
        QVERIFY(listener.post(QStringLiteral("TNDGoAway")));
        QTRY_COMPARE_WITH_TIMEOUT(heard.count(QStringLiteral("TNDWentAway")), 1, 30000);
        // Tindral is then asked to end, and it must be gone within 30 seconds.
        tindral.terminate();
        QVERIFY(tindral.waitForFinished(30000));
#endif
    }
};

// QTEST_GUILESS_MAIN gives an event loop without widgets, which the polling macros and the bus
// listener need.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"

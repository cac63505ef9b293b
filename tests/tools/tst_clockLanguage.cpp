// tindral-clock in the user's language: its help and its refusals in German and French, while what scripts
// and status bars read (--json, --waybar, --title, the report, the commands' JSON and moments) stays the same
// whatever the language.
#include "programRun.h"

#include <QtTest>

namespace {

// The environment of a run in `language` ("" for none: the test's own, English).
QProcessEnvironment inLanguage(const QString &language) {
    // Starts from the test's own environment, so XDG_CONFIG_HOME and the rest carry over to the
    // run. LANGUAGE is inserted even when the value is empty, so any LANGUAGE the test runner
    // itself has never reaches the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), language);
    return environment;
}

// The settings file that init removes before each test. The refusal test checks that it still does
// not exist after a refused run.
QString settingsPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindral.plist");
}

} // namespace

// Data-driven checks: each row runs tindral-clock once or twice and compares standard output,
// standard error and the exit status.
class TestClockLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // A pattern that matches everything turns any Qt warning during a test into a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Each row starts without stored settings, so the default values give the same output in
        // every run.
        QFile::remove(settingsPath());
    }

    // Whole lines of the help, as a reader sees them: the words translated, the usages, options and
    // command words as they are.
    void helpInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        // The lines are matched whole, so the two-space indent and the column where the
        // descriptions start are part of what is checked.
        QTest::newRow("the clock, German")
            << "de" << QStringList{"--help"}
            << QStringList{"Aufruf: tindral-clock [OPTION...]",
                           "        tindral-clock COMMAND [ARGUMENT...]",
                           "Ausgabe (höchstens eine):",
                           "  --json                jedes Feld der Uhr als ein JSON-Objekt",
                           "  --help                dieser Text",
                           "  --version             die Version von tindral-clock",
                           "  tindral-clock next EVENT [--count N] [--at SECONDS] [--offset N] [--json]"};
        // French puts a no-break space (U+00A0) before a colon. The continuation usage line is
        // indented by 14 spaces to sit under the longer prefix: "Utilisation" is 11 characters,
        // plus the no-break space, the colon and a space. The German "Aufruf: " is 8, hence its 8
        // spaces.
        QTest::newRow("the clock, French")
            << "fr" << QStringList{"-h"}
            << QStringList{"Utilisation\u00a0: tindral-clock [OPTION...]",
                           "              tindral-clock COMMAND [ARGUMENT...]",
                           "Sortie (une au plus)\u00a0:",
                           "  --json                tous les champs de l’horloge en un objet JSON",
                           "  --help                ce texte",
                           "  tindral-clock next EVENT [--count N] [--at SECONDS] [--offset N] [--json]"};
        QTest::newRow("timer, German")
            << "de" << QStringList{"timer", "--help"}
            << QStringList{"Aufruf: tindral-clock timer list [--json]",
                           "        tindral-clock timer add [--row N] [OPTION...]",
                           "  add         hängt einen Timer an und startet ihn",
                           "  remove      entfernt den Timer in Zeile N",
                           "  --json                bei \"list\": JSON statt Zeilen",
                           "  --help                dieser Text"};
        // "timer add --help" is expected to show the same lines as "timer --help": the subcommand
        // answers with the whole timer usage.
        QTest::newRow("timer, French")
            << "fr" << QStringList{"timer", "add", "--help"}
            << QStringList{"Utilisation\u00a0: tindral-clock timer list [--json]",
                           "              tindral-clock timer add [--row N] [OPTION...]",
                           "  add         ajoute un minuteur à la fin et le démarre",
                           "  remove      supprime le minuteur de la ligne N",
                           "  --json                pour \"list\"\u00a0: du JSON au lieu de lignes",
                           "  --help                ce texte"};
        // The clock options' rows, which next shares with the other commands.
        QTest::newRow("next, German")
            << "de" << QStringList{"next", "--help"}
            << QStringList{
                   "Aufruf: tindral-clock next EVENT [--count N] [--at SECONDS] [--offset N] [--json]",
                   "  --count N             wie viele Zeitpunkte, 1 bis 10000 (Vorgabe: 1)",
                   "  --am-pm AM,PM         die Bezeichnungen für Vor- und Nachmittag; weniger als zwei "
                   "heißt keine",
                   "  --help                dieser Text"};
    }
    // The first line must be exactly the expected usage line. The remaining expected lines only
    // need to appear somewhere in the output, in any order, so added help lines do not break a
    // row.
    void helpInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        const ProgramRun run = runTindralClock(arguments, inLanguage(language));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // The output ends with a newline, so the last piece of the split is empty. contains() is
        // unaffected by that.
        const QStringList shown = run.out.split(u'\n');
        QCOMPARE(shown.first(), lines.first());
        for (const QString &line : lines)
            QVERIFY2(shown.contains(line),
                     qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, run.out)));
    }

    // One line after the program's and command's prefix, which stays as it is; status 2. The clock's one-off
    // outputs load the language only for such a line, refused while reading the options or when running.
    void refusalInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        // 99 minutes is over 59, so the duration is refused. The quoted value stays as typed,
        // while the words around it are German.
        QTest::newRow("timer add, German")
            << "de" << QStringList{"timer", "add", "--duration", "1:99:00"}
            << "tindral-clock timer: --duration: '1:99:00' hat Minuten oder Sekunden über 59";
        // Even the list of valid commands and "--help" stay untranslated inside the German
        // sentence.
        QTest::newRow("timer, an unknown command, German")
            << "de" << QStringList{"timer", "stop"}
            << "tindral-clock timer: unbekannter Befehl 'stop': list, add, change, remove, pause, resume "
               "oder "
               "restart (siehe --help)";
        QTest::newRow("the clock's option, German")
            << "de" << QStringList{"--title", "--show", "nope"}
            << "tindral-clock: --show: unbekannter Schalter 'nope' (zur Wahl: seconds, ampm, weekday)";
        // The moment is echoed as the program formats it, 1e+300, not as typed; the row would fail
        // if it repeated "1e300".
        QTest::newRow("the clock's moment, German")
            << "de" << QStringList{"--json", "--at", "1e300"}
            << "tindral-clock: --at: 1e+300 liegt so weit draußen, dass das IC-Jahr nicht in 32 Bit passt";
        // Refused while reading the options, before --waybar would load anything else.
        QTest::newRow("an option the reader refuses, German")
            << "de" << QStringList{"--waybar", "--frobnicate"}
            << "tindral-clock: unbekannte Option '--frobnicate' (siehe --help)";
        // Two keys given to get is the refusal here; the prefix names the settings command.
        QTest::newRow("settings get, French") << "fr" << QStringList{"settings", "get", "a", "b"}
                                              << "tindral-clock settings: get prend une clé au plus";
        // --title and --json together: the second output option is the one named before the colon.
        QTest::newRow("the clock's option, French")
            << "fr" << QStringList{"--title", "--json"}
            << "tindral-clock: --json\u00a0: une seule des options --title, --json et --waybar est possible";
    }
    // The refusal must be the whole of standard error, with nothing printed to standard output.
    void refusalInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        const ProgramRun run = runTindralClock(arguments, inLanguage(language));
        // Exactly one line plus its newline; a second message, even in English, fails the row.
        QCOMPARE(run.err, line + u'\n');
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, 2);
        // A refused run must leave no settings file behind, whether it stopped while reading
        // options or while running.
        QVERIFY(!QFile::exists(settingsPath()));
    }

    // What scripts, status bars and the game's chat read: byte for byte the same in German as without a
    // language, at a fixed moment.
    void outputForScriptsStaysTheSame_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--json") << QStringList{"--json", "--at", "1000000000"};
        QTest::newRow("--waybar") << QStringList{"--waybar", "--at", "1000000000"};
        // --show with seconds and weekday puts the most words into the title; they still must not
        // follow the language.
        QTest::newRow("--title") << QStringList{"--title", "--at", "1000000000", "--show", "seconds,weekday"};
        QTest::newRow("the report") << QStringList{"--at", "1000000000"};
        QTest::newRow("next") << QStringList{"next", "sunset", "--count", "2", "--at", "1000000000"};
        QTest::newRow("next --json") << QStringList{"next", "full-moon-noon", "--json", "--at", "1000000000"};
        // convert is given its moment as text, so it needs no --at to be fixed.
        QTest::newRow("convert --json")
            << QStringList{"convert", "--to-ic", "2001-09-09 01:46:40Z", "--json"};
        // These two read the settings file that init removed, so both runs list the same defaults.
        QTest::newRow("settings list --json") << QStringList{"settings", "list", "--json"};
        QTest::newRow("timer list --json") << QStringList{"timer", "list", "--json"};
    }
    // Each row runs the program twice, once without a language and once in German, and needs the
    // outputs to match byte for byte.
    void outputForScriptsStaysTheSame() {
        QFETCH(QStringList, arguments);
        const ProgramRun english = runTindralClock(arguments, inLanguage(QString()));
        const ProgramRun german = runTindralClock(arguments, inLanguage(QStringLiteral("de")));
        QCOMPARE(english.status, 0);
        QCOMPARE(english.err, QString());
        // A non-empty English output keeps two empty outputs from passing as equal.
        QVERIFY(!english.out.isEmpty());
        QCOMPARE(german.status, 0);
        QCOMPARE(german.err, QString());
        QCOMPARE(german.out, english.out);
    }
};

QTEST_GUILESS_MAIN(TestClockLanguage)
#include "tst_clockLanguage.moc"

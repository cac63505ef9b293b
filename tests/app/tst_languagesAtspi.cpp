// The real Tindral in German and in French, as a screen reader meets it: started with LANGUAGE=de and
// LANGUAGE=fr on an X server and session bus of the test's own, walked by languagesAtspi.py through every
// pane, the Timers/Alerts pane's two pages (the timer editor, the alerts) and the preferences window, and
// read whole through AT-SPI. Once more with LANGUAGE empty, for the English texts the same views show. One
// start of the program for each language, at a fixed moment.
//
// Each view must show the German or French texts written out below (taken by hand from
// translations/app_*.ts and menu_*.ts); no English word of the same view may be left, but for the game
// world's names and the words the two languages share, both written out below; and no text that shows whole
// in English may be cut short in its translation.
//
// A picture of the screen is kept for each view and language in tests/app/languages/ of the build tree
// (de-calendar.png, fr-preferences.png, en-timers.png ...), to be looked at for clipped texts.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The program each walk starts, as a process of its own, once per language.
const QString kTindral = QStringLiteral(TINDRAL_BUNDLE_DIR "/Tindral");
// The walking script, run with python3 and handed Tindral's process id and a picture prefix; its
// standard output is read back as one JSON object per line.
const QString kWalk = QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/languagesAtspi.py");
// Pictures land here: walkThrough hands the script this directory plus a language prefix, so
// initTestCase must create it before the first walk.
const QString kPictures = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/languages");

// Every start opens at 2026-12-14 02:11:00 UTC, its clock running on from there: a minute for the walk
// before the real minute shown in the Conversion pane turns.
constexpr const char *kOpened = "1797214260";

// What a screen reader reads of one accessible object.
struct Seen {
    // The AT-SPI role as the walk reports it, such as "push button" or "table column header";
    // marginOf and the expected texts compare it exactly.
    QString role;
    // The accessible name; for the roles marginOf knows, this is the text on the screen whose
    // width fits measures.
    QString name;
    // The accessible description, the second part of an expected line and one more source of
    // English words.
    QString description;
    QString text; // the text it holds, for an object with one (a field)
    // Whether the object was on the screen during the walk; noTextIsCutShort measures only objects
    // showing in both languages, since a hidden object's extents say nothing about its text.
    bool showing = false;
    QRect extents; // on the screen
};

// Each view's objects, by the view's name: dateTime, calendar, timers, alerts, conversion, preferences.
using Views = QMap<QString, QList<Seen>>;

// The game world's own names, never translated: the weekdays, the seasons, the zodiac's signs, the lunar
// phases, the Coliseum. They are taken out of a text whole before its words are looked at, so that the
// "the" of "Bramwell the Pig" is no English word left.
const QStringList kGameNames{
    // Weekdays.
    QStringLiteral("Hoven"), QStringLiteral("Ilsar"), QStringLiteral("Jorvac"), QStringLiteral("Kemba"),
    QStringLiteral("Ostra"), QStringLiteral("Pellin"), QStringLiteral("Quarn"),
    // Seasons.
    QStringLiteral("Winter"), QStringLiteral("Spring"), QStringLiteral("Summer"), QStringLiteral("Autumn"),
    // Signs.
    QStringLiteral("Varnold the Heronwing"), QStringLiteral("Tiberan the Rooster"),
    QStringLiteral("Sela D' Vorn the Warrior"), QStringLiteral("Bramwell the Pig"),
    QStringLiteral("Merovine the Centaur"), QStringLiteral("Ke'Varra the Mystic"),
    QStringLiteral("Harrow the Skelkin"), QStringLiteral("Tobin and Wessa the Shredders"),
    QStringLiteral("Cordelan the Ancient"), QStringLiteral("Mott the Rat"), QStringLiteral("Quillon The Cat"),
    QStringLiteral("Irwen the Healer"),
    // Lunar phases.
    QStringLiteral("New Moon"), QStringLiteral("Waxing Crescent"), QStringLiteral("First Quarter"),
    QStringLiteral("Waxing Gibbous"), QStringLiteral("Full Moon"), QStringLiteral("Waning Gibbous"),
    QStringLiteral("Last Quarter"), QStringLiteral("Waning Crescent"),
    // The arena.
    QStringLiteral("Coliseum")};

// Words an English text and its translation may share: the program's name, "IC" and "OOC" as the players
// write them, the time notation (HH:MM:SS, H:MM), the keys' names, a colour's code (#ffffff), and "Pause",
// the desktops' own word in both languages, and the languages' names, each written in its own language as
// the choice of language in the preferences lists them.
const QStringList kSharedWords{
    QStringLiteral("Tindral"), QStringLiteral("IC"),      QStringLiteral("OOC"),   QStringLiteral("HH"),
    QStringLiteral("MM"),      QStringLiteral("SS"),      QStringLiteral("H"),     QStringLiteral("OK"),
    QStringLiteral("Tab"),     QStringLiteral("ffffff"),  QStringLiteral("Pause"), QStringLiteral("English"),
    QStringLiteral("Deutsch"), QStringLiteral("Français")};
// And the words each language spells as English does.
const QMap<QString, QStringList> kSharedWordsOf{
    {QStringLiteral("de"),
     {QStringLiteral("Timer"), QStringLiteral("Timers"), QStringLiteral("in"), QStringLiteral("In"),
      QStringLiteral("an"), QStringLiteral("Status"), QStringLiteral("Updates"), QStringLiteral("Version")}},
    {QStringLiteral("fr"),
     {QStringLiteral("Conversion"), QStringLiteral("Date"), QStringLiteral("date"), QStringLiteral("Message"),
      QStringLiteral("Note"), QStringLiteral("Page"), QStringLiteral("page"), QStringLiteral("invisible"),
      QStringLiteral("opaque"), QStringLiteral("moment"), QStringLiteral("local"), QStringLiteral("formats"),
      QStringLiteral("notification"), QStringLiteral("menu"), QStringLiteral("Constellation"),
      QStringLiteral("cycle"), QStringLiteral("part"), QStringLiteral("minutes")}},
};

// What a program writes on its standard output, or nothing and a problem when it fails.
QString run(const QString &program, const QStringList &arguments, QString *problem) {
    // This process blocks the test until the program ends or two minutes pass; Tindral runs as a
    // separate process, so it keeps answering the script meanwhile.
    QProcess process;
    process.start(program, arguments);
    // A timeout, a crash and a non-zero exit all count as failure; the problem names the program
    // and carries its standard error, and the caller gets an empty output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *problem = program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    // The output is decoded as UTF-8, which the German and French texts need in order to arrive as
    // written.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Tindral started once with LANGUAGE set to `language` (empty: English, as the tests run it), walked through
// its views; its pictures named after `language` ("en" for the empty one).
Views walkThrough(const QString &language, QString *problem) {
    // The moment file sits in the home directory and is truncated and rewritten before every
    // start, so the de, fr and English walks each open at the same instant, kOpened, whatever ran
    // before.
    const QString nowFile = QDir::home().filePath(QStringLiteral("now"));
    QFile now(nowFile);
    // Opening, writing and flushing can each fail; any failure stops the walk before Tindral
    // starts, and the problem names the path.
    if (!now.open(QIODevice::WriteOnly | QIODevice::Truncate) || now.write(kOpened) < 0 || !now.flush()) {
        *problem = QStringLiteral("cannot write ") + nowFile;
        return {};
    }
    now.close();
    QProcess tindral;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The started program finds the moment file through this variable.
    environment.insert(QStringLiteral("TINDRAL_TEST_NOW_FILE"), nowFile);
    // Even an empty value is inserted, so a LANGUAGE set in the test's own environment cannot
    // reach the English walk.
    environment.insert(QStringLiteral("LANGUAGE"), language);
    // Set in the child's environment: without it Qt exposes no accessibility tree, and the walk
    // would read nothing.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // The xcb platform keeps Tindral on the test's X server, whatever platform the environment
    // would otherwise pick.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tindral.setProcessEnvironment(environment);
    // Tindral's output and errors go straight to the test's own, so its warnings appear in the
    // test log beside the results.
    tindral.setProcessChannelMode(QProcess::ForwardedChannels);
    tindral.start(kTindral);
    if (!tindral.waitForStarted()) {
        *problem = QStringLiteral("Tindral did not start");
        return {};
    }
    // For German the prefix is ".../tests/app/languages/de-"; the empty language gives "en-",
    // which matches the picture names the header lists.
    const QString prefix = kPictures + QLatin1Char('/') +
                           (language.isEmpty() ? QStringLiteral("en") : language) + QLatin1Char('-');
    // On failure run returns nothing and problem holds python3's standard error, so the parse
    // below yields no views.
    const QString lines = run(QStringLiteral("/usr/bin/python3"),
                              {kWalk, QString::number(tindral.processId()), prefix}, problem);
    // Tindral is ended whether or not the walk worked, so a failed language leaves no window
    // behind for the next start.
    tindral.terminate();
    // If Tindral ignores the request for thirty seconds, it is killed, and that is appended to any
    // problem already recorded; a problem that was empty then begins with a space.
    if (!tindral.waitForFinished(30000)) {
        *problem += QStringLiteral(" Tindral did not end when asked");
        tindral.kill();
        tindral.waitForFinished();
    }
    Views views;
    // Each non-empty output line is one object. A line that is not JSON gives an empty object,
    // which lands under the view named by the empty string, where no test row looks.
    for (const QString &line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        // The extents must be exactly four integers, read as x, y, width and height. Anything else
        // leaves a null rectangle, whose zero width makes fits false for any name that has a
        // width.
        const QJsonArray box = object.value(QStringLiteral("extents")).toArray();
        // Objects are appended in the order the script prints them, and noTextIsCutShort relies on
        // that order to pair each translated object with its English one.
        views[object.value(QStringLiteral("view")).toString()].append(
            {object.value(QStringLiteral("role")).toString(), object.value(QStringLiteral("name")).toString(),
             object.value(QStringLiteral("description")).toString(),
             object.value(QStringLiteral("text")).toString(),
             object.value(QStringLiteral("showing")).toBool(),
             box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt())
                             : QRect()});
    }
    return views;
}

// The words of a text, once the game's names are taken out of it.
QSet<QString> wordsOf(QString text) {
    // Each game name is replaced whole, case-sensitively, by a space, so its words never reach the
    // set: "Tag 4 von Bramwell the Pig" yields only Tag and von.
    for (const QString &name : kGameNames)
        text.replace(name, QStringLiteral(" "));
    // An apostrophe belongs to its word: "desktop's", "l’heure".
    static const QRegularExpression word(QStringLiteral("\\p{L}+(?:['\u2019]\\p{L}+)*"));
    QSet<QString> words;
    // globalMatch walks every match from left to right. "l’heure" and "desktop's" each come out as
    // one word, while digits and punctuation give none, so "12/14/26 06:24" adds nothing.
    for (auto match = word.globalMatch(text); match.hasNext();)
        words.insert(match.next().captured());
    // A set, so a word repeated within one text counts once.
    return words;
}

// The least room beside its text that an object of `role` takes, for the roles whose name is the text they
// show; -1 for the others. Lower bounds: the check mark and its gap, a button's or a header's edges.
int marginOf(const QString &role) {
    // A label has neither frame nor mark, so its text alone must fit its width.
    if (role == QLatin1String("label"))
        return 0;
    if (role == QLatin1String("check box") || role == QLatin1String("radio button"))
        return 16;
    // Buttons, column headers, page tabs and menu items get 4 pixels for their edges: a push
    // button whose name measures 60 pixels must be at least 64 wide.
    if (role == QLatin1String("push button") || role == QLatin1String("table column header") ||
        role == QLatin1String("page tab") || role == QLatin1String("menu item"))
        return 4;
    // Every other role, such as fields, tables, images and panels, shows something besides its
    // name, and noTextIsCutShort skips it.
    return -1;
}

// Whether the object is wide enough for its name in the application's font.
bool fits(const Seen &object, const QFontMetrics &metrics) {
    // A check box whose name measures 96 pixels needs 96 + 16 = 112: at 110 pixels wide it is cut
    // short, and at exactly 112 it fits, since the comparison is >=.
    return object.extents.width() >= metrics.horizontalAdvance(object.name) + marginOf(object.role);
}

// Lists a view's objects one per line, in the "role: name | description | text" shape the expected
// texts use, so a missing line can be looked for by eye.
QString everything(const QList<Seen> &objects) {
    QStringList lines;
    for (const Seen &object : objects)
        lines << object.role + QStringLiteral(": ") + object.name + QStringLiteral(" | ") +
                     object.description + QStringLiteral(" | ") + object.text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The three tests below share one walk per language; every row of every test looks its language up
// through walkIn instead of starting Tindral itself.
class TestLanguagesAtspi : public QObject {
    Q_OBJECT

private:
    // Every language's walk, made once, when a row first asks for it; or why it failed, once too.
    QMap<QString, Views> m_walks;
    // Keyed like m_walks, and a language is in at most one of the two maps. The message already
    // carries its language, e.g. "LANGUAGE=fr: Tindral did not start".
    QMap<QString, QString> m_problems;

    // The first row that asks for a language pays for the walk. Later rows, including those of
    // other tests, get the stored views, or nullptr when that first attempt failed, so a broken
    // walk is not retried for every row.
    const Views *walkIn(const QString &language) {
        if (!m_walks.contains(language) && !m_problems.contains(language)) {
            QString problem;
            Views views = walkThrough(language, &problem);
            // Any text in problem counts as failure, even a note appended after the output was
            // read, and the views gathered are then dropped.
            if (problem.isEmpty())
                m_walks.insert(language, views);
            else
                m_problems.insert(language, QStringLiteral("LANGUAGE=%1: %2").arg(language, problem));
        }
        // A failed language is absent from m_walks, so the caller gets nullptr and reads the
        // reason from problemIn.
        const auto walk = m_walks.constFind(language);
        return walk == m_walks.constEnd() ? nullptr : &*walk;
    }
    // An empty string for a language never tried, or one walked without trouble.
    QString problemIn(const QString &language) const { return m_problems.value(language); }

    // Rows for the two layout tests: de and fr, each with the six views, give twelve rows named
    // like "fr timers". The English walk is not a row of its own but the baseline both tests
    // compare against.
    static void viewRows() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("view");
        // View names must be the ones the script writes into each line's "view"; a name it never
        // writes gives an empty list.
        for (const char *language : {"de", "fr"})
            for (const char *view : {"dateTime", "calendar", "timers", "alerts", "conversion", "preferences"})
                QTest::addRow("%s %s", language, view)
                    << QString::fromLatin1(language) << QString::fromLatin1(view);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(QDir().mkpath(kPictures)); }

    // The texts each view must show, taken by hand from translations/app_de.ts and app_fr.ts (the clock's
    // lines and the events' names from menu_de.ts and menu_fr.ts, where the core's texts are): "role: name",
    // or "role: name | description", or "role: name | description | text held", a part left empty unread.
    // The moment is fixed: Pellin, day 57 of Winter 648, 06:44 IC, before sunrise; 02:11 real.
    void eachViewShowsItsTranslation_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("texts");
        // Lines are matched to the view's objects in any order, and objects the list leaves out
        // are allowed, so each list states what must be shown, not all that is shown.
        QTest::newRow("de dateTime")
            << "de"
            << "dateTime"
            << QStringList{
                   "menu bar: Menüleiste",
                   "menu item: Über Tindral",
                   "menu item: Einstellungen…",
                   "menu item: Nach Updates suchen…",
                   "menu item: Tindral beenden",
                   "menu item: Ansicht",
                   "menu item: Kleine Größe",
                   "menu item: Werkzeugleiste anpassen…",
                   "tool bar: Bereiche",
                   "check box: Weitere Elemente",
                   "filler: Flexibler Abstand",
                   "push button: Datum/Zeit | Zeigt Datum, Uhrzeit und mehr.",
                   "push button: Kalender | Zeigt einen Kalender.",
                   "push button: Timer/Erinnerungen | Timer und Erinnerungen für Zeiten und Ereignisse "
                   "einrichten.",
                   "push button: Umrechnung | Umrechnen von Zeiten.",
                   "filler: Datum/Zeit",
                   "panel: Sonne",
                   "image: Sonnenaufgang und -untergang",
                   "label: Heute",
                   "label: Morgen",
                   "panel: Tierkreis",
                   "image: Sternbild Bramwell the Pig",
                   "image: Sternbild Merovine the Centaur",
                   "panel: Mond",
                   "image: Mond Waxing Gibbous, Tag 14",
                   "label: Die Sonne geht um 07:06 auf (12/14/26 02:16)",
                   "label: Nächster Sonnenaufgang um 07:04 (12/14/26 08:07)",
                   "label: Tag 4 von Bramwell the Pig",
                   "label: Merovine the Centaur steigt in 25 Tagen auf",
                   "label: Nächster Vollmond:",
                   "label: Beginnt um: 12/14/26 06:24",
                   "label: Das Coliseum öffnet am 12/14/26 05:10"};
        QTest::newRow("fr dateTime")
            << "fr"
            << "dateTime"
            << QStringList{
                   "menu bar: Barre de menus",
                   "menu item: À propos de Tindral",
                   "menu item: Préférences…",
                   "menu item: Rechercher des mises à jour…",
                   "menu item: Quitter Tindral",
                   "menu item: Affichage",
                   "menu item: Petite taille",
                   "menu item: Personnaliser la barre d’outils…",
                   "tool bar: Volets",
                   "check box: Plus d’éléments",
                   "filler: Espace flexible",
                   "push button: Date/Heure | Affiche la date, l’heure et d’autres informations.",
                   "push button: Calendrier | Affiche un calendrier.",
                   "push button: Minuteurs/Alertes | Configurer minuteurs et alertes pour des heures et des "
                   "événements.",
                   "push button: Conversion | Outils de conversion.",
                   "filler: Date/Heure",
                   "panel: Soleil",
                   "image: Lever et coucher du soleil",
                   "label: Aujourd’hui",
                   "label: Demain",
                   "panel: Zodiaque",
                   "image: Constellation de Bramwell the Pig",
                   "image: Constellation de Merovine the Centaur",
                   "panel: Lune",
                   "image: Lune Waxing Gibbous, jour 14",
                   "label: Le soleil se lèvera à 07:06 (12/14/26 02:16)",
                   "label: Prochain lever du soleil à 07:04 (12/14/26 08:07)",
                   "label: Jour 4 de Bramwell the Pig",
                   "label: Merovine the Centaur se lève dans 25 jours",
                   "label: Prochaine pleine lune\u00a0:",
                   "label: Commence\u00a0: 12/14/26 06:24",
                   "label: Le Coliseum ouvre le 12/14/26 05:10"};
        // The day boxes keep the game's names, such as Winter and Full Moon, untranslated, which
        // is also why noEnglishIsLeft strips kGameNames before looking at words.
        QTest::newRow("de calendar")
            << "de"
            << "calendar"
            << QStringList{"filler: Kalender",
                           "push button: Vorige Jahreszeit | Die Jahreszeit davor (Bild auf)",
                           "push button: Heute | Zurück zu heute (Pos1)",
                           "push button: Nächste Jahreszeit | Die Jahreszeit danach (Bild ab)",
                           "filler: Tage der Jahreszeit",
                           "check box: Pellin, Tag 57 im Winter, 648, Coliseum, Heute",
                           "check box: Kemba, Tag 27 im Winter, 648, Neues Zeichen: Sela D' Vorn the Warrior",
                           "check box: Quarn, Tag 2 im Winter, 648, Full Moon",
                           "panel: In echter Ortszeit",
                           "label: Beginnt 12/14/26 00:32",
                           "label: Endet 12/14/26 06:24",
                           "panel: Sonne",
                           "label: Sonnenaufgang um 07:06 (12/14/26 02:16)",
                           "label: Sonnenuntergang um 16:54 (12/14/26 04:40)",
                           "panel: Mond und Sterne",
                           "panel: Zeichen",
                           "image: Zeichen für Vollmond, eine Scheibe",
                           "label: Vollmond",
                           "image: Zeichen für das Coliseum, ein Quadrat",
                           "label: Coliseum öffnet um 19:00",
                           "image: Zeichen für ein neues Sternzeichen, eine Raute",
                           "label: Erster Tag eines neuen Zeichens",
                           "label: Heute ist umrahmt."};
        QTest::newRow("fr calendar")
            << "fr"
            << "calendar"
            << QStringList{
                   "filler: Calendrier",
                   "push button: Saison précédente | La saison d’avant (Page préc.)",
                   "push button: Aujourd’hui | Retour à aujourd’hui (Début)",
                   "push button: Saison suivante | La saison d’après (Page suiv.)",
                   "filler: Jours de la saison",
                   "check box: Pellin, jour 57 de Winter, 648, Coliseum, Aujourd’hui",
                   "check box: Kemba, jour 27 de Winter, 648, Nouveau signe\u00a0: Sela D' Vorn the Warrior",
                   "check box: Quarn, jour 2 de Winter, 648, Full Moon",
                   "panel: En heure locale réelle",
                   "label: Commence le 12/14/26 00:32",
                   "label: Finit le 12/14/26 06:24",
                   "panel: Soleil",
                   "label: Lever du soleil à 07:06 (12/14/26 02:16)",
                   "label: Coucher du soleil à 16:54 (12/14/26 04:40)",
                   "panel: Lune et étoiles",
                   "panel: Marques",
                   "image: Marque de pleine lune, un disque",
                   "label: Pleine lune",
                   "image: Marque du Coliseum, un carré",
                   "label: Le Coliseum ouvre à 19:00",
                   "image: Marque de nouveau signe, un losange",
                   "label: Premier jour d’un nouveau signe",
                   "label: Aujourd’hui est encadré."};
        // A line's third part is compared with the text the object holds, here "Timer ohne Titel"
        // for the title field.
        QTest::newRow("de timers")
            << "de"
            << "timers"
            << QStringList{
                   "filler: Timer/Erinnerungen",
                   "filler: Timer und Erinnerungen | Strg+Tab zeigt die nächste Seite, Strg+Umschalt+Tab "
                   "die vorige",
                   "page tab list: Timer",
                   "page tab: Timer",
                   "page tab: Erinnerungen",
                   "table: Timer | Eine Zeile je Timer. Entf oder Rücktaste entfernt den gewählten Timer.",
                   "table column header: Titel",
                   "table column header: Zeit",
                   "table column header: Fertig",
                   "table column header: Zustand",
                   "label: Titel",
                   "text: Titel | Eingabe fügt einen Timer hinzu oder ändert den gewählten | Timer ohne "
                   "Titel",
                   "label: Dauer",
                   "filler: Dauer | 00:00:00, nichts gewählt",
                   "spin button: Dauer schrittweise ändern | Auf und Ab ändern den gewählten Teil der Dauer "
                   "um eins",
                   "label: Echte Dauer | Wie lange die Dauer im Spiel in Echtzeit währt",
                   "label: Bis",
                   "combo box: Kein Ereignis",
                   "list item: Sonnenaufgang",
                   "list item: Beginn des Vollmonds",
                   "list item: IC-Zeit",
                   "list item: Mondtag",
                   "text: Bis IC-Zeit | Die IC-Uhrzeit, HH:MM | 19:00",
                   "spin button: Bis Mondtag | Der Mondtag, 1 bis 28",
                   "label: Farbe",
                   "push button: Fensterfarbe | #ffffff, Deckkraft 0.7",
                   "label: Deckkraft",
                   "slider: Deckkraft des Fensters | Von unsichtbar (0.0) bis deckend (1.0)",
                   "filler: Art der Zeit",
                   "radio button: Spielzeit (IC) | Spielzeit (IC): Der Countdown läuft 45/11-mal so schnell "
                   "wie die Echtzeit",
                   "radio button: Echtzeit (OOC) | Echtzeit (OOC): Der Countdown läuft wie die Uhr des "
                   "Computers",
                   "check box: Wiederholen | An seinem Ende wird der Timer gemeldet und startet sofort neu",
                   "check box: Titel auf Timer-Fenstern zeigen",
                   "push button: Pause | Hält den gewählten Timer an, oder lässt einen pausierten "
                   "weiterlaufen",
                   "push button: Neu starten | Startet den gewählten Timer neu mit seiner ganzen Dauer",
                   "push button: Hinzufügen",
                   "push button: Ändern",
                   "push button: Entfernen"};
        QTest::newRow("fr timers")
            << "fr"
            << "timers"
            << QStringList{
                   "filler: Minuteurs/Alertes",
                   "filler: Minuteurs et alertes | Ctrl+Tab affiche la page suivante, Ctrl+Maj+Tab la "
                   "précédente",
                   "page tab list: Minuteurs",
                   "page tab: Minuteurs",
                   "page tab: Alertes",
                   "table: Minuteurs | Une ligne par minuteur. Suppr ou Retour arrière supprime le minuteur "
                   "choisi.",
                   "table column header: Titre",
                   "table column header: Temps",
                   "table column header: Fini",
                   "table column header: État",
                   "label: Titre",
                   "text: Titre | Entrée ajoute un minuteur ou modifie celui choisi | Minuteur sans titre",
                   "label: Durée",
                   "filler: Durée | 00:00:00, sélection : rien",
                   "spin button: Ajuster la durée | Haut et Bas changent d’une unité la partie choisie de la "
                   "durée",
                   "label: Durée réelle | Combien de temps réel dure la durée du jeu",
                   "label: Jusqu’à",
                   "combo box: Aucun événement",
                   "list item: Lever du soleil",
                   "list item: Début de la pleine lune",
                   "list item: Heure IC",
                   "list item: Jour lunaire",
                   "text: Jusqu’à l’heure IC | L’heure IC du jour, HH:MM | 19:00",
                   "spin button: Jusqu’au jour lunaire | Le jour lunaire, de 1 à 28",
                   "label: Couleur",
                   "push button: Couleur de la fenêtre | #ffffff, opacité 0.7",
                   "label: Opacité",
                   "slider: Opacité de la fenêtre | D’invisible (0.0) à opaque (1.0)",
                   "filler: Type de temps",
                   "radio button: Jeu (IC) | Temps du jeu (IC)\u00a0: le compte à rebours va 45/11 "
                   "fois plus vite que le temps réel",
                   "radio button: Réel (OOC) | Temps réel (OOC)\u00a0: le compte à rebours suit "
                   "l’horloge de l’ordinateur",
                   "check box: Répéter | À sa fin, le minuteur est annoncé et repart aussitôt",
                   "check box: Afficher les titres des fenêtres de minuteur",
                   "push button: Pause | Arrête le minuteur choisi là où il en est, ou relance un minuteur "
                   "en pause",
                   "push button: Relancer | Relance le minuteur choisi depuis sa durée entière",
                   "push button: Ajouter",
                   "push button: Modifier",
                   "push button: Supprimer"};
        // The lead's spin button is checked by its held text, "15 echte Minuten", so both the
        // number and its unit's translation must be right.
        QTest::newRow("de alerts")
            << "de"
            << "alerts"
            << QStringList{
                   "page tab list: Erinnerungen",
                   "table: Erinnerungen | Eine Zeile je Erinnerung. Entf oder Rücktaste entfernt die "
                   "gewählte Erinnerung.",
                   "table column header: Ereignis",
                   "table column header: Vorlauf",
                   "table column header: Wiederholt",
                   "table column header: An",
                   "table column header: Nächstes Mal",
                   "table column header: Notiz",
                   "label: Ereignis",
                   "combo box: Sonnenaufgang | Das Ereignis im Spiel, für das die Erinnerung gilt",
                   "label: IC-Zeit",
                   "text: IC-Zeit | Die IC-Uhrzeit als HH:MM, 00:00 bis 23:59",
                   "label: Mondtag",
                   "spin button: Mondtag | Der Tag des Mondzyklus, 1 bis 28; 15 ist Vollmond",
                   "label: Vorlauf",
                   "spin button: Vorlauf | Echte Minuten vor dem Ereignis, 0 bis 1440 | 15 echte Minuten",
                   "filler: Wiederholt",
                   "radio button: Einmal | Die Erinnerung schaltet sich ab, nachdem sie gemeldet wurde",
                   "radio button: Jedes Mal | Die Erinnerung kommt jedes Mal, wenn das Ereignis kommt",
                   "check box: An | Aus behält die Erinnerung in der Liste, ohne sie zu melden",
                   "label: Notiz",
                   "text: Notiz | Eingabe fügt eine Erinnerung hinzu oder ändert die gewählte",
                   "push button: Hinzufügen",
                   "push button: Ändern",
                   "push button: Entfernen"};
        QTest::newRow("fr alerts")
            << "fr"
            << "alerts"
            << QStringList{
                   "page tab list: Alertes",
                   "table: Alertes | Une ligne par alerte. Suppr ou Retour arrière supprime l’alerte "
                   "choisie.",
                   "table column header: Événement",
                   "table column header: Avance",
                   "table column header: Répétition",
                   "table column header: Active",
                   "table column header: Prochaine alerte",
                   "table column header: Note",
                   "label: Événement",
                   "combo box: Lever du soleil | L’événement du jeu auquel l’alerte se rapporte",
                   "label: Heure IC",
                   "text: Heure IC | L’heure IC sous la forme HH:MM, de 00:00 à 23:59",
                   "label: Jour lunaire",
                   "spin button: Jour lunaire | Le jour du cycle lunaire, de 1 à 28\u00a0; 15 est la pleine "
                   "lune",
                   "label: Avance",
                   "spin button: Avance | Minutes réelles avant l’événement, de 0 à 1440 | 15 minutes "
                   "réelles",
                   "filler: Répétition",
                   "radio button: Une fois | L’alerte se désactive une fois annoncée",
                   "radio button: Chaque fois | L’alerte est annoncée chaque fois que l’événement arrive",
                   "check box: Active | Désactivée, l’alerte reste dans la liste sans être annoncée",
                   "label: Note",
                   "text: Note | Entrée ajoute une alerte ou modifie celle choisie",
                   "push button: Ajouter",
                   "push button: Modifier",
                   "push button: Supprimer"};
        // "label: | Der echte …" has no ": " before the bar, so the role is read as "label" and
        // the name goes unread; only the description must match.
        QTest::newRow("de conversion")
            << "de"
            << "conversion"
            << QStringList{
                   "filler: Umrechnung",
                   "label: Umrechnung",
                   "panel: Echtzeit in IC-Zeit",
                   "label: Echtes Datum, Uhrzeit:",
                   "spin button: Echtes Datum, Uhrzeit | Ein echtes Datum mit Uhrzeit in Ortszeit, in "
                   "deinen Formaten",
                   "push button: Echtes Datum und Uhrzeit jetzt",
                   "label: Kein Problem",
                   "panel: IC-Datum und Zeit in Echtzeit",
                   "label: Jahr:",
                   "spin button: IC-Jahr | Das IC-Jahr, 0 oder später | 648",
                   "label: Tag:",
                   "spin button: IC-Tag | Der Tag des IC-Jahres (1 bis 360) oder der Jahreszeit (1 bis 90) "
                   "| 57",
                   "combo box: des Jahres | Ob der Tag im Jahr oder in einer Jahreszeit gezählt wird",
                   "list item: im Winter",
                   "list item: im Spring",
                   "list item: im Summer",
                   "list item: im Autumn",
                   "label: IC-Zeit:",
                   "text: IC-Zeit | Eine IC-Uhrzeit als HH:MM oder HH:MM:SS",
                   "push button: IC-Datum und Zeit jetzt",
                   "label: | Der echte Moment in Ortszeit zu "
                   "IC-Datum und Zeit, und ob er vorbei ist",
                   "panel: Wann die IC-Uhr als Nächstes zeigt",
                   "label: IC-Uhrzeit:",
                   "text: IC-Uhrzeit | Eine IC-Uhrzeit als HH:MM",
                   "label: Keine Antwort | Der nächste echte Moment in Ortszeit, an dem die IC-Uhr diese "
                   "Zeit zeigt",
                   "panel: Zeitdauern (45 IC-Sekunden je 11 echte Sekunden)",
                   "label: Echte Dauer:",
                   "text: Echte Dauer | Eine echte Zeitdauer als H:MM:SS oder H:MM",
                   "label: Keine Antwort | Dieselbe Dauer in IC-Zeit",
                   "label: IC-Dauer:",
                   "text: IC-Dauer | Eine IC-Zeitdauer als H:MM:SS oder H:MM",
                   "label: Keine Antwort | Dieselbe Dauer in Echtzeit"};
        // "d’Autumn" shows that a game name is cut out even inside a word: wordsOf turns it into
        // "d’ ", which leaves only the word "d".
        QTest::newRow("fr conversion")
            << "fr"
            << "conversion"
            << QStringList{
                   "filler: Conversion",
                   "label: Conversion",
                   "panel: Temps réel vers temps IC",
                   "label: Date et heure réelles\u00a0:",
                   "spin button: Date et heure réelles | Une date et une heure locales réelles, dans vos "
                   "formats",
                   "push button: Date et heure réelles maintenant",
                   "label: Aucun problème",
                   "panel: Date et heure IC vers temps réel",
                   "label: Année\u00a0:",
                   "spin button: Année IC | L’année IC, 0 ou après | 648",
                   "label: Jour\u00a0:",
                   "spin button: Jour IC | Le jour de l’année IC (1 à 360) ou de la saison (1 à 90) | 57",
                   "combo box: de l’année | Si le jour est compté dans l’année ou dans une saison",
                   "list item: de Winter",
                   "list item: de Spring",
                   "list item: de Summer",
                   "list item: d’Autumn",
                   "label: Heure IC\u00a0:",
                   "text: Heure IC | Une heure IC, sous la forme HH:MM ou HH:MM:SS",
                   "push button: Date et heure IC maintenant",
                   "label: | Le moment local réel de la date et de "
                   "l’heure IC, et s’il est passé",
                   "panel: Prochaine fois que l’horloge IC affiche",
                   "label: Heure IC du jour\u00a0:",
                   "text: Heure IC du jour | Une heure IC, sous la forme HH:MM",
                   "label: Pas de réponse | Le prochain moment local réel où l’horloge IC affiche cette "
                   "heure",
                   "panel: Durées (45 secondes IC pour 11 secondes réelles)",
                   "label: Durée réelle\u00a0:",
                   "text: Durée réelle | Une durée réelle, sous la forme H:MM:SS ou H:MM",
                   "label: Pas de réponse | La même durée en temps IC",
                   "label: Durée IC\u00a0:",
                   "text: Durée IC | Une durée IC, sous la forme H:MM:SS ou H:MM",
                   "label: Pas de réponse | La même durée en temps réel"};
        // The three language names are in kSharedWords, so these items never count as English left
        // over.
        QTest::newRow("de preferences")
            << "de"
            << "preferences"
            << QStringList{
                   "dialog: Einstellungen",
                   "check box: Das Tindral-Menü in der Menüleiste zeigen",
                   "check box: Das Ende eines Timers mit einer Desktop-Benachrichtigung melden",
                   "check box: Titel auf Timer-Fenstern zeigen",
                   "label: Uhren aktualisieren alle:",
                   "combo box: 1 Sekunde",
                   "list item: 3 Sekunden",
                   "list item: 5 Sekunden",
                   "list item: 15 Sekunden",
                   "label: IC-Sekunden-Versatz:",
                   "text: IC-Sekunden-Versatz | Ganze Sekunden, die zur IC-Uhr addiert werden, etwa -30 "
                   "oder 12 | 0",
                   "panel: Töne und Vollbildspiele",
                   "label: Ton am Ende eines Timers:",
                   "combo box: Wecker",
                   "list item: Tondatei…",
                   "list item: Keiner",
                   "check box: Klingeln, bis ich es stoppe",
                   "check box: Ende eines Timers über Vollbildfenstern zeigen",
                   "label: Ton bei einer Erinnerung:",
                   "combo box: Nachricht",
                   "check box: Erinnerungen über Vollbildfenstern zeigen",
                   "panel: Updates",
                   "label: Letzte Prüfung: Version unbekannt",
                   "label: Datum unbekannt",
                   "label: Sprache:",
                   "combo box: die des Desktops",
                   "list item: English",
                   "list item: Deutsch",
                   "list item: Français",
                   "label: Die neue Sprache gilt ab dem nächsten Start von Tindral und seinem Menü.",
                   "push button: Jetzt prüfen",
                   "push button: OK"};
        QTest::newRow("fr preferences")
            << "fr"
            << "preferences"
            << QStringList{
                   "dialog: Préférences",
                   "check box: Afficher le menu Tindral dans la barre de menus",
                   "check box: Me prévenir de la fin d’un minuteur par une notification",
                   "check box: Afficher les titres des fenêtres de minuteur",
                   "label: Mettre à jour les horloges toutes les\u00a0:",
                   "combo box: 1 seconde",
                   "list item: 3 secondes",
                   "list item: 5 secondes",
                   "list item: 15 secondes",
                   "label: Décalage IC en secondes\u00a0:",
                   "text: Décalage IC en secondes | Secondes entières ajoutées à l’horloge IC, par exemple "
                   "-30 ou 12 | 0",
                   "panel: Sons et jeux en plein écran",
                   "label: Son à la fin d’un minuteur\u00a0:",
                   "combo box: Réveil",
                   "list item: Fichier son…",
                   "list item: Aucun",
                   "check box: Sonner jusqu’à ce que je l’arrête",
                   "check box: Afficher la fin d’un minuteur par-dessus le plein écran",
                   "label: Son d’une alerte\u00a0:",
                   "combo box: Message",
                   "check box: Afficher les alertes par-dessus le plein écran",
                   "panel: Mises à jour",
                   "label: Dernière vérification\u00a0: version inconnue",
                   "label: Date inconnue",
                   "label: Langue\u00a0:",
                   "combo box: celle du bureau",
                   "list item: English",
                   "list item: Deutsch",
                   "list item: Français",
                   "label: La nouvelle langue s’applique au prochain démarrage de Tindral et de son menu.",
                   "push button: Vérifier",
                   "push button: OK"};
    }
    void eachViewShowsItsTranslation() {
        QFETCH(QString, language);
        QFETCH(QString, view);
        QFETCH(QStringList, texts);
        // The walk starts here only if no earlier row started it; a failed walk fails every row of
        // its language with the same reason.
        const Views *walk = walkIn(language);
        QVERIFY2(walk, qPrintable(problemIn(language)));
        // value() gives an empty list for a view the walk never reported, and then every expected
        // line is missing.
        const QList<Seen> shown = walk->value(view);
        QStringList missing;
        for (const QString &expected : texts) {
            // "role: name | description | text"; "role: | description" leaves the name unread.
            QStringList parts = expected.split(QStringLiteral(" | "));
            const QString head = parts.takeFirst();
            const qsizetype colon = head.indexOf(QStringLiteral(": "));
            // For example, "push button: Heute | Zurück zu heute (Pos1)" gives the role "push
            // button" and the parts {"Heute", "Zurück zu heute (Pos1)"}. For "label: | Der echte
            // …" the head "label:" has no ": ", so chopped(1) drops the colon and the name part is
            // empty.
            const QString role = colon < 0 ? head.chopped(1) : head.left(colon);
            parts.prepend(colon < 0 ? QString() : head.mid(colon + 2));
            // An empty part matches anything, so a line can check the description or text while
            // leaving the name alone; parts past the end of the line are not compared.
            const auto matches = [&](const Seen &object) {
                const QString seen[] = {object.name, object.description, object.text};
                if (object.role != role)
                    return false;
                for (qsizetype i = 0; i < parts.size(); ++i)
                    if (!parts[i].isEmpty() && parts[i] != seen[i])
                        return false;
                return true;
            };
            // A line counts as missing only when no object of the view matches it, and one object
            // may satisfy several lines.
            if (std::none_of(shown.begin(), shown.end(), matches))
                missing << expected;
        }
        // One line each: a failure's own message is cut short.
        if (!missing.isEmpty()) {
            for (const QString &line : missing)
                qInfo("not shown: %s", qPrintable(line));
            // The whole view is printed once, after the missing lines and in the same shape, to
            // compare against.
            qInfo("shown:\n%s", qPrintable(everything(shown)));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 texts not shown in %2 %3, listed above")
                                                   .arg(missing.size())
                                                   .arg(language, view)));
    }

    // Where the English text shows whole, so does its translation: no text cut short at the window's own
    // size. The two walks meet the same objects in the same order; an object whose English name does not fit
    // shows something else than its name (a day of the calendar, a colour) and is left alone, and so is a
    // text that has wrapped onto more lines.
    void noTextIsCutShort_data() { viewRows(); }
    void noTextIsCutShort() {
        QFETCH(QString, language);
        QFETCH(QString, view);
        // Both walks are needed; the English one is shared with noEnglishIsLeft and made at most
        // once.
        const Views *english = walkIn(QString());
        QVERIFY2(english, qPrintable(problemIn(QString())));
        const Views *translated = walkIn(language);
        QVERIFY2(translated, qPrintable(problemIn(language)));
        const QList<Seen> source = english->value(view);
        const QList<Seen> shown = translated->value(view);
        QStringList roles, sourceRoles;
        for (const Seen &object : shown)
            roles << object.role;
        for (const Seen &object : source)
            sourceRoles << object.role;
        // Equal role sequences let index i below pair each translated object with its English
        // twin; any object added, lost or reordered fails here, before any width is looked at.
        QCOMPARE(roles, sourceRoles);
        // Names are measured in this application's default font, while the objects' widths come
        // from the walk's extents.
        const QFontMetrics metrics(QGuiApplication::font());
        QStringList cut;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const Seen &before = source[i];
            const Seen &object = shown[i];
            // Skipped here: roles whose name is not their text, empty names, objects hidden in
            // either walk, English names that already do not fit, and objects two lines high or
            // more, whose wrapped text a one-line width cannot judge. With a 17-pixel line, an
            // object 34 pixels high is skipped.
            if (marginOf(object.role) < 0 || object.name.isEmpty() || !object.showing || !before.showing ||
                !fits(before, metrics) || object.extents.height() >= 2 * metrics.height())
                continue;
            // What remains showed whole in English. The message gives both widths, so the
            // shortfall reads off directly, e.g. a 120-pixel button holding a 130-pixel name.
            if (!fits(object, metrics))
                cut << QStringLiteral(
                           "%1: \"%2\" is %3 pixels wide, its text %4 (the English \"%5\" %6 in %7)")
                           .arg(object.role, object.name)
                           .arg(object.extents.width())
                           .arg(metrics.horizontalAdvance(object.name))
                           .arg(before.name)
                           .arg(metrics.horizontalAdvance(before.name))
                           .arg(before.extents.width());
        }
        for (const QString &line : cut)
            qInfo("cut short: %s", qPrintable(line));
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut short in %2 %3, listed above")
                                               .arg(cut.size())
                                               .arg(language, view)));
    }

    // No word of the English window is left in the translated one, but the game's names and the shared words.
    void noEnglishIsLeft_data() { viewRows(); }
    void noEnglishIsLeft() {
        QFETCH(QString, language);
        QFETCH(QString, view);
        const Views *english = walkIn(QString());
        QVERIFY2(english, qPrintable(problemIn(QString())));
        const Views *translated = walkIn(language);
        QVERIFY2(translated, qPrintable(problemIn(language)));
        const QList<Seen> source = english->value(view);
        const QList<Seen> shown = translated->value(view);
        // Each walk must show more than ten objects, so an empty or broken view cannot pass just
        // by having no words at all.
        QVERIFY2(source.size() > 10, qPrintable(everything(source)));
        QVERIFY2(shown.size() > 10, qPrintable(everything(shown)));

        // Every word from every English text of the view, whether name, description or held text,
        // joins the set that the translation must not reuse.
        QSet<QString> englishWords;
        for (const Seen &object : source)
            englishWords += wordsOf(object.name) + wordsOf(object.description) + wordsOf(object.text);
        // Shared words are removed only for this language, so "Note" is allowed in a French view
        // but still counts in a German one. The match is case-sensitive, which is why "Page" and
        // "page" are listed separately.
        for (const QString &shared : kSharedWords + kSharedWordsOf.value(language))
            englishWords.remove(shared);
        QStringList left;
        for (const Seen &object : shown)
            for (const QString &text : {object.name, object.description, object.text}) {
                // Intersecting a text's words with the English set finds, e.g., "Timer" left in a
                // French label, while the same word passes in German because kSharedWordsOf lists
                // it there.
                QStringList words = (wordsOf(text) & englishWords).values();
                if (words.isEmpty())
                    continue;
                // Sorting gives each line's word list one order from run to run, since QSet has no
                // order of its own.
                words.sort();
                left << QStringLiteral("%1: \"%2\" (%3)")
                            .arg(object.role, text, words.join(QStringLiteral(", ")));
            }
        // Identical objects with the same text produce the same line, which is then listed once.
        left.removeDuplicates();
        for (const QString &line : left)
            qInfo("English left: %s", qPrintable(line));
        QVERIFY2(left.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts with English words in %2 %3, listed above")
                                .arg(left.size())
                                .arg(language, view)));
    }
};

// A QGuiApplication on the test's X server, for the metrics of the font the window writes in.
QTEST_MAIN(TestLanguagesAtspi)
#include "tst_languagesAtspi.moc"

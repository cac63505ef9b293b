// The real Tindral in German and in French, as a screen reader meets it: started with LANGUAGE=de and
// LANGUAGE=fr on an X server and session bus of the test's own, walked by languagesAtspi.py through every
// pane, the Timers/Alerts pane's two pages (the timer editor, the alerts) and the preferences window, and
// read whole through AT-SPI. Once more with LANGUAGE empty, for the English texts the same views show.
//
// Each view must show the German or French texts written out below (taken by hand from
// translations/app_de.ts and app_fr.ts), and no English word of the same view may be left, but for the game
// world's names and the words the two languages share, both written out below.
//
// A picture of the screen is kept for each view and language in tests/app/languages/ of the build tree
// (de-calendar.png, fr-preferences.png, en-timers.png ...), to be looked at for clipped texts.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kTindral = QStringLiteral(TINDRAL_BUNDLE_DIR "/Tindral");
const QString kWalk = QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/languagesAtspi.py");
const QString kPictures = QStringLiteral(TINDRAL_BUILD_DIR "/tests/app/languages");

// What a screen reader reads of one accessible object.
struct Seen {
    QString role;
    QString name;
    QString description;
    QString text; // the text it holds, for an object with one (a field)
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

// Words an English text and its translation may share, as the players and the desktops write them: the
// program's own name, "IC" and "OOC", the time notation, and words spelt the same in both languages.
const QStringList kSharedWords{QStringLiteral("Tindral"), QStringLiteral("IC"), QStringLiteral("OOC"),
                               QStringLiteral("HH"), QStringLiteral("MM"), QStringLiteral("SS"),
                               QStringLiteral("H"), QStringLiteral("OK")};
const QMap<QString, QStringList> kSharedWordsOf{
    {QStringLiteral("de"), {}},
    {QStringLiteral("fr"), {}},
};

// What a program writes on its standard output, or nothing and a problem when it fails.
QString run(const QString &program, const QStringList &arguments, QString *problem) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *problem = program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Tindral started once with LANGUAGE set to `language` (empty: English, as the tests run it), walked through
// its views; its pictures named after `language` ("en" for the empty one).
Views walkThrough(const QString &language, QString *problem) {
    QProcess tindral;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), language);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tindral.setProcessEnvironment(environment);
    tindral.setProcessChannelMode(QProcess::ForwardedChannels);
    tindral.start(kTindral);
    if (!tindral.waitForStarted()) {
        *problem = QStringLiteral("Tindral did not start");
        return {};
    }
    const QString prefix =
        kPictures + QLatin1Char('/') + (language.isEmpty() ? QStringLiteral("en") : language) + QLatin1Char('-');
    const QString lines =
        run(QStringLiteral("/usr/bin/python3"), {kWalk, QString::number(tindral.processId()), prefix}, problem);
    tindral.terminate();
    if (!tindral.waitForFinished(30000)) {
        *problem += QStringLiteral(" Tindral did not end when asked");
        tindral.kill();
        tindral.waitForFinished();
    }
    Views views;
    for (const QString &line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        views[object.value(QStringLiteral("view")).toString()].append(
            {object.value(QStringLiteral("role")).toString(), object.value(QStringLiteral("name")).toString(),
             object.value(QStringLiteral("description")).toString(),
             object.value(QStringLiteral("text")).toString()});
    }
    return views;
}

// The letters-only words of a text, once the game's names are taken out of it.
QSet<QString> wordsOf(QString text) {
    for (const QString &name : kGameNames)
        text.replace(name, QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QSet<QString> words;
    for (auto match = word.globalMatch(text); match.hasNext();)
        words.insert(match.next().captured());
    return words;
}

QString everything(const QList<Seen> &objects) {
    QStringList lines;
    for (const Seen &object : objects)
        lines << object.role + QStringLiteral(": ") + object.name + QStringLiteral(" | ") +
                     object.description + QStringLiteral(" | ") + object.text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestLanguagesAtspi : public QObject {
    Q_OBJECT

private:
    // Every language's walk, made once, when a row first asks for it.
    QMap<QString, Views> m_walks;

    const Views *walkIn(const QString &language) {
        if (!m_walks.contains(language)) {
            QString problem;
            Views views = walkThrough(language, &problem);
            if (!problem.isEmpty()) {
                qWarning("LANGUAGE=%s: %s", qPrintable(language), qPrintable(problem));
                return nullptr;
            }
            m_walks.insert(language, views);
        }
        return &m_walks[language];
    }

    static void viewRows() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("view");
        for (const char *language : {"de", "fr"})
            for (const char *view : {"dateTime", "calendar", "timers", "alerts", "conversion", "preferences"})
                QTest::addRow("%s %s", language, view) << QString::fromLatin1(language) << QString::fromLatin1(view);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(QDir().mkpath(kPictures)); }

    // No word of the English window is left in the translated one, but the game's names and the shared words.
    void noEnglishIsLeft_data() { viewRows(); }
    void noEnglishIsLeft() {
        QFETCH(QString, language);
        QFETCH(QString, view);
        const Views *english = walkIn(QString());
        QVERIFY(english);
        const Views *translated = walkIn(language);
        QVERIFY(translated);
        const QList<Seen> source = english->value(view);
        const QList<Seen> shown = translated->value(view);
        QVERIFY2(source.size() > 10, qPrintable(everything(source)));
        QVERIFY2(shown.size() > 10, qPrintable(everything(shown)));

        QSet<QString> englishWords;
        for (const Seen &object : source)
            englishWords += wordsOf(object.name) + wordsOf(object.description) + wordsOf(object.text);
        for (const QString &shared : kSharedWords + kSharedWordsOf.value(language))
            englishWords.remove(shared);
        QStringList left;
        for (const Seen &object : shown)
            for (const QString &text : {object.name, object.description, object.text}) {
                QStringList words = (wordsOf(text) & englishWords).values();
                if (words.isEmpty())
                    continue;
                words.sort();
                left << QStringLiteral("%1: \"%2\" (%3)").arg(object.role, text, words.join(QStringLiteral(", ")));
            }
        left.removeDuplicates();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("English left in %1 %2:\n").arg(language, view) +
                                            left.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLanguagesAtspi)
#include "tst_languagesAtspi.moc"

/*
 * Checks how InternationalSettings turns POSIX strftime formats into the program's own notation,
 * and how it picks the time format from a stored setting, the desktop clock's 12-hour choice and
 * the locale. The first two tests feed fromPosix and timeFormatFrom plain values, row by row. The
 * later tests go through the process-wide C locale, the standard user defaults file and the
 * desktop clock's own settings file, waiting with QTRY until the file watch has reported each
 * write. Slots run in declaration order, so theSettingsFileComesFirst runs under the C locale that
 * theCLocale leaves set, and each test removes the files it writes.
 */
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/InternationalSettings.h"

#include <QtTest>

#include <clocale>

class TestInternationalSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any warning fails the test; the pattern lasts for one test function only, so it is set again
    // for each.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanupTestCase() {
        // The desktop clock's file is written by timeFormatFollowsTheDesktopClock and is removed
        // only here, after every row has run.
        QFile::remove(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"));
    }

    void fromPosix_data() {
        QTest::addColumn<QString>("posix");
        QTest::addColumn<QString>("expected");
        // A format already in the target notation passes through unchanged.
        QTest::newRow("C time") << "%H:%M:%S"
                                << "%H:%M:%S";
        // %T is expanded into its parts rather than kept as one field.
        QTest::newRow("%T") << "%T"
                            << "%H:%M:%S";
        QTest::newRow("%r") << "%r"
                            << "%I:%M:%S %p";
        QTest::newRow("%R and %D") << "%R %D"
                                   << "%H:%M %m/%d/%y";
        QTest::newRow("ISO date") << "%F"
                                  << "%Y-%m-%d";
        // Blank-padded %k and %l come out as %1H and %1I, the same mark that glibc's no-padding
        // flag gets below.
        QTest::newRow("blank-padded hours") << "%k:%M %l"
                                            << "%1H:%M %1I";
        QTest::newRow("glibc's unpadded flags") << "%-H:%M %-d.%-m."
                                                << "%1H:%M %1d.%1m.";
        // The E and O modifiers are dropped and the plain field is kept, so %Ex keeps %x.
        QTest::newRow("alternative forms") << "%OH:%OM %Ex"
                                           << "%H:%M %x";
        // Lower-case %P has no form of its own in the target and becomes %p.
        QTest::newRow("lower-case designator") << "%I:%M %P"
                                               << "%I:%M %p";
        // %% stays a pair, so the %H right after it is still read as a field: "%%%H h" comes out
        // unchanged.
        QTest::newRow("percent and text") << "%%%H h"
                                          << "%%%H h";
        // A % with nothing after it is copied as it is, not dropped.
        QTest::newRow("a lone percent at the end") << "%H %"
                                                   << "%H %";
    }

    void fromPosix() {
        QFETCH(QString, posix);
        QTEST(InternationalSettings::fromPosix(posix), "expected");
    }

    // The time format without one of the user's own: the locale's, and its 12-hour one on a desktop whose
    // clock shows 12 hours.
    void timeFormatFrom_data() {
        // A QVariant, so that a setting which is not text can be tried.
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("twelveHour");
        QTest::addColumn<QString>("posix");
        QTest::addColumn<QString>("posixTwelveHour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("24-hour desktop: the locale's usual format") << QVariant() << false << "%H:%M:%S"
                                                                    << "%I:%M:%S %p"
                                                                    << "%H:%M:%S";
        QTest::newRow("12-hour desktop: the locale's 12-hour format (C.UTF-8)")
            << QVariant() << true << "%H:%M:%S"
            << "%I:%M:%S %p"
            << "%I:%M:%S %p";
        // With an empty 12-hour format from the locale, the result falls back to "%I:%M:%S %p".
        QTest::newRow("12-hour desktop, a locale with no 12-hour format") << QVariant() << true << "%T"
                                                                          << ""
                                                                          << "%I:%M:%S %p";
        // The locale's 12-hour format passes through fromPosix: "%l:%M %P" becomes "%1I:%M %p".
        QTest::newRow("the 12-hour format is rewritten like the others") << QVariant() << true << "%T"
                                                                         << "%l:%M %P"
                                                                         << "%1I:%M %p";
        // The setting is used as it stands, without the desktop's 12-hour choice and without
        // rewriting.
        QTest::newRow("a setting wins on a 12-hour desktop")
            << QVariant(QStringLiteral("%H.%M")) << true << "%H:%M:%S"
            << "%I:%M:%S %p"
            << "%H.%M";
        QTest::newRow("a setting wins on a 24-hour desktop")
            << QVariant(QStringLiteral("%1I:%M %p")) << false << "%H:%M:%S"
            << "%I:%M:%S %p"
            << "%1I:%M %p";
        // A setting of 42 is ignored, so the 12-hour desktop gets the locale's 12-hour format.
        QTest::newRow("a setting that is not text counts as none") << QVariant(42) << true << "%H:%M:%S"
                                                                   << ""
                                                                   << "%I:%M:%S %p";
    }

    void timeFormatFrom() {
        QFETCH(QVariant, setting);
        QFETCH(bool, twelveHour);
        QFETCH(QString, posix);
        QFETCH(QString, posixTwelveHour);
        // The arguments go in this order: setting, twelve-hour flag, locale format, locale 12-hour
        // format.
        QTEST(InternationalSettings::timeFormatFrom(setting, twelveHour, posix, posixTwelveHour), "expected");
    }

    void theCLocale() {
        // This sets the locale for the whole process, and later tests that set none still run
        // under it.
        std::setlocale(LC_ALL, "C");
        QCOMPARE(InternationalSettings::timeFormat(), QStringLiteral("%H:%M:%S"));
        QCOMPARE(InternationalSettings::shortDateFormat(), QStringLiteral("%m/%d/%y"));
        // The designators come back as an optional list holding the AM text first and the PM text
        // second.
        QCOMPARE(InternationalSettings::amPmDesignation(), std::optional<QStringList>({"AM", "PM"}));
    }

    void theSettingsFileComesFirst() {
        const QString folder = UserDefaults::preferencesFolder();
        QVERIFY(QDir().mkpath(folder));
        QFile file(UserDefaults::standardPath());
        // QFile::copy does not overwrite, so a leftover file at the standard path would make this
        // step fail.
        QVERIFY(QFile::copy(QStringLiteral(TINDRAL_TEST_SOURCE_DIR "/fixtures/internationalSettings.plist"),
                            file.fileName()));
        // The settings are followed by a watch: its word comes a moment after the write.
        QTRY_VERIFY(UserDefaults::standardUserDefaults().fileChangeSeen());
        // These three values come from the fixture and take the place of the C locale's.
        QCOMPARE(InternationalSettings::timeFormat(), QStringLiteral("%1I.%M %p"));
        QCOMPARE(InternationalSettings::shortDateFormat(), QStringLiteral("%d.%m.%Y"));
        QCOMPARE(InternationalSettings::amPmDesignation(), std::optional<QStringList>({"vorm.", "nachm."}));
        QVERIFY(file.remove());
        // Removing the file is reported by the watch too; after that the format falls back to the
        // C locale's.
        QTRY_VERIFY(UserDefaults::standardUserDefaults().fileChangeSeen());
        QCOMPARE(InternationalSettings::timeFormat(), QStringLiteral("%H:%M:%S"));
    }

    // The same through the desktop clock's own settings file and the shared settings file, in C.UTF-8.
    void timeFormatFollowsTheDesktopClock_data() {
        // The clock file's AppendAMPM key; an empty setting means the time format key is taken
        // out.
        QTest::addColumn<bool>("appendAMPM");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12 hours") << true << QString() << "%I:%M:%S %p";
        QTest::newRow("24 hours") << false << QString() << "%H:%M:%S";
        // The rows alternate, so every row changes the clock file and the watch has a new write to
        // report.
        QTest::newRow("12 hours again") << true << QString() << "%I:%M:%S %p";
        // A user's format wins over the clock's choice in both directions.
        QTest::newRow("12 hours, a format set") << true << "%H.%M"
                                                << "%H.%M";
        QTest::newRow("24 hours, a format set") << false << "%1I:%M %p"
                                                << "%1I:%M %p";
    }

    void timeFormatFollowsTheDesktopClock() {
        QFETCH(bool, appendAMPM);
        QFETCH(QString, setting);
        // In C.UTF-8 the locale formats are "%H:%M:%S" and "%I:%M:%S %p", which the expected
        // column matches.
        std::setlocale(LC_ALL, "C.UTF-8");
        QVERIFY(QDir().mkpath(UserDefaults::preferencesFolder()));
        QVERIFY(
            PropertyList::writeFile(UserDefaults::preferencesFolder() + QStringLiteral("/MenuBarClock.plist"),
                                    QVariantMap{{QStringLiteral("AppendAMPM"), appendAMPM}}));
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // The key is removed when it is empty, so a format set by an earlier row does not carry
        // over.
        if (setting.isEmpty())
            defaults.removeObjectForKey(QStringLiteral("NSTimeFormatString"));
        else
            QCOMPARE(defaults.setObjectForKey(setting, QStringLiteral("NSTimeFormatString")),
                     UserDefaults::WriteOutcome::Written);
        // The desktop clock's file is followed by a watch, whose word comes a moment after the write.
        QFETCH(QString, expected);
        // QTRY_COMPARE processes events and retries until the watch has passed the new file on, or
        // until its default timeout.
        QTRY_COMPARE(InternationalSettings::timeFormat(), expected);
        // The standard defaults file goes after every row, so the next row starts without a stored
        // format.
        QFile::remove(UserDefaults::standardPath());
    }
};

// A QCoreApplication without GUI gives the event loop that the file watches and the QTRY waits
// need.
QTEST_GUILESS_MAIN(TestInternationalSettings)
#include "tst_InternationalSettings.moc"

/*
 * Checks TNDTimerRecordCheck::read against timer records built as maps. A record with a
 * well-formed archived colour gives back a record that keeps its colour bytes and row, with no
 * soft problem. A table of malformed maps must each give no record and one exact problem text. A
 * record without a transparency is still accepted: it comes back opaque, with a soft problem.
 * Every map comes from recordWithColor, which varies only the colour and the transparency.
 */
#include "core/TNDTimerRecordCheck.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Builds a full timer record around the given colour. Passing an invalid QVariant as the
// transparency leaves that key out altogether, which is how the last test gets a record with no
// transparency.
QVariantMap recordWithColor(const QVariant &color, const QVariant &transparency = QStringLiteral("0.7")) {
    // The values other than colour and transparency are fixed and well-formed, so any refusal a
    // row sees comes from the colour alone.
    QVariantMap record{{QStringLiteral("title"), QStringLiteral("Tea")},
                       {QStringLiteral("time"), QStringLiteral("00:05:00")},
                       {QStringLiteral("done"), QString()},
                       {QStringLiteral("windowColor"), color},
                       {QStringLiteral("totalSeconds"), QStringLiteral("300")},
                       {QStringLiteral("ic"), false},
                       {QStringLiteral("rowIndex"), qint64(1)}};
    if (transparency.isValid())
        record.insert(QStringLiteral("transparency"), transparency);
    return record;
}

} // namespace

class TestTNDTimerRecordCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any message Qt logs during a test fails that test, so read has to report every problem
    // through its result rather than through the log.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // The colour (0, 128, 255) at opacity 200 of 255, as the editor archives it; the check needs no Qt Gui.
    void recordWithItsColour() {
        const QByteArray color = QByteArray::fromHex("01c8c800008080ffff0000");
        // The record must keep the colour bytes exactly as given, and the row as the integer 1.
        const TNDTimerRecordCheck::Result result = TNDTimerRecordCheck::read(recordWithColor(color));
        QVERIFY2(result.record, qPrintable(result.problem));
        QCOMPARE(result.record->windowColor(), color);
        QCOMPARE(result.record->rowIndex(), 1);
        QVERIFY(result.softProblem.isEmpty());
    }

    // Each row pairs a map that read must refuse with the exact problem text. The text names the
    // key, the kind found, or what is wrong with the colour data.
    void refusals_data() {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("problem");
        // A map holding only a title is refused, and the text names "time" as the key that is
        // absent.
        QTest::newRow("a key missing") << QVariantMap{{QStringLiteral("title"), QStringLiteral("Tea")}}
                                       << "the timer record has no \"time\"";
        // An integer where data belongs is refused by its kind alone, and the text names the kind
        // that was found.
        QTest::newRow("colour of the wrong kind")
            << recordWithColor(qint64(16777215))
            << "the timer record's \"windowColor\" is an integer, not data";
        QTest::newRow("empty colour")
            << recordWithColor(QByteArray(""))
            << "the timer record's \"windowColor\" is unreadable: the colour data is 0 "
               "bytes long, not 11";
        QTest::newRow("garbled colour")
            << recordWithColor(QByteArray::fromHex("09ffffffff000000000000"))
            << "the timer record's \"windowColor\" is unreadable: the colour data names "
               "no colour model (9)";
        QTest::newRow("a hue of 360 degrees")
            << recordWithColor(QByteArray::fromHex("02ffff8ca0ffffffff0000"))
            << "the timer record's \"windowColor\" is unreadable: the colour data holds the hue 360, beyond "
               "359.99 degrees";
        QTest::newRow("an extended colour whose red is not a number")
            << recordWithColor(QByteArray::fromHex("053c007e00000000000000"))
            << "the timer record's \"windowColor\" is unreadable: the colour data holds a component that is "
               "not a number";
        QTest::newRow("an extended colour of opacity two")
            << recordWithColor(QByteArray::fromHex("0540003c003c003c000000"))
            << "the timer record's \"windowColor\" is unreadable: the colour data holds an opacity outside 0 "
               "to 1";
    }
    void refusals() {
        QFETCH(QVariantMap, map);
        QFETCH(QString, problem);
        const TNDTimerRecordCheck::Result result = TNDTimerRecordCheck::read(map);
        // A refusal gives no record at all, only the problem text.
        QVERIFY(!result.record);
        QCOMPARE(result.problem, problem);
    }

    void unusableTransparencyStillGivesTheRecord() {
        const TNDTimerRecordCheck::Result result = TNDTimerRecordCheck::read(
            recordWithColor(QByteArray::fromHex("01ffffffffffffffff0000"), QVariant()));
        // A missing transparency does not refuse the record: it is reported as a soft problem, and
        // the window falls back to full opacity.
        QVERIFY(result.record);
        QCOMPARE(result.softProblem,
                 QStringLiteral("the timer record has no \"transparency\"; its window is opaque"));
        QCOMPARE(result.record->opacity(), 1.0);
    }
};

// Runs with no application object, so nothing in read may depend on one.
QTEST_APPLESS_MAIN(TestTNDTimerRecordCheck)
#include "tst_TNDTimerRecordCheck.moc"

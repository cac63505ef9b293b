// Clock texts read and written through one notation: each row's text and parts are written out by hand.
#include "core/ClockNotation.h"

#include <QtTest>

using namespace ClockNotation;

// Registers the three library types with Qt's meta-type system so that QTest::addColumn and QFETCH
// can carry them in test tables. Without these declarations, the data-driven tests below would not
// compile.
Q_DECLARE_METATYPE(ClockNotation::Notation)
Q_DECLARE_METATYPE(ClockNotation::Parts)
Q_DECLARE_METATYPE(ClockNotation::Problem)

namespace {

// Builds the expected Parts of a row. The fraction defaults to 0, so rows without a fractional
// part can leave it out. For kLength the fraction is counted in hundredths, as the tenths row
// shows: ".5" gives 50.
Parts parts(int64_t h, int32_t m, int32_t s, int64_t fraction = 0) {
    return Parts{h, m, s, fraction};
}

} // namespace

// Each slot with a _data twin runs once per row of the table that twin fills, and the other slots
// run once. Every slot calls the free functions of ClockNotation directly, so no state passes
// between rows.
class TestClockNotation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and turns any warning logged during it into a failure, since
    // the pattern matches every message.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Texts every notation reads, with what they hold.
    void readsWhatItTakes_data() {
        QTest::addColumn<Notation>("notation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Parts>("expected");
        // wholeSeconds is hours × 3600 + minutes × 60 + seconds, with the fraction dropped:
        // 19:00:05 gives 68400 + 5 = 68405.
        QTest::addColumn<qint64>("wholeSeconds");
        QTest::newRow("time of day with seconds")
            << kTimeOfDay << "19:00:05" << parts(19, 0, 5) << qint64(68405);
        QTest::newRow("time of day without seconds")
            << kTimeOfDay << "19:00" << parts(19, 0, 0) << qint64(68400);
        // kTimeOfDay takes a one-digit hour but, as the refusals below show, never a one-digit or
        // three-digit minute.
        QTest::newRow("time of day with a one-digit hour")
            << kTimeOfDay << "7:05" << parts(7, 5, 0) << qint64(25500);
        QTest::newRow("the day's last second")
            << kTimeOfDay << "23:59:59" << parts(23, 59, 59) << qint64(86399);
        QTest::newRow("midnight") << kMinuteOfDay << "00:00" << parts(0, 0, 0) << qint64(0);
        // Without a designator the 12-hour notation keeps hour 12 as 12, not 0: 12 × 3600 + 30 ×
        // 60 = 45000.
        QTest::newRow("12-hour clock, 12") << kTimeOfHalfDay << "12:30" << parts(12, 30, 0) << qint64(45000);
        QTest::newRow("12-hour clock, 1") << kTimeOfHalfDay << "1:00:09" << parts(1, 0, 9) << qint64(3609);
        QTest::newRow("duration under 100 hours") << kDuration << "00:03:00" << parts(0, 3, 0) << qint64(180);
        QTest::newRow("duration over 99:59:59")
            << kDuration << "111:06:40" << parts(111, 6, 40) << qint64(400000);
        // Unlike kTimeOfDay, kDuration accepts one-digit minutes and seconds: 100 × 3600 + 2 × 60
        // + 3 = 360123.
        QTest::newRow("duration typed with one-digit parts")
            << kDuration << "100:2:3" << parts(100, 2, 3) << qint64(360123);
        // Nine digits is the most hours a duration takes. 999999999 × 3600 + 3599 = 3599999999999
        // needs more than 32 bits, hence the qint64 column.
        QTest::newRow("duration of nine digits of hours")
            << kDuration << "999999999:59:59" << parts(999999999, 59, 59) << qint64(3599999999999);
        QTest::newRow("length with hundredths")
            << kLength << "1:02:03.25" << parts(1, 2, 3, 25) << qint64(3723);
        // A single fraction digit counts as tenths and is stored as 50 hundredths, while
        // wholeSeconds still drops it and reads 1.
        QTest::newRow("length with tenths") << kLength << "0:00:01.5" << parts(0, 0, 1, 50) << qint64(1);
        // A length may leave out seconds: 123456 × 3600 = 444441600.
        QTest::newRow("length without seconds")
            << kLength << "123456:00" << parts(123456, 0, 0) << qint64(444441600);
    }
    void readsWhatItTakes() {
        QFETCH(Notation, notation);
        QFETCH(QString, text);
        QFETCH(Parts, expected);
        QFETCH(qint64, wholeSeconds);
        const Reading reading = parse(text.toStdString(), notation);
        QCOMPARE(reading.problem, Problem::None);
        QVERIFY(reading.parts.has_value());
        QCOMPARE(reading.parts->hours, expected.hours);
        QCOMPARE(reading.parts->minutes, expected.minutes);
        QCOMPARE(reading.parts->seconds, expected.seconds);
        QCOMPARE(reading.parts->fraction, expected.fraction);
        // Dereferencing is sound here only because the reading succeeded. wholeSeconds is empty on
        // every failure, as the refusal test checks.
        QCOMPARE(*reading.wholeSeconds(), wholeSeconds);
    }

    // What each notation refuses, and which part it names.
    void refusesWhatItDoesNotTake_data() {
        QTest::addColumn<Notation>("notation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Problem>("problem");
        // part holds the offending field as written in the text. It stays empty for Shape
        // problems, which name no single field.
        QTest::addColumn<QString>("part");
        QTest::newRow("empty") << kTimeOfDay << "" << Problem::Shape << "";
        QTest::newRow("no colon") << kTimeOfDay << "1900" << Problem::Shape << "";
        QTest::newRow("one-digit minute") << kTimeOfDay << "12:5" << Problem::Shape << "";
        QTest::newRow("three-digit minute") << kTimeOfDay << "12:050" << Problem::Shape << "";
        QTest::newRow("one-digit second") << kTimeOfDay << "12:05:1" << Problem::Shape << "";
        QTest::newRow("three-digit hour of a day") << kTimeOfDay << "007:05" << Problem::Shape << "";
        QTest::newRow("a sign") << kTimeOfDay << "-1:00" << Problem::Shape << "";
        QTest::newRow("a plus sign") << kTimeOfDay << "+1:00" << Problem::Shape << "";
        QTest::newRow("a blank before") << kTimeOfDay << " 1:00" << Problem::Shape << "";
        QTest::newRow("a blank after") << kTimeOfDay << "1:00 " << Problem::Shape << "";
        QTest::newRow("letters") << kTimeOfDay << "noon" << Problem::Shape << "";
        // Only ASCII digits count. A digit from another script is a shape error, not a value.
        QTest::newRow("non-ASCII digits") << kTimeOfDay << "\u0661:00" << Problem::Shape << "";
        QTest::newRow("seconds where there are none") << kMinuteOfDay << "12:05:00" << Problem::Shape << "";
        QTest::newRow("no seconds where they must be") << kDuration << "00:03" << Problem::Shape << "";
        QTest::newRow("a fraction where there is none") << kTimeOfDay << "12:05:00.5" << Problem::Shape << "";
        // A length's fraction needs one or two digits and must follow seconds. A bare dot, three
        // digits, or a fraction straight after the minutes are all shape errors.
        QTest::newRow("a fraction without digits") << kLength << "1:00:00." << Problem::Shape << "";
        QTest::newRow("a fraction of too many digits") << kLength << "1:00:00.125" << Problem::Shape << "";
        QTest::newRow("a fraction without seconds") << kLength << "1:00.5" << Problem::Shape << "";
        // Length hours stop at six digits and duration hours at nine. Texts one digit past each
        // limit fail on shape before any range check.
        QTest::newRow("seven digits of hours of a length") << kLength << "1234567:00" << Problem::Shape << "";
        QTest::newRow("ten digits of hours of a duration")
            << kDuration << "1000000000:00:00" << Problem::Shape << "";
        // Range errors come only after the shape is accepted. Hour 24 of a day, hours 0 and 13 of
        // the 12-hour clock, and minute or second 60 each name the field that is out of range.
        QTest::newRow("hour 24") << kTimeOfDay << "24:00" << Problem::Hour << "24";
        QTest::newRow("hour 0 of the 12-hour clock") << kTimeOfHalfDay << "0:30" << Problem::Hour << "0";
        QTest::newRow("hour 13 of the 12-hour clock") << kTimeOfHalfDay << "13:30" << Problem::Hour << "13";
        QTest::newRow("minute 60") << kMinuteOfDay << "12:60" << Problem::Minute << "60";
        QTest::newRow("second 60") << kTimeOfDay << "12:00:60" << Problem::Second << "60";
        QTest::newRow("minute 60 of a duration") << kDuration << "100:60:00" << Problem::Minute << "60";
        // With two fields out of range only the hour is reported, since it is checked first.
        QTest::newRow("the hour is told before the minute") << kTimeOfDay << "25:61" << Problem::Hour << "25";
    }
    void refusesWhatItDoesNotTake() {
        QFETCH(Notation, notation);
        QFETCH(QString, text);
        QFETCH(Problem, problem);
        QFETCH(QString, part);
        const Reading reading = parse(text.toStdString(), notation);
        // A refused text yields no parts and no wholeSeconds, so a caller may test either optional
        // for failure.
        QVERIFY(!reading.parts.has_value());
        QCOMPARE(reading.problem, problem);
        QCOMPARE(QString::fromStdString(reading.part), part);
        QVERIFY(!reading.wholeSeconds().has_value());
    }

    // What format writes, parse reads back to the same parts.
    void writesWhatItReadsBack_data() {
        QTest::addColumn<Notation>("notation");
        QTest::addColumn<Parts>("written");
        QTest::addColumn<QString>("text");
        // format pads the hours of a time of day to two digits and writes seconds even when they
        // are zero. kMinuteOfDay leaves seconds out.
        QTest::newRow("time of day") << kTimeOfDay << parts(7, 5, 9) << "07:05:09";
        QTest::newRow("time of day at midnight") << kTimeOfDay << parts(0, 0, 0) << "00:00:00";
        QTest::newRow("minute of day") << kMinuteOfDay << parts(19, 0, 0) << "19:00";
        // Duration hours are padded to two digits but widen past 99 without being cut, as
        // 111:06:40 shows.
        QTest::newRow("duration of 3 minutes") << kDuration << parts(0, 3, 0) << "00:03:00";
        QTest::newRow("duration of 10 hours") << kDuration << parts(10, 0, 0) << "10:00:00";
        QTest::newRow("duration over 99:59:59") << kDuration << parts(111, 6, 40) << "111:06:40";
        // kLength writes hours unpadded and leaves out the fraction when it is zero. A fraction of
        // 5 hundredths is written ".05".
        QTest::newRow("length without a fraction") << kLength << parts(1, 2, 3) << "1:02:03";
        QTest::newRow("length with hundredths") << kLength << parts(0, 0, 1, 5) << "0:00:01.05";
        QTest::newRow("length of many hours") << kLength << parts(123456, 59, 59, 99) << "123456:59:59.99";
    }
    void writesWhatItReadsBack() {
        QFETCH(Notation, notation);
        QFETCH(Parts, written);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(format(written, notation)), text);
        const Reading back = parse(text.toStdString(), notation);
        QVERIFY(back.parts.has_value());
        // Round trip: the parts read back from the formatted text must equal the parts written,
        // fraction included.
        QVERIFY(*back.parts == written);
    }

    void aFractionIsWrittenAlwaysWhenAsked() {
        // With Fraction::Always a zero fraction is still written, padded with zeros to four
        // digits: 0 gives ".0000" and 42 gives ".0042".
        const Notation fourDecimals{Seconds::Always, Hours::OfDay, 2, 2, 4, Fraction::Always};
        QCOMPARE(QString::fromStdString(format(parts(9, 26, 38, 0), fourDecimals)),
                 QStringLiteral("09:26:38.0000"));
        QCOMPARE(QString::fromStdString(format(parts(9, 26, 38, 42), fourDecimals)),
                 QStringLiteral("09:26:38.0042"));
    }

    void wholeSecondsSplitIntoParts_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00:00:00";
        QTest::newRow("59") << qint64(59) << "00:00:59";
        QTest::newRow("3599") << qint64(3599) << "00:59:59";
        QTest::newRow("359999, the last of two digits of hours") << qint64(359999) << "99:59:59";
        QTest::newRow("400000") << qint64(400000) << "111:06:40";
        // Traced: 4294967295 / 3600 = 1193046 hours, leaving 1695 seconds, which is 28 minutes and
        // 15 seconds.
        QTest::newRow("4294967295, the most a timer holds") << qint64(4294967295) << "1193046:28:15";
    }
    // This overload of format takes a count of whole seconds and splits it into hours, minutes and
    // seconds before writing it in kDuration.
    void wholeSecondsSplitIntoParts() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(format(seconds, kDuration)), text);
    }

    // A time of day with the designators "am" and "pm" (as a caller that lets case differ gives them, folded)
    // or Japanese ones: each row's hours are those of the 24-hour clock, worked by hand. half: -1 none, 0 the
    // morning's, 1 the afternoon's.
    void readsATimeOfDayWithItsDesignator_data() {
        QTest::addColumn<Notation>("notation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("part");
        QTest::addColumn<Parts>("expected");
        QTest::addColumn<int>("half");
        // Placeholder for rows that must fail. The test slot never compares it, because parts are
        // then absent.
        const Parts none;
        QTest::newRow("7:05 pm is 19:05")
            << kTimeOfDay << "7:05 pm" << false << Problem::None << "" << parts(19, 5, 0) << 1;
        QTest::newRow("no blank before the designator")
            << kTimeOfDay << "7:05pm" << false << Problem::None << "" << parts(19, 5, 0) << 1;
        // With a designator the hour is read on the 12-hour clock: 12 am becomes 0, 12 pm stays
        // 12, and hours 1 to 11 pm gain 12.
        QTest::newRow("12:30 am is half past midnight")
            << kTimeOfDay << "12:30 am" << false << Problem::None << "" << parts(0, 30, 0) << 0;
        QTest::newRow("12:30 pm is half past noon")
            << kTimeOfDay << "12:30 pm" << false << Problem::None << "" << parts(12, 30, 0) << 1;
        QTest::newRow("the day's last second")
            << kTimeOfDay << "11:59:59 pm" << false << Problem::None << "" << parts(23, 59, 59) << 1;
        QTest::newRow("a minute of the morning")
            << kMinuteOfDay << "1:00 am" << false << Problem::None << "" << parts(1, 0, 0) << 0;
        QTest::newRow("without a designator, the 24-hour clock")
            << kTimeOfDay << "19:00" << false << Problem::None << "" << parts(19, 0, 0) << -1;
        QTest::newRow("a no-break space before the designator")
            << kTimeOfDay << "7:05\u00a0pm" << false << Problem::None << "" << parts(19, 5, 0) << 1;
        // Any mix of blanks, including tab, no-break, ideographic and thin spaces, may separate
        // the time from its designator, or there may be none at all.
        QTest::newRow("blanks of several kinds before the designator")
            << kTimeOfDay << "7:05 \t\u3000\u2009pm" << false << Problem::None << "" << parts(19, 5, 0) << 1;
        QTest::newRow("Japanese, the afternoon's")
            << kTimeOfDay << "9:30\u5348\u5f8c" << true << Problem::None << "" << parts(21, 30, 0) << 1;
        QTest::newRow("Japanese, the morning's, after a blank")
            << kMinuteOfDay << "9:30 \u5348\u524d" << true << Problem::None << "" << parts(9, 30, 0) << 0;
        // With a designator, hours 0 and 13 fall outside 1 to 12 and are refused as hours. Without
        // one, hour 24 is refused by the 24-hour range.
        QTest::newRow("hour 13 with a designator")
            << kTimeOfDay << "13:00 pm" << false << Problem::Hour << "13" << none << 1;
        QTest::newRow("hour 0 with a designator")
            << kTimeOfDay << "0:30 am" << false << Problem::Hour << "0" << none << 0;
        QTest::newRow("hour 24 without one")
            << kTimeOfDay << "24:00" << false << Problem::Hour << "24" << none << -1;
        QTest::newRow("minute 60 with a designator")
            << kTimeOfDay << "7:60 pm" << false << Problem::Minute << "60" << none << 1;
        QTest::newRow("seconds where a minute of the day has none")
            << kMinuteOfDay << "7:05:00 pm" << false << Problem::Shape << "" << none << 1;
        QTest::newRow("the designator alone is no time")
            << kTimeOfDay << "pm" << false << Problem::Shape << "" << none << -1;
        QTest::newRow("a designator not the user's")
            << kTimeOfDay << "7:05 p.m." << false << Problem::Shape << "" << none << -1;
        // half is set even though the reading fails: the designator at the end is recognised
        // before the time in front of it is refused. The kMinuteOfDay row above behaves the same
        // way.
        QTest::newRow("a blank inside the time")
            << kTimeOfDay << "7: 05 pm" << false << Problem::Shape << "" << none << 1;
        // Only the designators passed in are read, so "pm" fails against the Japanese pair and no
        // half is set.
        QTest::newRow("the other language's designator")
            << kTimeOfDay << "7:05 pm" << true << Problem::Shape << "" << none << -1;
    }
    void readsATimeOfDayWithItsDesignator() {
        QFETCH(Notation, notation);
        QFETCH(QString, text);
        QFETCH(bool, japanese);
        QFETCH(Problem, problem);
        QFETCH(QString, part);
        QFETCH(Parts, expected);
        QFETCH(int, half);
        const Designators designators =
            japanese ? Designators{"\u5348\u524d", "\u5348\u5f8c"} : Designators{"am", "pm"};
        const Reading reading = parseTimeOfDay(text.toStdString(), notation, designators);
        QCOMPARE(reading.problem, problem);
        QCOMPARE(QString::fromStdString(reading.part), part);
        // An absent half maps to -1, so one int column covers all three cases.
        QCOMPARE(reading.half.has_value() ? int(*reading.half) : -1, half);
        // Parts are present exactly when no problem is reported.
        QCOMPARE(reading.parts.has_value(), problem == Problem::None);
        if (reading.parts)
            QVERIFY(*reading.parts == expected);
    }

    void aTimeOfDayWithoutDesignators() {
        // None at all: a designator is no part of a time.
        const Reading plain = parseTimeOfDay("7:05 pm", kTimeOfDay, std::nullopt);
        QCOMPARE(plain.problem, Problem::Shape);
        QVERIFY(!plain.half);
        // An empty one is never read; the other still is.
        const Reading morningEmpty = parseTimeOfDay("7:05", kTimeOfDay, Designators{"", "pm"});
        QVERIFY(morningEmpty.parts && *morningEmpty.parts == parts(7, 5, 0));
        QVERIFY(!morningEmpty.half);
        const Reading afternoon = parseTimeOfDay("7:05 pm", kTimeOfDay, Designators{"", "pm"});
        QVERIFY(afternoon.parts && *afternoon.parts == parts(19, 5, 0));
    }

    void secondsWithTheirFraction() {
        // secondsWithFraction adds the hundredths to the whole seconds: 3600 + 25/100 = 3600.25.
        // The exact comparisons hold because 1.5 and 3600.25 are exact in binary floating point.
        QCOMPARE(*parse("0:00:01.5", kLength).secondsWithFraction(2), 1.5);
        QCOMPARE(*parse("1:00:00.25", kLength).secondsWithFraction(2), 3600.25);
    }

    void twoDigitsAsEveryClockTextWritesThem_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00";
        QTest::newRow("9") << qint64(9) << "09";
        QTest::newRow("10") << qint64(10) << "10";
        // Values of more than two digits are written whole, and negatives keep their sign, rather
        // than being cut or padded.
        QTest::newRow("100") << qint64(100) << "100";
        QTest::newRow("a negative number as it is") << qint64(-5) << "-5";
    }
    void twoDigitsAsEveryClockTextWritesThem() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(twoDigits(value)), text);
        // writeTwoDigits returns how many characters it wrote, which serves as the length here.
        // Twenty bytes fit any 64-bit value with its sign.
        char out[20];
        QCOMPARE(QString::fromLatin1(out, writeTwoDigits(value, out)), text);
    }

    void wholeNumbersOfDigitsOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value"); // -1: none
        QTest::newRow("15") << "15" << qint64(15);
        QTest::newRow("leading zeros") << "007" << qint64(7);
        QTest::newRow("nine digits") << "999999999" << qint64(999999999);
        // digits accepts at most nine digits, leading zeros included, so ten nines are refused
        // even though they fit an int64. Signs, blanks and dots are refused too.
        QTest::newRow("ten digits") << "9999999999" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("a sign") << "-1" << qint64(-1);
        QTest::newRow("a blank") << " 1" << qint64(-1);
        QTest::newRow("a fraction") << "1.5" << qint64(-1);
    }
    void wholeNumbersOfDigitsOnly() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        // value_or(-1) folds a refusal into the table's -1 marker.
        const std::optional<int64_t> read = digits(text.toStdString());
        QCOMPARE(read.value_or(-1), value);
    }
};

// Supplies main with a QCoreApplication rather than a GUI application. The moc include that
// follows is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestClockNotation)
#include "tst_ClockNotation.moc"

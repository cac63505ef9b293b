/*
 * Tests ColorData, which handles colours kept as stored bytes. fromRgbName turns a # name of six
 * hexadecimal digits into the stored form, or gives nullopt for any other text, and problem tells
 * whether the bytes are acceptable. rgbName reads stored bytes of any colour model back as such a
 * name, or gives nullopt for bytes it refuses.
 */
#include "platform/settings/ColorData.h"

#include <QRegularExpression>
#include <QTest>

// A timer's colour as data without Qt Gui, for the command line: the bytes it writes and the colour it reads
// are those of QColor's own stream form, checked against stored samples (the colours worked by hand).
class TestColorData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void anRgbNameBecomesTheStoredForm_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("opaque red") << "#ff0000" << QByteArray("01ffffffff000000000000");
        QTest::newRow("white, in capitals") << "#FFFFFF" << QByteArray("01ffffffffffffffff0000");
        QTest::newRow("each byte repeated into 16 bits") << "#2080C0" << QByteArray("01ffff20208080c0c00000");
    }
    // The written bytes must also pass problem(), so whatever fromRgbName writes, the readers
    // accept.
    void anRgbNameBecomesTheStoredForm() {
        QFETCH(QString, name);
        QFETCH(QByteArray, hex);
        // value_or gives empty bytes on a refusal, and their empty hex then fails the comparison.
        QCOMPARE(ColorData::fromRgbName(name).value_or(QByteArray()).toHex(), hex);
        QCOMPARE(ColorData::problem(QByteArray::fromHex(hex)), std::nullopt);
    }

    // The accepted form is # followed by six hexadecimal digits, as the rows above show; each row
    // here breaks that form in one way.
    void otherTextsAreNoRgbName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a colour's word") << "red";
        QTest::newRow("not hexadecimal") << "#12345g";
        QTest::newRow("seven digits") << "#1234567";
        QTest::newRow("without its #") << "ff0000";
        QTest::newRow("a sign") << "#+12345";
        QTest::newRow("empty") << "";
    }
    void otherTextsAreNoRgbName() {
        QFETCH(QString, name);
        QCOMPARE(ColorData::fromRgbName(name), std::nullopt);
    }

    // Every model is turned into 8-bit RGB, so stored colours of different models can share one
    // name, as the RGB red and the CMYK magenta and yellow rows do.
    void everyModelReadsAsItsRgbName_data() {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QString>("name");
        QTest::newRow("RGB") << QByteArray("01ffffffff000000000000") << "#ff0000";
        QTest::newRow("RGB, half transparent: the opacity is left out")
            << QByteArray("01808000008080ffff0000") << "#0080ff";
        QTest::newRow("HSV 200 degrees, 100, 50") << QByteArray("02ffff4e20646432320000") << "#1e2b32";
        QTest::newRow("HSV grey without a hue") << QByteArray("02ffffffff000080800000") << "#808080";
        QTest::newRow("HSL 30 degrees, 255, 64") << QByteArray("04ffff0bb8ffff40400000") << "#804000";
        QTest::newRow("CMYK magenta and yellow") << QByteArray("03ffff0000ffffffff0000") << "#ff0000";
        QTest::newRow("CMYK half black") << QByteArray("03ffff0000000000008080") << "#7f7f7f";
        QTest::newRow("extended RGB beyond 0 to 1 is clipped")
            << QByteArray("053a003e00b40038000000") << "#ff0080";
    }
    void everyModelReadsAsItsRgbName() {
        QFETCH(QByteArray, hex);
        QFETCH(QString, name);
        QCOMPARE(ColorData::rgbName(QByteArray::fromHex(hex)), std::optional<QString>(name));
    }

    // Data that is 10 bytes long, and data naming an unknown model, give no name rather than a
    // guess.
    void refusedDataHasNoName() {
        QCOMPARE(ColorData::rgbName(QByteArray::fromHex("01ffffffff0000000000")), std::nullopt);
        QCOMPARE(ColorData::rgbName(QByteArray::fromHex("09ffffffff000000000000")), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestColorData)
#include "tst_ColorData.moc"

/*
 * Checks the desktop entry reader and writer: execValue writes an Exec value from an argument
 * list, parse takes the keys of the [Desktop Entry] group out of raw bytes, execArguments splits
 * an Exec value back into arguments, and readFile reads a file and parses it. The round trip ties
 * them together, since what execValue writes must come back unchanged through parse and then
 * execArguments. Broken input shows as an empty optional, never as an empty list or map, so every
 * failure row expects std::optional with no value.
 */
#include "platform/desktop/DesktopEntry.h"

#include <QTemporaryDir>
#include <QTest>

using DesktopEntry::Keys;

// QTest columns and QCOMPARE carry these optional types in QVariant, which needs them declared as
// metatypes.
Q_DECLARE_METATYPE(std::optional<QStringList>)
Q_DECLARE_METATYPE(std::optional<Keys>)

namespace {

// Wraps a brace list so data rows can stream it as a present optional; arguments({}) is thus a
// present empty list, unlike std::optional<QStringList>(), which marks input that cannot be split.
std::optional<QStringList> arguments(const QStringList &list) {
    return list;
}

} // namespace

class TestDesktopEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any warning is a failure; patterns last for one test function, so set them anew for each.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Each _data function fills rows that QTest runs one by one through the test function of the
    // same name, fetched by column name.
    void execValueQuotesWhatTheSessionWouldSplit_data();
    void execValueQuotesWhatTheSessionWouldSplit();
    void execArgumentsReadEntriesOfOthers_data();
    void execArgumentsReadEntriesOfOthers();
    void parseTakesTheDesktopEntryGroup_data();
    void parseTakesTheDesktopEntryGroup();
    void readFileRefusesWhatIsNoEntry();
};

void TestDesktopEntry::execValueQuotesWhatTheSessionWouldSplit_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line"); // as it stands in the file

    QTest::newRow("a plain path stands as it is")
        << QStringList{"/usr/lib/Tindral.app/Resources/TindralMenu.app/TindralMenu"}
        << "Exec=/usr/lib/Tindral.app/Resources/TindralMenu.app/TindralMenu";
    QTest::newRow("a space puts the path in quotes")
        << QStringList{"/home/ann/My Apps/TindralMenu"} << "Exec=\"/home/ann/My Apps/TindralMenu\"";
    // Two layers of escaping meet here: the quote inside double quotes becomes \" under Exec
    // quoting, and the key's string escaping turns that backslash into two, so the file holds \\";
    // parse undoes the outer layer and execArguments the inner.
    QTest::newRow("a double quote is escaped in quotes, its backslash escaped again")
        << QStringList{"/opt/say \"hi\"/T"} << R"(Exec="/opt/say \\"hi\\"/T")";
    QTest::newRow("a dollar sign is escaped") << QStringList{"/opt/$HOME/T"} << R"(Exec="/opt/\\$HOME/T")";
    QTest::newRow("a backtick is escaped") << QStringList{"/opt/a`b/T"} << R"(Exec="/opt/a\\`b/T")";
    // By the same two layers, one backslash is escaped to two inside quotes, and each of those to
    // two again, so a\b stands as a\\\\b.
    QTest::newRow("a backslash becomes four") << QStringList{"/opt/a\\b/T"} << R"(Exec="/opt/a\\\\b/T")";
    QTest::newRow("a single quote is quoted") << QStringList{"/home/ann's/T"} << R"(Exec="/home/ann's/T")";
    // A lone percent is doubled to %%, and the round trip shows execArguments turning %% back into
    // one %, while the row "field codes stay" shows %U kept as written.
    QTest::newRow("a percent sign is doubled") << QStringList{"/opt/100%/T"} << "Exec=/opt/100%%/T";
    QTest::newRow("a percent sign is doubled in quotes too")
        << QStringList{"/opt/100 %/T"} << "Exec=\"/opt/100 %%/T\"";
    // The tab is written as the string escape \t, which parse turns back into a tab before
    // execArguments sees the quoted argument.
    QTest::newRow("a tab is quoted and escaped") << QStringList{"/opt/a\tb/T"} << R"(Exec="/opt/a\tb/T")";
    QTest::newRow("a line break is quoted and escaped")
        << QStringList{"/opt/a\nb/T"} << R"(Exec="/opt/a\nb/T")";
    QTest::newRow("a tilde is quoted") << QStringList{"/opt/~x/T"} << "Exec=\"/opt/~x/T\"";
    QTest::newRow("shell characters are quoted")
        << QStringList{"/opt/a;b&c|d<e>f*g?h#i(j)/T"} << "Exec=\"/opt/a;b&c|d<e>f*g?h#i(j)/T\"";
    QTest::newRow("letters beyond ASCII need no quotes")
        << QStringList{"/home/jörg/Ünd/T"} << "Exec=/home/jörg/Ünd/T";
    QTest::newRow("an equals sign needs no quotes") << QStringList{"/opt/a=b/T"} << "Exec=/opt/a=b/T";
    QTest::newRow("arguments are parted by one space")
        << QStringList{"/opt/T", "--name", "two words"} << "Exec=/opt/T --name \"two words\"";
    // Without quotes an empty argument would vanish between separators, as runs of spaces part
    // arguments once; the pair keeps it as an element of the list.
    QTest::newRow("an empty argument is an empty pair of quotes")
        << QStringList{"/opt/T", ""} << "Exec=/opt/T \"\"";
}

// Each value is the exact text, and reading the file back gives the very arguments again.
void TestDesktopEntry::execValueQuotesWhatTheSessionWouldSplit() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    // execValue gives only the value, so the key and equals sign are prefixed to compare with the
    // whole line.
    QCOMPARE(QStringLiteral("Exec=") + DesktopEntry::execValue(arguments), line);

    // The group header is needed because parse refuses a key before any group; the line goes in as
    // UTF-8 so letters beyond ASCII survive the round trip.
    const auto keys = DesktopEntry::parse("[Desktop Entry]\nType=Application\n" + line.toUtf8() + "\n");
    QVERIFY(keys.has_value());
    QCOMPARE(DesktopEntry::execArguments(keys->value("Exec")), std::optional<QStringList>(arguments));
}

void TestDesktopEntry::execArgumentsReadEntriesOfOthers_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<std::optional<QStringList>>("arguments");

    QTest::newRow("field codes stay")
        << QByteArray("Exec=/usr/bin/foo %U") << arguments({"/usr/bin/foo", "%U"});
    // Spaces on both sides of the equals sign are dropped by parse, so the value starts at /usr.
    QTest::newRow("spaces after the equals sign do not count")
        << QByteArray("Exec =   /usr/bin/foo") << arguments({"/usr/bin/foo"});
    QTest::newRow("runs of spaces part arguments once")
        << QByteArray("Exec=/usr/bin/foo    -x") << arguments({"/usr/bin/foo", "-x"});
    QTest::newRow("a backslash outside quotes keeps the next character")
        << QByteArray("Exec=/opt/My\\ Apps/run") << arguments({"/opt/My Apps/run"});
    QTest::newRow("single quotes keep everything")
        << QByteArray("Exec='/opt/My Apps/$run'") << arguments({"/opt/My Apps/$run"});
    QTest::newRow("a quoted part joins its neighbours")
        << QByteArray("Exec=/opt/\"My Apps\"/run") << arguments({"/opt/My Apps/run"});
    QTest::newRow("sh -c with a quoted command")
        << QByteArray("Exec=sh -c \"exec foo\"") << arguments({"sh", "-c", "exec foo"});
    // The C++ literal puts \\q in the file; parse turns it into \q, and inside double quotes a
    // backslash before q is no escape, so both characters stay.
    QTest::newRow("a backslash before an ordinary character in quotes stays")
        << QByteArray("Exec=\"/opt/a\\\\qb\"") << arguments({"/opt/a\\qb"});
    // An empty value is a present, empty list, not a failure; only an unclosed quote, as in the
    // next two rows, gives no value.
    QTest::newRow("an empty command has no arguments") << QByteArray("Exec=") << arguments({});
    QTest::newRow("an open double quote is broken")
        << QByteArray("Exec=\"/opt/My Apps/run") << std::optional<QStringList>();
    QTest::newRow("an open single quote is broken")
        << QByteArray("Exec='/opt/My Apps/run") << std::optional<QStringList>();
}

void TestDesktopEntry::execArgumentsReadEntriesOfOthers() {
    QFETCH(QByteArray, line);
    QFETCH(std::optional<QStringList>, arguments);
    const auto keys = DesktopEntry::parse("[Desktop Entry]\n" + line + "\n");
    QVERIFY(keys.has_value());
    QCOMPARE(DesktopEntry::execArguments(keys->value("Exec")), arguments);
}

void TestDesktopEntry::parseTakesTheDesktopEntryGroup_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<Keys>>("keys");

    const Keys simple{{"Type", "Application"}, {"Exec", "/opt/T"}};
    QTest::newRow("the keys of the group")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=/opt/T\n") << std::optional<Keys>(simple);
    // The last line has no line break, so parse must take a final key without one.
    QTest::newRow("comments and blank lines")
        << QByteArray("# made by hand\n\n[Desktop Entry]\n# the type\nType=Application\n\nExec=/opt/T")
        << std::optional<Keys>(simple);
    QTest::newRow("lines ending in CR LF")
        << QByteArray("[Desktop Entry]\r\nType=Application\r\nExec=/opt/T\r\n")
        << std::optional<Keys>(simple);
    QTest::newRow("keys of other groups are not the entry's")
        << QByteArray(
               "[Desktop Entry]\nType=Application\nExec=/opt/T\n[Desktop Action quit]\nExec=/opt/T --quit\n")
        << std::optional<Keys>(simple);
    QTest::newRow("another group may come first")
        << QByteArray("[X-Extra]\nExec=nothing\n[Desktop Entry]\nType=Application\nExec=/opt/T\n")
        << std::optional<Keys>(simple);
    // The bytes are read as UTF-8 and must match the QString literal; the bracketed locale stays
    // part of the key's name instead of being merged into Name.
    QTest::newRow("a localised key is a key of its own")
        << QByteArray("[Desktop Entry]\nName=Menu\nName[de]=Men\xc3\xbc\n")
        << std::optional<Keys>(Keys{{"Name", "Menu"}, {"Name[de]", "Menü"}});
    QTest::newRow("string escapes are undone")
        << QByteArray("[Desktop Entry]\nComment=\\sone\\ttwo\\nthree\\\\four\\r\n")
        << std::optional<Keys>(Keys{{"Comment", " one\ttwo\nthree\\four\r"}});
    QTest::newRow("no Desktop Entry group") << QByteArray("[Other]\nExec=/opt/T\n") << std::optional<Keys>();
    QTest::newRow("a key before any group")
        << QByteArray("Exec=/opt/T\n[Desktop Entry]\nType=Application\n") << std::optional<Keys>();
    // A repeated key, a repeated group, a stray line or an unclosed header each make the whole
    // parse give no keys at all, never a partial map.
    QTest::newRow("a key given twice")
        << QByteArray("[Desktop Entry]\nExec=/opt/T\nExec=/opt/U\n") << std::optional<Keys>();
    QTest::newRow("the group given twice")
        << QByteArray("[Desktop Entry]\nExec=/opt/T\n[Desktop Entry]\nType=Application\n")
        << std::optional<Keys>();
    QTest::newRow("a line that is no key")
        << QByteArray("[Desktop Entry]\nExec=/opt/T\njust words\n") << std::optional<Keys>();
    QTest::newRow("an unclosed group header")
        << QByteArray("[Desktop Entry\nExec=/opt/T\n") << std::optional<Keys>();
    QTest::newRow("nothing at all") << QByteArray() << std::optional<Keys>();
    // The length is given because the literal holds zero bytes that would otherwise end it; such
    // bytes must not parse as an entry.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << std::optional<Keys>();
}

void TestDesktopEntry::parseTakesTheDesktopEntryGroup() {
    QFETCH(QByteArray, text);
    QFETCH(std::optional<Keys>, keys);
    QCOMPARE(DesktopEntry::parse(text), keys);
}

void TestDesktopEntry::readFileRefusesWhatIsNoEntry() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!DesktopEntry::readFile(dir.filePath("missing.desktop")).has_value());
    // A directory path gives no value just as a missing file does.
    QVERIFY(!DesktopEntry::readFile(dir.path()).has_value());

    QFile big(dir.filePath("big.desktop"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write("[Desktop Entry]\nExec=/opt/T\n");
    // The padding is one long comment line, which parse alone would accept, so the refusal comes
    // from the file's size: 28 bytes of entry plus 1,048,576 of padding.
    big.write(QByteArray(1 << 20, '#'));
    big.close();
    QVERIFY(!DesktopEntry::readFile(big.fileName()).has_value());

    QFile good(dir.filePath("good.desktop"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("[Desktop Entry]\nExec=/opt/T\n");
    good.close();
    // The same entry without padding is read, and no Type key is required.
    QCOMPARE(DesktopEntry::readFile(good.fileName()), std::optional<Keys>(Keys{{"Exec", "/opt/T"}}));
}

// Builds main with a QCoreApplication, as these tests need no GUI.
QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_DesktopEntry.moc"

/*
 * Tests Bundle's path lookups against a temporary copy of an application folder that holds a
 * companion folder among its resources, built once by initTestCase. init makes any warning fail
 * the current test function, and cleanup clears a main bundle path a test has set so that later
 * functions see the default. The data-driven rows check which file a name and type resolve to,
 * including the companion falling back to the enclosing folder's resources and names or types that
 * try to leave the resources folder. Other functions check path cleaning, the enclosing folder,
 * the main bundle default and its override, the info dictionary, and the built folder's pictures.
 */
#include "platform/desktop/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// A copy of the application folder's layout, away from the build tree:
//
//   Tindral.app/Tindral
//   Tindral.app/Resources/moon3.png, tindral_icon.png, shared.txt
//   Tindral.app/Resources/TindralMenu.app/TindralMenu
//   Tindral.app/Resources/TindralMenu.app/Resources/own.png, shared.txt
class TestBundle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Any warning is a failure; patterns last for one test function, so set them anew for each.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    // Runs even after a failure, so an override set by mainBundleIsTheProgramsFolderUnlessSet does
    // not carry over into later functions.
    void cleanup() { Bundle::setMainBundlePath({}); }

    void pathForResourceLooksInTheResources_data();
    void pathForResourceLooksInTheResources();
    void bundlePathIsAbsoluteAndClean();
    void enclosingBundleIsTwoLevelsUp();
    void mainBundleIsTheProgramsFolderUnlessSet();
    void infoDictionaryGivesTheVersion();
    void theBuiltApplicationFolderHasItsPictures();

private:
    // The temporary folder's path; every bundle path in the tests is built under it.
    QString m_root;
    QTemporaryDir m_dir;
};

namespace {

// Creates missing parent folders, then an empty file. QVERIFY2 returns only from this helper,
// recording the path of a file that could not be made.
void touch(const QString &path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

} // namespace

void TestBundle::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_root = m_dir.path();
    // All seven files stay empty: only their presence matters to the lookups.
    for (const char *file :
         {"Tindral.app/Tindral", "Tindral.app/Resources/moon3.png", "Tindral.app/Resources/tindral_icon.png",
          "Tindral.app/Resources/shared.txt", "Tindral.app/Resources/TindralMenu.app/TindralMenu",
          "Tindral.app/Resources/TindralMenu.app/Resources/own.png",
          "Tindral.app/Resources/TindralMenu.app/Resources/shared.txt"})
        touch(m_root + QLatin1Char('/') + QLatin1String(file));
}

void TestBundle::pathForResourceLooksInTheResources_data() {
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("found"); // below the temporary folder; empty for none

    // Bundle paths relative to m_root, prefixed in the test function.
    const QString main = QStringLiteral("Tindral.app");
    const QString menu = QStringLiteral("Tindral.app/Resources/TindralMenu.app");
    QTest::newRow("a picture of the main folder") << main << "moon3"
                                                  << "png"
                                                  << "Tindral.app/Resources/moon3.png";
    // With an empty type the name is taken as the whole file name.
    QTest::newRow("a whole file name without a type") << main << "tindral_icon.png"
                                                      << ""
                                                      << "Tindral.app/Resources/tindral_icon.png";
    QTest::newRow("the companion's folder among the main folder's resources")
        << main << "TindralMenu"
        << "app"
        << "Tindral.app/Resources/TindralMenu.app";
    // The companion's own resources have no moon3.png, so the lookup reaches the enclosing
    // folder's resources.
    QTest::newRow("the companion finds the pictures of the folder it lies in")
        << menu << "moon3"
        << "png"
        << "Tindral.app/Resources/moon3.png";
    // shared.txt lies in both folders; the expected path is the companion's copy.
    QTest::newRow("the companion's own resources come first")
        << menu << "shared"
        << "txt"
        << "Tindral.app/Resources/TindralMenu.app/Resources/shared.txt";
    QTest::newRow("the companion's own picture") << menu << "own"
                                                 << "png"
                                                 << "Tindral.app/Resources/TindralMenu.app/Resources/own.png";
    // own.png lies only inside the nested companion, and the main folder's lookup does not descend
    // into it.
    QTest::newRow("the main folder does not look into the companion's") << main << "own"
                                                                        << "png"
                                                                        << "";
    QTest::newRow("a missing picture") << main << "moon29"
                                       << "png"
                                       << "";
    QTest::newRow("another type is another file") << main << "moon3"
                                                  << "gif"
                                                  << "";
    QTest::newRow("no name") << main << ""
                             << ""
                             << "";
    // These targets exist: ".." from the companion's resources is the companion folder itself, and
    // "../Tindral" from the main resources is the program file; the empty result shows the folder
    // part is refused, not that a file is missing.
    QTest::newRow("a name cannot climb out of the resources") << menu << ".."
                                                              << ""
                                                              << "";
    QTest::newRow("a name cannot hold a folder") << main << "../Tindral"
                                                 << ""
                                                 << "";
    // moon3.png/.. would collapse to the resources folder itself, so an empty result again shows
    // the folder part is refused.
    QTest::newRow("a type cannot hold a folder") << main << "moon3"
                                                 << "png/.."
                                                 << "";
}

void TestBundle::pathForResourceLooksInTheResources() {
    QFETCH(QString, bundle);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, found);
    // An empty "found" means a null QString is expected; otherwise the path is made absolute under
    // m_root.
    const QString expected = found.isEmpty() ? QString() : m_root + QLatin1Char('/') + found;
    QCOMPARE(Bundle(m_root + QLatin1Char('/') + bundle).pathForResource(name, type), expected);
}

void TestBundle::bundlePathIsAbsoluteAndClean() {
    // Both the trailing slash and the "Resources/../Resources" detour are removed from bundlePath.
    QCOMPARE(
        Bundle(m_root + QStringLiteral("/Tindral.app/Resources/../Resources/TindralMenu.app/")).bundlePath(),
        m_root + QStringLiteral("/Tindral.app/Resources/TindralMenu.app"));
    // Changes the process's working folder so that the relative "Tindral.app" resolves under
    // m_root; it is not changed back.
    QVERIFY(QDir::setCurrent(m_root));
    QCOMPARE(Bundle(QStringLiteral("Tindral.app")).bundlePath(), m_root + QStringLiteral("/Tindral.app"));
    // The resources folder is the cleaned bundle path with "/Resources" added.
    QCOMPARE(Bundle(QStringLiteral("Tindral.app")).resourcePath(),
             m_root + QStringLiteral("/Tindral.app/Resources"));
}

void TestBundle::enclosingBundleIsTwoLevelsUp() {
    // Two levels: past the Resources folder to the folder that encloses the companion.
    QCOMPARE(Bundle(m_root + QStringLiteral("/Tindral.app/Resources/TindralMenu.app")).enclosingBundlePath(),
             m_root + QStringLiteral("/Tindral.app"));
}

void TestBundle::mainBundleIsTheProgramsFolderUnlessSet() {
    // This test program lies in the build tree's tests/platform/.
    QCOMPARE(QFileInfo(Bundle::mainBundle().bundlePath()).canonicalFilePath(),
             QFileInfo(QStringLiteral(TINDRAL_BUILD_DIR "/tests/platform")).canonicalFilePath());

    const QString menu = m_root + QStringLiteral("/Tindral.app/Resources/TindralMenu.app");
    Bundle::setMainBundlePath(menu);
    QCOMPARE(Bundle::mainBundle().bundlePath(), menu);
    // After the override, main bundle lookups follow the companion's fallback into the enclosing
    // folder's resources.
    QCOMPARE(Bundle::mainBundle().pathForResource(QStringLiteral("moon3"), QStringLiteral("png")),
             m_root + QStringLiteral("/Tindral.app/Resources/moon3.png"));

    // An empty path brings back the default.
    Bundle::setMainBundlePath({});
    QCOMPARE(QFileInfo(Bundle::mainBundle().bundlePath()).canonicalFilePath(),
             QFileInfo(QStringLiteral(TINDRAL_BUILD_DIR "/tests/platform")).canonicalFilePath());
}

void TestBundle::infoDictionaryGivesTheVersion() {
    // The companion folder made in initTestCase holds only empty files, so these values do not
    // come from a file inside it.
    const QVariantMap info =
        Bundle(m_root + QStringLiteral("/Tindral.app/Resources/TindralMenu.app")).infoDictionary();
    QCOMPARE(info.value(QStringLiteral("CFBundleVersion")).toString(), QStringLiteral(TINDRAL_VERSION));
    // Also requires three dot-separated numbers, such as "1.4.0".
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(info.value(QStringLiteral("CFBundleVersion")).toString())
                .hasMatch());
    QCOMPARE(info.value(QStringLiteral("CFBundleName")).toString(), QStringLiteral("TindralMenu"));
}

// The build draws the pictures into Tindral.app/Resources/; both programs find them from where they stand.
void TestBundle::theBuiltApplicationFolderHasItsPictures() {
    // Unlike the other functions, these bundles are the real build output, not the temporary copy.
    const Bundle main(QStringLiteral(TINDRAL_BUNDLE_DIR));
    const Bundle menu(QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/TindralMenu.app"));
    // Each name must resolve to the same file from both bundles, the companion by way of the
    // enclosing folder's resources.
    for (const char *name : {"moon1", "moon28", "zodiacSymbol1", "zodiacSymbol12", "zodiacStars7"}) {
        const QString expected =
            QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/%1.png").arg(QLatin1String(name));
        QCOMPARE(main.pathForResource(QLatin1String(name), QStringLiteral("png")), expected);
        QCOMPARE(menu.pathForResource(QLatin1String(name), QStringLiteral("png")), expected);
    }
    // The one-argument form with a whole file name, like the empty-type row above.
    QCOMPARE(main.pathForResource(QStringLiteral("tindral_icon.png")),
             QStringLiteral(TINDRAL_BUNDLE_DIR "/Resources/tindral_icon.png"));
}

QTEST_GUILESS_MAIN(TestBundle)
#include "tst_Bundle.moc"

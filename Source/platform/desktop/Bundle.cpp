/*
 * Finds a program folder and its resources from places relative to it. mainBundle() takes the path
 * set with setMainBundlePath(), or else the running program's folder. The constructor makes every
 * path absolute and cleaned, so the paths built from it by appending are well formed.
 * pathForResource() refuses names that could leave the resources, then looks in the folder's own
 * Resources/ and, for a folder inside a Resources/, in that one too.
 */
#include "platform/desktop/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kResources = QStringLiteral("Resources");
const QString kFolderSuffix = QStringLiteral(".app");

QString &mainBundleOverride() {
    static QString path;
    return path;
}

QString runningProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists Qt cannot tell; Linux keeps the answer here.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

// A slash could reach another folder, "." and ".." name folders rather than files in it, and an
// empty name would give the resources folder itself.
bool leadsOutOfItsFolder(const QString &fileName) {
    return fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String(".") ||
           fileName == QLatin1String("..");
}

} // namespace

Bundle::Bundle(QString path)
    : m_bundlePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())) {}

Bundle Bundle::mainBundle() {
    const QString &path = mainBundleOverride();
    return Bundle(path.isEmpty() ? runningProgramFolder() : path);
}

void Bundle::setMainBundlePath(const QString &path) {
    mainBundleOverride() = path;
}

QString Bundle::resourcePath() const {
    return m_bundlePath + QLatin1Char('/') + kResources;
}

QString Bundle::enclosingBundlePath() const {
    // For example /x/Tindral.app/Resources/TindralMenu.app gives /x/Tindral.app.
    return QDir::cleanPath(m_bundlePath + QStringLiteral("/../.."));
}

QString Bundle::pathForResource(const QString &name, const QString &type) const {
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    if (leadsOutOfItsFolder(fileName))
        return {};
    QStringList folders{resourcePath()};
    const QFileInfo self(m_bundlePath);
    // For /x/Tindral.app/Resources/TindralMenu.app the parent folder is named Resources, so
    // /x/Tindral.app/Resources is searched second.
    if (self.dir().dirName() == kResources)
        folders << self.absolutePath();
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QVariantMap Bundle::infoDictionary() const {
    QString name = QFileInfo(m_bundlePath).fileName();
    // Tindral.app gives Tindral; a name without .app stays whole.
    if (name.endsWith(kFolderSuffix))
        name.chop(kFolderSuffix.size());
    return {
        {QStringLiteral("CFBundleName"), name},
        {QStringLiteral("CFBundleVersion"), QStringLiteral(TINDRAL_VERSION)},
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral(TINDRAL_VERSION)},
    };
}

/*
 * Replaces one data file atomically while holding an flock() on a lock file beside it. The
 * constructor opens NAME.lock and polls for the lock for up to kPatienceMs. Once it has the lock,
 * it clears the temporaries left by killed writers. replace() and moveAside() rely on that lock,
 * which lasts until the destructor closes the descriptor.
 */
#include "platform/settings/AtomicFileReplace.h"

#include "platform/time/Clock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Formats "what: reason", e.g. "cannot lock the file: Resource temporarily unavailable"; callers
// save errno before any other call can change it.
QString systemError(const char *what, int error) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(error)));
}

// "/home/u/settings.ini" → "/home/u/.settings.ini.tmp-"; the same folder keeps the later rename
// inside one filesystem, and removeStaleTemporaries() matches this prefix plus "*".
QString temporaryPrefix(const QString &path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tmp-");
}

bool writeAll(int fd, const QByteArray &bytes) {
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR
    // retries the same bytes.
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

AtomicFileReplace::AtomicFileReplace(QString path)
    : m_path(std::move(path)) {
    // flock() locks belong to the open file, so two writers in the same process exclude each other as well as
    // two programs do.
    m_fd = ::open(QFile::encodeName(lockPath(m_path)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_problem = systemError("cannot open the lock file", errno);
        return;
    }
    // Polling, not a blocking flock(), so that the wait has an end.
    QDeadlineTimer deadline(kPatienceMs);
    // The pause doubles up to a ceiling: 1, 2, 4, 8, 16, 16 … ms, so a lock held briefly is taken
    // soon after its release.
    unsigned long pauseMs = 1;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            break;
        }
        // Only "held by someone else" and an interrupting signal lead to another try; any other
        // error is final.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_problem = systemError("cannot lock the file", errno);
            return;
        }
        if (deadline.hasExpired()) {
            // With kPatienceMs at 10000 the text says "over 10 seconds".
            m_problem = QStringLiteral("another program has held the file's lock for over %1 seconds")
                            .arg(kPatienceMs / 1000);
            return;
        }
        QThread::msleep(pauseMs);
        pauseMs = std::min<unsigned long>(pauseMs * 2, 16);
    }
    // Only reached with m_locked true, so no other writer can be midway through a temporary.
    removeStaleTemporaries();
}

// The descriptor is closed even when the lock was not taken; O_CLOEXEC on the open keeps started
// programs from inheriting it and so holding the lock on.
AtomicFileReplace::~AtomicFileReplace() {
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

// "settings.ini" → "settings.ini.lock"; the temporaries' pattern never matches it.
QString AtomicFileReplace::lockPath(const QString &path) {
    return path + QStringLiteral(".lock");
}

// Only called while holding the lock, when no other writer can be using one.
void AtomicFileReplace::removeStaleTemporaries() {
    const QFileInfo info(m_path);
    QDir folder(info.absolutePath());
    // QDir::Hidden is needed because every temporary's name begins with a dot.
    const QString pattern = QStringLiteral(".") + info.fileName() + QStringLiteral(".tmp-*");
    for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

// The bytes are complete on the disk under a temporary name before the rename puts them in place.
bool AtomicFileReplace::replace(const QByteArray &bytes, QString *problem) {
    const QFileInfo info(m_path);
    QByteArray name = QFile::encodeName(temporaryPrefix(m_path)) + "XXXXXX";
    // mkostemp() replaces the six X's with a unique ending and creates the file itself, so two
    // writers never share a temporary.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *problem = systemError("cannot create a temporary file", errno);
        return false;
    }
    struct stat old {};
    // The old file's permission bits go to the new one; with no old file the temporary keeps the
    // mode mkostemp() gave it.
    if (::stat(QFile::encodeName(m_path).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    // errno is saved before close() and unlink() can change it, and the temporary is removed so a
    // failed write leaves nothing behind.
    const auto fail = [&](const char *what) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        *problem = systemError(what, error);
        return false;
    };
    if (!writeAll(fd, bytes))
        return fail("cannot write the temporary file");
    if (::fsync(fd) != 0)
        return fail("cannot flush the temporary file to the disk");
    // close() can report a late write error; the descriptor is gone either way, so this path does
    // not go through fail, which would close it twice.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        *problem = systemError("cannot close the temporary file", error);
        return false;
    }
    // On failure the old file is untouched and the temporary is removed.
    if (::rename(name.constData(), QFile::encodeName(m_path).constData()) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        *problem = systemError("cannot rename the temporary file over the old one", error);
        return false;
    }
    // The rename itself lives in the folder; without this a crash of the machine could bring the old file
    // back.
    const int folder =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failed folder flush is not reported: the new contents are in place already.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString AtomicFileReplace::moveAside(QString *problem) {
    const QString stamp = QDateTime::fromMSecsSinceEpoch(qint64(Clock::now() * 1000.0))
                              .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_path + QStringLiteral(".damaged-") + stamp;
    QString target = base;
    // exists() follows a link and reports false for a dangling one, so isSymLink() is checked too;
    // a taken name becomes BASE-2, BASE-3 and so on.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    // When the rename fails, the file stays where it was and the result is empty.
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0) {
        *problem = systemError("cannot move the damaged file aside", errno);
        return {};
    }
    return target;
}

/*
 * Checks an update server for a version other than the running one. checkNow builds the version
 * file's address from the stored or built-in server and starts a GET with a time limit and a modal
 * progress dialog. readBody collects the body up to a size limit. requestFinished drops the reply
 * and the dialog, then picks the outcome from the stop reason, the HTTP status and the network
 * error. compare reads the property list and offers the download page. fail and record store the
 * outcome text and time in user defaults, and end clears m_checking, refreshes the labels and
 * emits checkEnded. m_stop is always set before an abort, so the finished handler can tell why the
 * reply ended.
 */
#include "app/updateController.h"

#include "core/TNDContract.h"
#include "platform/desktop/AlertPanel.h"
#include "platform/desktop/Bundle.h"
#include "platform/settings/PropertyList.h"
#include "platform/settings/UserDefaults.h"
#include "platform/time/CalendarFormat.h"
#include "platform/time/Clock.h"
#include "platform/time/InternationalSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTimeZone>
#include <QUrl>

// The base address of the update server this program was built with (CMake's TINDRAL_UPDATE_SERVER).
#ifndef TINDRAL_UPDATE_SERVER
#define TINDRAL_UPDATE_SERVER ""
#endif

namespace {

// Appended to the server base after its trailing slashes are stripped, so the two join with
// exactly one slash.
const char kVersionFilePath[] = "/tindral/version.plist";
const char kBundleVersionKey[] = "CFBundleVersion";
const char kVersionEntry[] = "version";
const char kDetailsEntry[] = "details";
const char kUrlLatestEntry[] = "urlLatest";

// The QT_TRANSLATE_NOOP strings are only marked here. They are translated when used, through
// translated(), under the same "updateController" context.
const char kUpToDateTitle[] = QT_TRANSLATE_NOOP("updateController", "Tindral is up-to-date!");
const char kUpToDateMessage[] = QT_TRANSLATE_NOOP("updateController", "Come back again soon +)");
const char kOkay[] = QT_TRANSLATE_NOOP("updateController", "OK");
const char kNewVersionTitle[] =
    QT_TRANSLATE_NOOP("updateController", "There is a new version of Tindral out!");
//: %1 is the running version, %2 the new one, %3 the details the server sends
const char kNewVersionMessage[] =
    QT_TRANSLATE_NOOP("updateController", "Your version: %1\nNew version: %2\n\n%3");
//: the button that opens the download page of a new version
const char kUpdate[] = QT_TRANSLATE_NOOP("updateController", "Update");
//: the button that closes the news of a new version
const char kLater[] = QT_TRANSLATE_NOOP("updateController", "Later");

//: kept as the outcome of the last check and shown after Last Check:; %1 is a version such as 2.1
const char kWasUpToDate[] = QT_TRANSLATE_NOOP("updateController", "Tindral was upto date for version %1");
//: kept as the outcome of the last check; %1 is a version
const char kWasUpdated[] = QT_TRANSLATE_NOOP("updateController", "Tindral was updated to version %1");
//: kept as the outcome of the last check; %1 is a version
const char kWasAvailable[] = QT_TRANSLATE_NOOP("updateController", "New version %1 was avaliable");
//: %1 is the outcome of the last check, such as: Tindral was upto date for version 2.1
const char kLastCheck[] = QT_TRANSLATE_NOOP("updateController", "Last Check: %1");
const char kVersionUnknown[] = QT_TRANSLATE_NOOP("updateController", "Last Check: Version Unknown");
const char kDateUnknown[] = QT_TRANSLATE_NOOP("updateController", "Date Unknown");

const char kCheckingLabel[] = QT_TRANSLATE_NOOP("updateController", "Checking for updates…");
const char kCancel[] = QT_TRANSLATE_NOOP("updateController", "Cancel");

const char kCouldNotCheck[] = QT_TRANSLATE_NOOP("updateController", "Tindral could not check for updates");
//: kept as the outcome of the last check; %1 is why
const char kCheckFailed[] = QT_TRANSLATE_NOOP("updateController", "Check failed. %1");
const char kNoServer[] = QT_TRANSLATE_NOOP("updateController", "No update server is set for this build");
//: %1 is the address set
const char kServerNotWebAddress[] =
    QT_TRANSLATE_NOOP("updateController", "The update server address “%1” is not a web address.");
//: %1 is the server's address, %2 the network's error
const char kUnreachable[] =
    QT_TRANSLATE_NOOP("updateController", "The update server at %1 could not be reached (%2).");
//: %1 is the HTTP status number, %2 its words, such as: 404 Not Found
const char kHttpError[] = QT_TRANSLATE_NOOP(
    "updateController", "The update server answered “%1 %2” instead of sending the version file.");
//: %1 is the network's error
const char kRedirectRefused[] = QT_TRANSLATE_NOOP(
    "updateController", "The update server sent Tindral on to an address it does not follow (%1).");
//: %1 is the network's error
const char kFetchFailed[] =
    QT_TRANSLATE_NOOP("updateController", "The version file could not be fetched (%1).");
//: %1 is a number of seconds, such as 20
const char kTimedOut[] =
    QT_TRANSLATE_NOOP("updateController", "The update server did not answer within %1 seconds.");
//: %1 is a number of KiB
const char kTooLarge[] = QT_TRANSLATE_NOOP(
    "updateController", "The update server sent more than %1 KiB, too much for a version file.");
const char kUnreadable[] =
    QT_TRANSLATE_NOOP("updateController", "The version file is not a property list that Tindral can read.");
//: %1 is what the file holds, such as: a list
const char kNotDictionary[] =
    QT_TRANSLATE_NOOP("updateController", "The version file holds %1 instead of a dictionary.");
const char kNoVersion[] = QT_TRANSLATE_NOOP("updateController", "The version file names no version.");
//: %1 is what the entry is, such as: a number
const char kVersionNotText[] =
    QT_TRANSLATE_NOOP("updateController", "The version file's “version” entry is %1, not a string.");

const char kNoDownloadAddress[] =
    QT_TRANSLATE_NOOP("updateController", "The version file gives no download address.");
//: %1 is the address
const char kDownloadNotWebAddress[] = QT_TRANSLATE_NOOP(
    "updateController", "The download address “%1” is not a web address, so Tindral cannot open it.");
const char kCouldNotOpen[] =
    QT_TRANSLATE_NOOP("updateController", "Tindral could not open the download page");
//: %1 is the download address, %2 the new version
const char kOpenByHand[] =
    QT_TRANSLATE_NOOP("updateController", "Open %1 in your web browser to download version %2.");

// Long enough for any real address, short enough for an alert.
constexpr qsizetype kShownAddressLength = 200;

QString text(const char *t) {
    return QString::fromUtf8(t);
}

// The context must match the one in the QT_TRANSLATE_NOOP marks, or no translation is found.
QString translated(const char *source) {
    return QCoreApplication::translate("updateController", source);
}

// The scheme is compared case-insensitively. An ftp address, or an https one with an empty host,
// is rejected.
bool isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// A 250-character address is shown as its first 200 characters followed by "…".
QString shown(const QString &address) {
    if (address.size() <= kShownAddressLength)
        return address;
    return address.left(kShownAddressLength) + QStringLiteral("…");
}

// 20000 ms gives "20" and 2500 ms gives "2.5".
QString secondsText(int milliseconds) {
    return QString::number(milliseconds / 1000.0);
}

} // namespace

updateController::updateController(QAbstractButton *checkNowButton, QLabel *oLastVersion, QLabel *oLastDate,
                                   QObject *parent)
    : QObject(parent)
    , m_checkNowButton(checkNowButton)
    , m_oLastVersion(oLastVersion)
    , m_oLastDate(oLastDate) {
    // Read once. A missing key gives an empty version, and compare rejects an empty server
    // version, so the two never match on empty.
    m_runningVersion = Bundle::mainBundle().infoDictionary().value(text(kBundleVersionKey)).toString();
    m_timeLimitTimer.setSingleShot(true);
    // Setting TimedOut before the abort lets requestFinished report a time-out instead of the
    // abort's network error. The m_reply check makes a timeout after the reply is gone do nothing.
    connect(&m_timeLimitTimer, &QTimer::timeout, this, [this] {
        if (!m_reply)
            return;
        m_stop = Stop::TimedOut;
        m_reply->abort();
    });
    if (m_checkNowButton)
        connect(m_checkNowButton, &QAbstractButton::clicked, this, &updateController::checkNow);
}

// The reply is disconnected first so that aborting it cannot run requestFinished on a controller
// being destroyed.
updateController::~updateController() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
    delete m_progress;
}

void updateController::awakeFromNib() {
    updateLast();
}

// A stored outcome that is not a string shows "Version Unknown". A stored date that is not a valid
// QDateTime shows "Date Unknown". A valid date is turned into seconds since the epoch and
// formatted with the user's date format.
void updateController::updateLast() {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QVariant lastVersion = defaults.objectForKey(text(TND::kLastVersionKey));
    const QString versionLine = lastVersion.typeId() == QMetaType::QString
                                    ? translated(kLastCheck).arg(lastVersion.toString())
                                    : translated(kVersionUnknown);
    const QVariant lastDate = defaults.objectForKey(text(TND::kLastDateKey));
    QString dateLine = translated(kDateUnknown);
    if (lastDate.typeId() == QMetaType::QDateTime && lastDate.toDateTime().isValid()) {
        const double seconds = double(lastDate.toDateTime().toMSecsSinceEpoch()) / 1000.0;
        dateLine = CalendarFormat::expand(InternationalSettings::dateFormat(), seconds);
    }
    if (m_oLastVersion)
        m_oLastVersion->setText(versionLine);
    if (m_oLastDate)
        m_oLastDate->setText(dateLine);
}

// A stored server that is non-empty after trimming wins. Otherwise the build's address is used,
// which is empty unless set at build time, and checkNow then reports that no server is set.
QString updateController::updateServer() {
    const QVariant stored = UserDefaults::standardUserDefaults().objectForKey(text(TND::kUpdateServerKey));
    if (stored.typeId() == QMetaType::QString && !stored.toString().trimmed().isEmpty())
        return stored.toString().trimmed();
    return QStringLiteral(TINDRAL_UPDATE_SERVER);
}

void updateController::checkForUpdates() {
    checkNow();
}

// The parent for the progress dialog is the button's window while it is visible, otherwise
// whatever window is active.
QWidget *updateController::window() const {
    if (m_checkNowButton && m_checkNowButton->window()->isVisible())
        return m_checkNowButton->window();
    return QApplication::activeWindow();
}

// A second call while a check runs is ignored. The two early failures below never set m_checking
// and never record anything; they only emit checkEnded.
void updateController::checkNow() {
    if (m_checking)
        return;
    const QString server = updateServer();
    if (server.isEmpty()) {
        // Nothing was asked of anybody: the last check's outcome stands.
        AlertPanel::run(translated(kCouldNotCheck), translated(kNoServer), translated(kOkay));
        Q_EMIT checkEnded();
        return;
    }
    QString base = server;
    // Every trailing slash goes, so a base ending in "//" still joins the path with a single
    // slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + text(kVersionFilePath), QUrl::StrictMode);
    if (!isWebAddress(url)) {
        AlertPanel::run(translated(kCouldNotCheck), translated(kServerNotWebAddress).arg(shown(server)),
                        translated(kOkay));
        Q_EMIT checkEnded();
        return;
    }

    // Per-check state is reset before the request, so nothing from an earlier check leaks into
    // this one.
    m_checking = true;
    m_body.clear();
    m_stop = Stop::None;
    QNetworkRequest request(url);
    // Redirects are followed, from HTTPS only to HTTPS, and only to http and https addresses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    m_reply = m_network.get(request);
    // Never more than the limit and one byte waits in memory.
    m_reply->setReadBufferSize(kSizeLimit + 1);
    connect(m_reply, &QNetworkReply::readyRead, this, &updateController::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &updateController::requestFinished);
    // One time limit covers the whole request, redirects included. The timer's handler aborts the
    // reply.
    m_timeLimitTimer.start(m_timeLimit);

    // A range of 0 to 0 shows a busy indicator, and minimum duration 0 shows it at once. Auto
    // close and auto reset are off, so only requestFinished takes the dialog away.
    m_progress = new QProgressDialog(translated(kCheckingLabel), translated(kCancel), 0, 0, window());
    m_progress->setObjectName(QStringLiteral("updateProgress"));
    m_progress->setWindowTitle(translated(kCheckingLabel));
    m_progress->setAccessibleName(translated(kCheckingLabel));
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // Cancel is marked before the abort, like the time-out, so the finished handler ends the check
    // quietly.
    connect(m_progress, &QProgressDialog::canceled, this, [this] {
        if (!m_reply)
            return;
        m_stop = Stop::Cancelled;
        m_reply->abort();
    });
    m_progress->show();
}

// Nothing is read once a stop is set, so an aborted body does not grow. Each read takes at most
// the room left plus one byte. Holding kSizeLimit + 1 bytes is what proves the body too large, and
// no more than that is ever kept.
void updateController::readBody() {
    if (!m_reply || m_stop != Stop::None)
        return;
    m_body += m_reply->read(kSizeLimit + 1 - m_body.size());
    if (m_body.size() > kSizeLimit) {
        m_stop = Stop::TooLarge;
        m_reply->abort();
    }
}

void updateController::requestFinished() {
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Picks up any bytes still unread when finished arrives.
    readBody();
    m_timeLimitTimer.stop();
    // Everything needed is copied out of the reply before it is released.
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString address = reply->url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    const Stop stop = m_stop;
    // m_reply is cleared first, so the timer and cancel handlers, which test it, do nothing from
    // here on. deleteLater is used because this runs inside the reply's own signal.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    if (m_progress) {
        // Disconnected before hiding, so the dialog's canceled signal can no longer reach the
        // controller.
        m_progress->disconnect(this);
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }

    // The stop reason is checked first; otherwise an aborted reply would be reported by its
    // network error.
    switch (stop) {
    case Stop::Cancelled:
        // The user asked for nothing more: no alert, and the last check's outcome stands.
        end();
        return;
    case Stop::TimedOut:
        fail(translated(kTimedOut).arg(secondsText(m_timeLimit)));
        return;
    case Stop::TooLarge:
        // Integer division, so the limit is shown in whole KiB.
        fail(translated(kTooLarge).arg(kSizeLimit / 1024));
        return;
    case Stop::None:
        break;
    }
    // The status is checked before the network error, so a 404 reads as "404 Not Found" from the
    // server. A reply with no HTTP status gives 0 here and skips this check.
    if (status >= 400) {
        fail(translated(kHttpError).arg(status).arg(statusText));
        return;
    }
    // Redirect refusals get their own message. Failures to connect or stay connected name the
    // server's address. Anything else shows only the network's words.
    switch (error) {
    case QNetworkReply::NoError:
        compare(PropertyList::fromData(m_body));
        return;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        fail(translated(kRedirectRefused).arg(errorText));
        return;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        fail(translated(kUnreachable).arg(address, errorText));
        return;
    default:
        fail(translated(kFetchFailed).arg(errorText));
        return;
    }
}

// Checks run in order: a readable property list, a dictionary, a non-empty version entry, and that
// entry being a string. The first that fails is the reason reported.
void updateController::compare(const QVariant &versionFile) {
    if (!versionFile.isValid()) {
        fail(translated(kUnreadable));
        return;
    }
    if (versionFile.typeId() != QMetaType::QVariantMap) {
        fail(translated(kNotDictionary).arg(PropertyList::kindOf(versionFile)));
        return;
    }
    const QVariantMap entries = versionFile.toMap();
    const QVariant versionEntry = entries.value(text(kVersionEntry));
    // An empty string counts as no version at all, not as a version that differs.
    if (!versionEntry.isValid() ||
        (versionEntry.typeId() == QMetaType::QString && versionEntry.toString().isEmpty())) {
        fail(translated(kNoVersion));
        return;
    }
    if (versionEntry.typeId() != QMetaType::QString) {
        fail(translated(kVersionNotText).arg(PropertyList::kindOf(versionEntry)));
        return;
    }
    const QString version = versionEntry.toString();

    // Only equality counts: any other version, older ones included, is offered as new.
    if (version == m_runningVersion) {
        AlertPanel::run(translated(kUpToDateTitle), translated(kUpToDateMessage), translated(kOkay));
        record(translated(kWasUpToDate).arg(version));
        return;
    }

    const QVariant detailsEntry = entries.value(text(kDetailsEntry));
    // Details that are missing or not a string leave that part of the message empty.
    const QString details = detailsEntry.typeId() == QMetaType::QString ? detailsEntry.toString() : QString();
    // The three values are put in at once, so a "%1" in the details stays as it is.
    const QString message = translated(kNewVersionMessage).arg(m_runningVersion, version, details);

    const QVariant urlEntry = entries.value(text(kUrlLatestEntry));
    const QString address = urlEntry.typeId() == QMetaType::QString ? urlEntry.toString() : QString();
    const QUrl download(address, QUrl::StrictMode);
    if (!isWebAddress(download)) {
        // Nothing could be opened: the alert says so and offers no "Update".
        const QString why = urlEntry.typeId() == QMetaType::QString
                                ? translated(kDownloadNotWebAddress).arg(shown(address))
                                : translated(kNoDownloadAddress);
        AlertPanel::run(translated(kNewVersionTitle), message + QStringLiteral("\n\n") + why,
                        translated(kOkay));
        record(translated(kWasAvailable).arg(version));
        return;
    }

    // Only a result of 1 opens the page. Any other result records the version as available.
    if (AlertPanel::run(translated(kNewVersionTitle), message, translated(kUpdate), translated(kLater)) !=
        1) {
        record(translated(kWasAvailable).arg(version));
        return;
    }
    // If the page cannot be opened, the address is shown for opening by hand, and the outcome
    // stays "available", not "updated".
    if (!QDesktopServices::openUrl(download)) {
        AlertPanel::run(translated(kCouldNotOpen), translated(kOpenByHand).arg(shown(address), version),
                        translated(kOkay));
        record(translated(kWasAvailable).arg(version));
        return;
    }
    // "Updated" means only that the download page was opened.
    record(translated(kWasUpdated).arg(version));
}

// Every failure is both shown and stored, with its reason, as the last check's outcome.
void updateController::fail(const QString &reason) {
    AlertPanel::run(translated(kCouldNotCheck), reason, translated(kOkay));
    record(translated(kCheckFailed).arg(reason));
}

// Clock::now is in seconds: 1.5 becomes 1500 ms, stored as a UTC date next to the outcome text.
void updateController::record(const QString &outcome) {
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObjectForKey(outcome, text(TND::kLastVersionKey));
    const qint64 now = qint64(Clock::now() * 1000.0);
    defaults.setObjectForKey(QDateTime::fromMSecsSinceEpoch(now, QTimeZone::utc()), text(TND::kLastDateKey));
    end();
}

// The only place that clears m_checking after a request has started. It runs on every path out of
// requestFinished, cancel included.
void updateController::end() {
    m_checking = false;
    updateLast();
    Q_EMIT checkEnded();
}

#include "menu/TNDCompanionNotices.h"

#include "core/KestmoorEvents.h"
#include "core/TNDKestmoorDate.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/time/Clock.h"
#include "platform/time/InternationalSettings.h"

#include <QUrl>

namespace {

constexpr char kApplicationName[] = "Tindral";
constexpr char kDesktopEntry[] = "org.tindral.Tindral"; // Tindral's desktop entry and icon name
constexpr char kIconName[] = "tindral_icon";
constexpr char kSound[] = "complete";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

} // namespace

TNDCompanionNotices::TNDCompanionNotices(QObject *parent)
    : QObject(parent) {}

TNDCompanionNotices::~TNDCompanionNotices() = default;

quint64 TNDCompanionNotices::send(const QString &summary, const QString &body,
                                  const QList<std::pair<QString, QString>> &actions) {
    DesktopNotifications &notifications = DesktopNotifications::shared();
    if (!m_listening) {
        m_listening = true;
        connect(&notifications, &DesktopNotifications::actionInvoked, this,
                [this](quint64 notice, const QString &actionKey) {
                    if (!m_sent.contains(notice))
                        return;
                    if (actionKey == DesktopNotifications::defaultActionKey())
                        Q_EMIT clicked();
                    else
                        Q_EMIT actionChosen(notice, actionKey);
                });
        // A notice not shown is never clicked.
        connect(&notifications, &DesktopNotifications::notShown, this,
                [this](quint64 notice) { m_sent.removeOne(notice); });
    }
    DesktopNotifications::Notice notice;
    notice.appName = text(kApplicationName);
    const QString icon = Bundle::mainBundle().pathForResource(text(kIconName), QStringLiteral("png"));
    notice.appIcon = icon.isEmpty() ? text(kDesktopEntry) : QUrl::fromLocalFile(icon).toString();
    notice.summary = summary;
    notice.body = body;
    notice.desktopEntry = text(kDesktopEntry);
    notice.soundName = text(kSound);
    notice.actions = actions;
    if (m_sent.size() >= kRememberedNotices)
        m_sent.removeFirst();
    const quint64 sent = notifications.notify(notice);
    m_sent.append(sent);
    return sent;
}

QString TNDCompanionNotices::icTimeAt(TNDKestmoorDate &clock, double moment) {
    clock.refreshWithTimeFrom1970(moment + KestmoorEvents::kReadingDelay);
    const QString shown = clock.timeWithFormatNoAdd(InternationalSettings::timeFormat());
    clock.refreshWithTimeFrom1970(Clock::now());
    return shown;
}

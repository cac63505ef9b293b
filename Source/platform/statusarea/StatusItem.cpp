/*
 * Keeps the program's item in whichever status area the session offers, moving it between a
 * StatusNotifierItem exported on the bus and a QSystemTrayIcon. show() asks the bus who owns the
 * watcher, learns from that program whether labels are drawn, and then useBackend() tears down the
 * old backend and starts the new one. It falls back to the tray when exporting fails or the
 * watcher refuses the item. A QDBusServiceWatcher follows later owner changes, and each drop by
 * the watcher starts a single-shot timer whose wait doubles per drop in a row. The setters push
 * title, guide, tool tip and icon into the notifier at once, and into the tray icon only while it
 * exists.
 */
#include "platform/statusarea/StatusItem.h"

#include "platform/statusarea/DBusMenuExporter.h"
#include "platform/statusarea/StatusAreaHost.h"
#include "platform/statusarea/StatusItemIconEngine.h"
#include "platform/statusarea/StatusNotifierItem.h"

#include "gnomescreensaverinterface.h"

#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

const QString StatusItem::menuPath = QStringLiteral("/MenuBar");

// Quiet unless asked for (QT_LOGGING_RULES="tindral.statusitem.debug=true"): a host that drops the item now
// and then is no news for the user.
Q_LOGGING_CATEGORY(lcStatusItem, "tindral.statusitem", QtInfoMsg)

namespace {

// The wait starts here and doubles per drop until capped, so drops 0, 1, 5 and 6 wait 1000, 2000,
// 32000 and 60000 ms (64000 capped).
constexpr int firstComeBackMs = 1000;
constexpr int longestComeBackMs = 60 * 1000;
// Held this long, the item counts as settled: a later drop is the first of a new row.
constexpr qint64 settledMs = 60 * 1000;

// A plain clock face: hosts show a label only beside an icon, so the item never goes without one.
QIcon clockFaceIcon() {
    // The outline is inset by 3 from a radius of 32, giving 29; the 4-pixel pen reaches 2 pixels
    // past that, to 31, so it stays inside the square. The hand pointing up is 0.30 * 64 = 19.2
    // pixels long, and the one pointing right is 12.8.
    constexpr int size = 64;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    painter.setPen(QPen(QColor(40, 40, 40), 4));
    painter.setBrush(QColor(245, 245, 240));
    painter.drawEllipse(centre, size / 2.0 - 3, size / 2.0 - 3);
    painter.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -size * 0.30));
    painter.drawLine(centre, centre + QPointF(size * 0.20, 0));
    // The painter must end before the pixmap is handed to QIcon, so that all drawing has landed in
    // it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

StatusItem::StatusItem(QObject *parent)
    : StatusItem(QDBusConnection::sessionBus(), parent) {}

StatusItem::StatusItem(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus) {
    // No watcher has been asked yet, so the empty program name leaves the answer to the desktop
    // alone; learnHost() replaces it once show() knows the owner.
    m_hostShowsLabels = StatusAreaHost::showsLabels(QString(), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    m_exporter = new DBusMenuExporter(this);
    m_notifier = new StatusNotifierItem(this);
    // Set at once, so the item has an icon even before any setIcon().
    m_notifier->setIcon(clockFaceIcon());
    connect(m_notifier, &StatusNotifierItem::registrationFailed, this, [this](const QString &message) {
        // A failure can arrive after remove() or after a move to the tray; ignoring it then keeps
        // a late failure from bringing the tray icon back.
        if (m_backend != Backend::StatusNotifier)
            return;
        qWarning("StatusItem: the desktop's StatusNotifierWatcher did not take the status item (%s); "
                 "showing it in the system tray instead",
                 qPrintable(message));
        useBackend(Backend::TrayIcon);
    });
    connect(m_notifier, &StatusNotifierItem::menuRequested, this, &StatusItem::popUpMenu);
    // The start time is what itemDropped() later reads to tell a settled item from one still in a
    // row of drops.
    connect(m_notifier, &StatusNotifierItem::registered, this, [this] { m_heldSince.start(); });
    connect(m_notifier, &StatusNotifierItem::dropped, this, &StatusItem::itemDropped);
    // Each drop starts one wait, and comeBack() registers once when it ends.
    m_comeBack.setSingleShot(true);
    // Never sooner than the wait says.
    m_comeBack.setTimerType(Qt::PreciseTimer);
    connect(&m_comeBack, &QTimer::timeout, this, &StatusItem::comeBack);

    if (m_bus.isConnected()) {
        // The watch is set up only with a connected bus and lives as long as the item;
        // watcherOwnerChanged() ignores news while the item is not shown.
        m_watcherWatch = new QDBusServiceWatcher(StatusNotifierItem::watcherService, m_bus,
                                                 QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_watcherWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &newOwner) {
                    watcherOwnerChanged(newOwner);
                });
        // GNOME's AppIndicator extension may lose the label across the lock screen. Heard from any sender: a
        // match on the shell's well-known name races with its first owner change, and a stray unlock costs
        // no more than the label sent once more.
        m_bus.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"),
                      QString::fromLatin1(GnomeScreenSaverInterface::staticInterfaceName()),
                      QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
    }
}

StatusItem::~StatusItem() {
    // Owners hear nothing from an item that is going away.
    blockSignals(true);
    // remove() does nothing unless shown; otherwise, through useBackend(None), it unexports the
    // notifier and the menu or deletes the tray icon, and the backendChanged it emits is blocked.
    remove();
}

QString StatusItem::guideFor(const QString &title) {
    // Measured once, on the first call, with the application font of that moment. With '>' the
    // first of equally wide digits is kept, so a font whose digits are all equally wide gives '0'.
    static const QChar widest = [] {
        const QFontMetricsF metrics(QGuiApplication::font());
        QChar best = QLatin1Char('0');
        qreal bestWidth = -1;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const qreal width = metrics.horizontalAdvance(QLatin1Char(digit));
            if (width > bestWidth) {
                bestWidth = width;
                best = QLatin1Char(digit);
            }
        }
        return best;
    }();
    // Only ASCII digits are replaced: if '0' is widest, "12:05" becomes "00:00", and the colon
    // stays.
    QString guide = title;
    for (QChar &c : guide)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = widest;
    return guide;
}

void StatusItem::setTitleInIcon(TitleInIcon choice) {
    if (choice == m_titleInIconChoice)
        return;
    // The notifier resends only when its own drawing rule flips; for example, Automatic to Always
    // on a host that shows labels turns it from false to true. The tray icon is refreshed in every
    // case, since its rule differs.
    const bool notifierBefore = notifierDrawsTitle();
    m_titleInIconChoice = choice;
    if (notifierDrawsTitle() != notifierBefore)
        updateTitle();
    updateTrayIcon();
}

bool StatusItem::notifierDrawsTitle() const {
    // In Automatic the notifier draws the title only where the host shows no labels, whereas the
    // tray draws it in both Automatic and Always.
    return m_titleInIconChoice == TitleInIcon::Always ||
           (m_titleInIconChoice == TitleInIcon::Automatic && !m_hostShowsLabels);
}

bool StatusItem::trayDrawsTitle() const {
    return m_titleInIconChoice != TitleInIcon::Never;
}

// Answers for the backend in use; with None it gives the notifier's rule.
bool StatusItem::titleInIcon() const {
    return m_backend == Backend::TrayIcon ? trayDrawsTitle() : notifierDrawsTitle();
}

void StatusItem::learnHost() {
    const bool before = notifierDrawsTitle();
    // With no owner, no bus call is made, and the empty name leaves the answer to
    // XDG_CURRENT_DESKTOP.
    m_watcherProgram = m_watcherOwner.isEmpty() ? QString() : StatusAreaHost::watcherProgram(m_bus);
    m_hostShowsLabels =
        StatusAreaHost::showsLabels(m_watcherProgram, qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    // Only the notifier's rule depends on the host, so only its change calls for a resend.
    if (notifierDrawsTitle() != before)
        updateTitle();
}

void StatusItem::setTitle(const QString &title) {
    if (title == m_title)
        return;
    m_title = title;
    updateTitle();
}

void StatusItem::setTitleGuide(const QString &guide) {
    if (guide == m_titleGuide)
        return;
    m_titleGuide = guide;
    updateTitle();
}

QString StatusItem::titleGuide() const {
    // An explicit guide wins; an empty one is derived afresh from the current title on each call,
    // so it follows every title change.
    return m_titleGuide.isEmpty() ? guideFor(m_title) : m_titleGuide;
}

void StatusItem::setToolTip(const QString &text) {
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    // The notifier takes title and text as separate fields, while the tray gets them joined by
    // trayToolTip().
    m_notifier->setToolTip(m_title, m_toolTip);
    if (m_trayIcon)
        m_trayIcon->setToolTip(trayToolTip());
}

void StatusItem::setIcon(const QIcon &icon) {
    m_icon = icon;
    // m_icon keeps the icon as given, null included, so the tray can make its own choice between
    // it and the clock face.
    m_notifier->setIcon(icon.isNull() ? clockFaceIcon() : icon);
    updateTrayIcon();
}

void StatusItem::setMenu(QMenu *menu) {
    if (menu == m_menu)
        return;
    // The previous menu's relay is cut first, so a menu that was replaced no longer emits
    // menuAboutToOpen; m_menu is a QPointer, so a deleted menu reads as null.
    disconnect(m_menuConnection);
    m_menu = menu;
    if (menu)
        m_menuConnection = connect(menu, &QMenu::aboutToShow, this, &StatusItem::menuAboutToOpen);
    // The exporter gets the menu whatever the backend is, so a later move to the status notifier
    // finds it; startTrayIcon() reads m_menu for the tray.
    m_exporter->setMenu(menu);
    if (m_trayIcon)
        m_trayIcon->setContextMenu(menu);
}

void StatusItem::show() {
    if (m_shown)
        return;
    m_shown = true;
    // Every fresh show starts the row of drops from zero.
    m_dropsInARow = 0;
    // Taken now rather than at construction, so that names the application sets in between count.
    m_notifier->setId(QCoreApplication::applicationName());
    m_notifier->setTitle(QGuiApplication::applicationDisplayName());
    // The owner is asked here and now; an empty or failed reply means no watcher, and the tray is
    // used.
    m_watcherOwner.clear();
    if (m_bus.isConnected() && m_bus.interface()) {
        const QDBusReply<QString> owner = m_bus.interface()->serviceOwner(StatusNotifierItem::watcherService);
        if (owner.isValid())
            m_watcherOwner = owner.value();
    }
    // The host is learned before the backend starts, so the label and pixmap already match it when
    // the item registers.
    learnHost();
    useBackend(m_watcherOwner.isEmpty() ? Backend::TrayIcon : Backend::StatusNotifier);
}

void StatusItem::remove() {
    if (!m_shown)
        return;
    m_shown = false;
    useBackend(Backend::None);
}

int StatusItem::comeBackDelayMs(int dropsInARow) {
    int delay = firstComeBackMs;
    // The loop stops doubling once the cap is reached, so any large count of drops still returns
    // 60000 without overflowing.
    for (int drop = 0; drop < dropsInARow && delay < longestComeBackMs; ++drop)
        delay *= 2;
    return std::min(delay, longestComeBackMs);
}

bool StatusItem::isHeldByHost() const {
    return m_backend == Backend::StatusNotifier && m_notifier->isHeld();
}

void StatusItem::itemDropped() {
    if (m_backend != Backend::StatusNotifier)
        return;
    // For example, an item held for 90 s before a drop starts the row anew and waits 1000 ms.
    if (m_heldSince.isValid() && m_heldSince.elapsed() >= settledMs)
        m_dropsInARow = 0;
    const int delay = comeBackDelayMs(m_dropsInARow);
    // The count is capped at 16, well past the 6 drops after which the wait no longer grows.
    m_dropsInARow = std::min(m_dropsInARow + 1, 16);
    m_comeBack.start(delay);
    qCDebug(lcStatusItem, "dropped by the status area; registering again in %d ms", delay);
    Q_EMIT droppedByHost(delay);
}

void StatusItem::comeBack() {
    // State is checked again at the end of the wait: in the meantime the backend may have changed,
    // the notifier may have been unexported, or a new watcher may already hold the item.
    if (m_backend == Backend::StatusNotifier && m_notifier->isExported() && !m_notifier->isHeld())
        m_notifier->registerWithWatcher();
}

void StatusItem::screenSaverActiveChanged(bool active) {
    // Acts only on unlock, and only while the notifier is in use; it sends everything again and
    // asks whether the watcher still holds the item.
    if (active || m_backend != Backend::StatusNotifier)
        return;
    m_notifier->announceAll();
    m_notifier->checkWithWatcher();
}

void StatusItem::watcherOwnerChanged(const QString &newOwner) {
    // The news may be late: show() may already have found this owner and registered with it.
    if (!m_shown || newOwner == m_watcherOwner)
        return;
    m_watcherOwner = newOwner;
    // A new watcher is asked at once, and owes nothing to the drops of the one before.
    m_comeBack.stop();
    m_dropsInARow = 0;
    learnHost();
    // An empty new owner means the watcher went away, so the item moves to the tray; a new owner
    // either gets a fresh registration or brings the item back from the tray.
    if (newOwner.isEmpty()) {
        useBackend(Backend::TrayIcon);
    } else if (m_backend == Backend::StatusNotifier) {
        // A watcher that starts anew knows nothing of the items registered with its predecessor.
        m_notifier->registerWithWatcher();
    } else {
        useBackend(Backend::StatusNotifier);
    }
}

void StatusItem::useBackend(Backend backend) {
    // The same backend asked again changes nothing, so nothing is exported twice.
    if (backend == m_backend)
        return;
    // A pending return and the held time belong to the old backend and are dropped with it.
    m_comeBack.stop();
    m_heldSince.invalidate();
    if (m_backend == Backend::StatusNotifier) {
        m_notifier->unexport();
        m_exporter->unexport();
    } else if (m_backend == Backend::TrayIcon) {
        m_trayIcon->hide();
        delete m_trayIcon;
        m_trayIcon = nullptr;
    }
    // Between teardown and start the item is in no backend; m_backend takes its new value only
    // after the start has succeeded or fallen back.
    m_backend = Backend::None;

    // A failed export falls through to the tray in the same call, so backendChanged reports
    // TrayIcon rather than the backend asked for.
    if (backend == Backend::StatusNotifier && !startStatusNotifier())
        backend = Backend::TrayIcon;
    if (backend == Backend::TrayIcon)
        startTrayIcon();
    m_backend = backend;
    Q_EMIT backendChanged(backend);
}

bool StatusItem::startStatusNotifier() {
    // The menu goes out first because the notifier is given its path; if the notifier cannot be
    // exported, the menu is withdrawn too, so neither is left on the bus.
    if (!m_exporter->exportOn(m_bus, menuPath))
        return false;
    if (!m_notifier->exportOn(m_bus)) {
        m_exporter->unexport();
        return false;
    }
    m_notifier->setMenuPath(QDBusObjectPath(menuPath));
    m_notifier->registerWithWatcher();
    return true;
}

void StatusItem::startTrayIcon() {
    // A new tray icon is made on each move to the tray; useBackend() deletes it when leaving.
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("statusItemTrayIcon"));
    updateTrayIcon();
    m_trayIcon->setToolTip(trayToolTip());
    m_trayIcon->setContextMenu(m_menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The item is all menu: a plain click opens it too.
        if (reason == QSystemTrayIcon::Trigger)
            popUpMenu(QCursor::pos());
    });
    const bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    // The warning is given at most once per item, since the flag is never cleared.
    if (!trayAvailable && !m_trayWarningGiven) {
        m_trayWarningGiven = true;
        qWarning(
            "StatusItem: this desktop has no status area (no StatusNotifierWatcher on the session bus, no "
            "system tray); the item appears when one starts");
    }
    // On X11 a tray icon shown before any tray exists waits for one and docks when it starts; elsewhere it
    // would only complain, and a watcher that starts later brings the item back instead.
    if (trayAvailable || QGuiApplication::platformName() == QLatin1String("xcb"))
        m_trayIcon->show();
}

void StatusItem::updateTitle() {
    m_notifier->setLabel(m_title, titleGuide());
    m_notifier->setToolTip(m_title, m_toolTip);
    // A title of only spaces counts as empty, so nothing is drawn and a null icon is passed.
    const bool drawTitle = notifierDrawsTitle() && !m_title.trimmed().isEmpty();
    m_notifier->setPixmapIcon(drawTitle ? QIcon(new StatusItemIconEngine(m_title, titleGuide())) : QIcon());
    if (m_trayIcon) {
        updateTrayIcon();
        m_trayIcon->setToolTip(trayToolTip());
    }
}

void StatusItem::updateTrayIcon() {
    if (!m_trayIcon)
        return;
    // An empty title or Never gives the icon as set, or the clock face for a null one; otherwise
    // the title is drawn, sized by the guide.
    if (m_title.trimmed().isEmpty() || !trayDrawsTitle())
        m_trayIcon->setIcon(m_icon.isNull() ? clockFaceIcon() : m_icon);
    else
        m_trayIcon->setIcon(QIcon(new StatusItemIconEngine(m_title, titleGuide())));
}

QString StatusItem::trayToolTip() const {
    // For example, the title "12:05" with the text "Work" gives "12:05\nWork"; an empty text gives
    // the title alone, and an empty title gives the text alone.
    if (m_toolTip.isEmpty())
        return m_title;
    return m_title.isEmpty() ? m_toolTip : m_title + QLatin1Char('\n') + m_toolTip;
}

void StatusItem::popUpMenu(const QPoint &position) {
    // With no menu, or a deleted one, a click opens nothing.
    if (m_menu)
        m_menu->popup(position);
}

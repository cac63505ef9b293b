#include "platform/statusarea/StatusAreaHost.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The system keeps 15 characters of a program's name; a longer name is known by its first 15.
constexpr qsizetype kCommLength = 15;

// Hosts that draw the label: GNOME Shell's AppIndicator extension, and the Ayatana (and older Canonical)
// indicator service behind XFCE's indicator plugin, MATE's indicator applet and Budgie.
const QStringList kLabelledHosts{
    QStringLiteral("gnome-shell"),
    QStringLiteral("ayatana-indicator-application-service"),
    QStringLiteral("indicator-application-service"),
};

// Hosts that show the icon and the tool tip only: Plasma (whose watcher runs in kded), XFCE's own tray where
// it runs inside the panel, Cinnamon, LXQt, waybar, swaybar, and the bridge to XEmbed trays.
const QStringList kLabellessHosts{
    QStringLiteral("kded5"),       QStringLiteral("kded6"),           QStringLiteral("plasmashell"),
    QStringLiteral("xfce4-panel"), QStringLiteral("xapp-sn-watcher"), QStringLiteral("lxqt-panel"),
    QStringLiteral("waybar"),      QStringLiteral("swaybar"),         QStringLiteral("snixembed"),
};

// XFCE's panel runs each plugin in a process of its own, which it names "panel-<id>-<plugin>": its own tray
// plugin shows no labels, xfce4-sntray-plugin does.
const QRegularExpression kXfcePlugin(QStringLiteral("^panel-\\d+-(.+)$"));
const QString kXfceTray = QStringLiteral("systray");
const QString kXfceLabelledTray = QStringLiteral("sntray");

// Desktops whose status areas show no labels, for a watcher not known above.
const QStringList kLabellessDesktops{QStringLiteral("KDE"), QStringLiteral("LXQt"),
                                     QStringLiteral("X-Cinnamon"), QStringLiteral("Cinnamon")};

bool names(const QStringList &programs, const QString &program) {
    for (const QString &known : programs)
        if (known.left(kCommLength) == program)
            return true;
    return false;
}

} // namespace

QString StatusAreaHost::watcherProgram(const QDBusConnection &bus) {
    if (!bus.isConnected() || !bus.interface())
        return {};
    const QDBusReply<uint> pid = bus.interface()->servicePid(kWatcherService);
    if (!pid.isValid() || pid.value() == 0)
        return {};
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid.value()));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.readAll()).trimmed();
}

StatusAreaHost::Labels StatusAreaHost::labelsOf(const QString &watcherProgram) {
    if (watcherProgram.isEmpty())
        return Labels::Unknown;
    if (names(kLabelledHosts, watcherProgram))
        return Labels::Shown;
    if (names(kLabellessHosts, watcherProgram))
        return Labels::NotShown;
    // The plugin's name may be cut short with the rest.
    const QRegularExpressionMatch plugin = kXfcePlugin.match(watcherProgram);
    if (plugin.hasMatch() && kXfceTray.startsWith(plugin.captured(1)))
        return Labels::NotShown;
    if (plugin.hasMatch() && kXfceLabelledTray.startsWith(plugin.captured(1)))
        return Labels::Shown;
    return Labels::Unknown;
}

bool StatusAreaHost::showsLabels(const QString &watcherProgram, const QString &currentDesktop) {
    switch (labelsOf(watcherProgram)) {
    case Labels::Shown:
        return true;
    case Labels::NotShown:
        return false;
    case Labels::Unknown:
        break;
    }
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &desktop : desktops)
        if (kLabellessDesktops.contains(desktop, Qt::CaseInsensitive))
            return false;
    return true;
}

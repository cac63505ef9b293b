#pragma once

#include "platform/settings/FileStamp.h"
#include "platform/settings/FileWatch.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

class QDBusMessage;
class QFileSystemWatcher;

// The switches of the desktop's own clock: DisplaySeconds, AppendAMPM and ShowDay. They come from
// MenuBarClock.plist in the preferences folder when that file exists (a damaged one gives nothing), otherwise
// from the desktop's own clock settings where there are any: GNOME's org.gnome.desktop.interface
// clock-show-seconds, clock-show-weekday, and clock-format 12h for AppendAMPM.
//
// The desktop's settings are read in the process, through GIO's GSettings (the schema must be installed; a
// missing one gives nothing), once, and then again only when they change: dconf's Notify signal on the
// session bus or a change of dconf's database file says so. No other program is started. The file is looked
// at (one stat) only after its FileWatch has seen it change, so a read between changes costs no system call:
// cheap enough for every tick of the clock. With a QCoreApplication the sources are watched and every change
// of the switches is announced by changed() (the clock-settings change notification); without one nothing is
// watched and the desktop's settings are read once.
class ClockSwitches : public QObject {
    Q_OBJECT

public:
    // The switches, as MenuBarClock.plist names them.
    static constexpr char kDisplaySeconds[] = "DisplaySeconds";
    static constexpr char kAppendAMPM[] = "AppendAMPM";
    static constexpr char kShowDay[] = "ShowDay";

    // The program's one instance, on MenuBarClock.plist in the preferences folder and the installed schemas.
    static ClockSwitches &shared();
    static QString menuBarClockPath();
    // shared().switches(): the switches as a dictionary, or nothing when no source has them.
    static std::optional<QVariantMap> read();

    // The desktop's settings come from the schemas installed on the machine (XDG_DATA_DIRS,
    // GSETTINGS_SCHEMA_DIR) and the desktop's own store (dconf); or, given, from `schemaFolder` alone (a
    // folder of compiled schemas) and from `keyFile` (a GLib key file: [org/gnome/desktop/interface] with
    // lines such as clock-format='12h'), read anew at each reading.
    explicit ClockSwitches(QString menuBarClockFile, QString schemaFolder = QString(),
                           QString keyFile = QString(), QObject *parent = nullptr);
    ~ClockSwitches() override;

    std::optional<QVariantMap> switches();
    // How many times the desktop's settings were read; they are read again only after a change.
    int desktopReads() const { return m_desktopReads; }

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void dconfNotified(const QDBusMessage &message);

private:
    void watchIfPossible();
    QStringList updateWatchedPaths(); // the paths newly watched
    void folderChanged(const QString &path);
    void desktopMayHaveChanged();
    void announceIfChanged();
    void readFileIfChanged(const FileStamp &stamp);
    std::optional<QVariantMap> desktopSwitches();

    QString m_file;
    QString m_schemaFolder;
    QString m_keyFile;
    QString m_dconfFolder;
    int m_desktopReads = 0;

    std::unique_ptr<FileWatch> m_fileWatch;
    uint64_t m_fileWatchCount = 0; // the watch's count when the file was last looked at
    bool m_fileMayHaveChanged = false;
    std::optional<FileStamp> m_fileStamp;
    std::optional<QVariantMap> m_fileSwitches;
    bool m_desktopKnown = false;
    std::optional<QVariantMap> m_desktopSwitches;

    bool m_watching = false;
    QFileSystemWatcher *m_watcher = nullptr;
    std::optional<QVariantMap> m_announced;
};

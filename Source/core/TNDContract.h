#pragma once

// What the two programs and the command line agree on: the keys of the shared settings file, the names of
// the notifications they post to each other with the keys of their payloads, and the keys of a timer record.
// Every one of these texts is written here and nowhere else in the sources; a program that posts or reads one
// names the constant. The platform classes own the keys they read themselves (InternationalSettings' formats,
// ClockSwitches' switches); TNDSettings lists every key of the settings file with its
// type, range and default.
namespace TND {

// Keys of the shared settings file, Tindral.plist.
inline constexpr char kShowTindralMenuKey[] = "showTindralMenu"; // 1 (or true) while the companion runs
inline constexpr char kUpdateTimerIntervalKey[] = "updateTimerInterval"; // seconds: 1, 3, 5 or 15
inline constexpr char kUpdateTimerIndexKey[] = "updateTimerIndex"; // [0, 3], the refresh pull-down's entry
inline constexpr char kICSecondsOffsetKey[] = "icSecondsOffset";   // IC seconds added to the clock
inline constexpr char kTimerArrayKey[] = "timerArray";             // list of timer records
inline constexpr char kLastVersionKey[] = "lastVersion";           // the update check's last answer
inline constexpr char kLastDateKey[] = "lastDate";                 // the update check's last moment
inline constexpr char kUpdateServerKey[] = "updateServer";         // base address of the update server
inline constexpr char kTimerEndsKey[] = "timerEnds";               // each timer's end, OOC seconds
inline constexpr char kTimerEndNoticesKey[] = "timerEndNotifications"; // missing or 1: say when a timer ends
// The sounds at a timer's end (and each round's) and at an alert: 0 (or missing) the theme's sound, 1 the
// sound file named beside it, 2 none.
inline constexpr char kTimerSoundKey[] = "timerSound";
inline constexpr char kTimerSoundFileKey[] = "timerSoundFile";
inline constexpr char kAlertSoundKey[] = "alertSound";
inline constexpr char kAlertSoundFileKey[] = "alertSoundFile";
inline constexpr int kSoundOfTheTheme = 0;
inline constexpr int kSoundFile = 1;
inline constexpr int kNoSound = 2;
// The sounds of the freedesktop sound theme that play for each.
inline constexpr char kTimerThemeSound[] = "alarm-clock-elapsed";
inline constexpr char kAlertThemeSound[] = "message";
// 1: a timer's end rings until the user stops it (for two minutes at most); missing or 0: once.
inline constexpr char kTimerKeepsRingingKey[] = "timerKeepsRinging";
// Whether the notices go out as critical, which desktops show over a full-screen window and keep until they
// are dismissed: a timer's end (missing or 1: yes), an alert (missing or 0: no).
inline constexpr char kTimerEndCriticalKey[] = "timerEndCritical";
inline constexpr char kAlertCriticalKey[] = "alertCritical";
inline constexpr char kAlertArrayKey[] = "alertArray"; // list of alerts at in-game events
// Each timer's pause, repeat and round, beside its record (see TNDTimerStore).
inline constexpr char kTimerStatesKey[] = "timerStates";
// What each alert told last, beside alertArray (see TNDAlertStore).
inline constexpr char kAlertsToldKey[] = "alertsTold";
// The main window's toolbar: its items and whether they are small (see ToolbarLayout).
inline constexpr char kToolbarItemsKey[] = "toolbarItems";

// The companion's title drawn into its status icon: missing or 0 where the panel shows no text label
// (automatic), 1 always, 2 never.
inline constexpr char kTitleInIconKey[] = "titleInIcon";
inline constexpr int kTitleInIconAutomatic = 0;
inline constexpr int kTitleInIconAlways = 1;
inline constexpr int kTitleInIconNever = 2;
// 1: each timer window shows its timer's title above the time; missing or 0: the time alone.
inline constexpr char kTimerWindowTitlesKey[] = "timerWindowTitles";
// The language the programs speak: "en", "de" or "fr"; missing or empty: the desktop's. Read at a start.
inline constexpr char kLanguageKey[] = "language";

// Notifications between the programs, on the session bus.
inline constexpr char kUpdateICSecondsOffsetNote[] = "TNDUpdateICSecondsOffset";
inline constexpr char kUpdateTimerIntervalNote[] = "TNDUpdateTimerInterval"; // also inside the main program
inline constexpr char kGoAwayNote[] = "TNDGoAway";
inline constexpr char kTurnedOnNote[] = "TNDTurnedOn";
inline constexpr char kWentAwayNote[] = "TNDWentAway";
inline constexpr char kAddTimerNote[] = "TNDAddTimer"; // the user info is the timer record itself
inline constexpr char kChangeTimerNote[] = "TNDChangeTimer";
inline constexpr char kRemoveTimerNote[] = "TNDRemoveTimer";
inline constexpr char kDoneTimerNote[] = "TNDDoneTimer";
// A timer's state changed in the store: paused, resumed, started again from its whole duration, or snoozed
// after its end. The user info is {"rowIndex": the timer's position}; the store holds the state itself. A
// program that does not know these names hears nothing of them, and its list keeps its positions.
inline constexpr char kPauseTimerNote[] = "TNDPauseTimer";
inline constexpr char kResumeTimerNote[] = "TNDResumeTimer";
inline constexpr char kRestartTimerNote[] = "TNDRestartTimer";
inline constexpr char kSnoozeTimerNote[] = "TNDSnoozeTimer";
inline constexpr char kAlertsChangedNote[] = "TNDAlertsChanged";
// The companion asks a running main application to show its Timers/Alerts pane (a click on the desktop
// notification of a timer's end); a main application started for it gets the argument below instead.
inline constexpr char kShowTimersNote[] = "TNDShowTimers";
inline constexpr char kShowTimersArgument[] = "--timers";
// Tindral's argument for the notice of one timer's end, followed by the timer's row: the Timers page with
// that timer selected. TNDShowTimers carries the row as "rowIndex".
inline constexpr char kShowTimerArgument[] = "--timer";
// The page of that pane to show, for a click on an alert's notification: the user info's "page" names it
// ("timers" or "alerts"; a main application that finds no page leaves the pane on the page it was on), and a
// main application started for an alert gets the argument "--alerts".
inline constexpr char kShowTimersPageKey[] = "page";
inline constexpr char kTimersPage[] = "timers";
inline constexpr char kAlertsPage[] = "alerts";
inline constexpr char kShowAlertsArgument[] = "--alerts";

// A notification inside the companion only: a timer window's countdown has ended; its object is the timer.
inline constexpr char kTimerWindowDoneNote[] = "doneTimer";

// Keys of the notifications' user info.
inline constexpr char kICSecondsOffsetInfoKey[] = "icSecondsOffset"; // of "TNDUpdateICSecondsOffset"
inline constexpr char kUpdateIntervalInfoKey[] = "updateInterval";   // of "TNDUpdateTimerInterval"
inline constexpr char kTimerInfoKey[] = "timerInfo";                 // of "TNDChangeTimer"
inline constexpr char kRowIndexKey[] = "rowIndex"; // of the timer notifications, and of a timer record

// Keys of a timer record (see TNDTimerRecord), "rowIndex" above included.
inline constexpr char kTitleKey[] = "title";
inline constexpr char kTimeKey[] = "time";
inline constexpr char kDoneKey[] = "done";
inline constexpr char kWindowColorKey[] = "windowColor";
inline constexpr char kTransparencyKey[] = "transparency";
inline constexpr char kTotalSecondsKey[] = "totalSeconds";
inline constexpr char kIcKey[] = "ic";

// Keys of a timer's state (see TNDTimerStore), an entry of the settings file's timerStates: "timer", a copy
// of the record the state belongs to; "paused", a real: the real seconds left at the pause, only while
// paused; "repeat", a boolean: at its end the timer starts again at once; "round", an integer from 1: the
// round under way.
inline constexpr char kStateTimerKey[] = "timer";
inline constexpr char kStatePausedKey[] = "paused";
inline constexpr char kStateRepeatKey[] = "repeat";
inline constexpr char kStateRoundKey[] = "round";

// Keys of an alert record (see TNDAlertRecord), an entry of the settings file's alertArray.
inline constexpr char kAlertEventKey[] = "event";     // string: the event's name, as the command line has it
inline constexpr char kAlertLeadKey[] = "lead";       // integer: real minutes before the event, [0, 1440]
inline constexpr char kAlertRepeatsKey[] = "repeats"; // boolean: every time (true) or once (false)
inline constexpr char kAlertEnabledKey[] = "enabled"; // boolean: false keeps it quiet
inline constexpr char kAlertNoteKey[] = "note";       // string, may be empty or missing

// Keys of an entry of alertsTold (see TNDAlertStore): "alert", a copy of the alertArray entry it belongs to,
// as the file holds it; "told", a real: the moment of the event of the last occurrence that alert told, OOC
// seconds.
inline constexpr char kToldAlertKey[] = "alert";
inline constexpr char kToldMomentKey[] = "told";

// The most alerts the editor keeps.
inline constexpr int kMaxAlerts = 100;

// The most countdown timers the companion runs at once; the editor holds its list to the same number.
inline constexpr int kMaxTimers = 100;

} // namespace TND

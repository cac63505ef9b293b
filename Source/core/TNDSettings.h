#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <span>

class UserDefaults;

// Every key of the shared settings file, once, with its type, range and default, and what a value of the
// wrong type or out of the range gets. Every program reads a setting through its row: the companion, the
// main application, the command line, and the handlers of a notification that carries a setting, so that the
// same value gets the same answer everywhere.
//
// One rule for every number: an integer of any width is read as it is, a finite real by its whole part toward
// zero, and a text by the whole decimal number it holds (" 5 "); a boolean is a number only to a switch, and
// anything else is of the wrong type. A missing value is the default. A wrong type is the default with a
// problem; a number out of the range is held at the end it passed (HoldAtEnd) or is the default (Default),
// with a problem too.
namespace TNDSettings {

enum class Key {
    ShowTindralMenu,
    UpdateTimerInterval,
    UpdateTimerIndex,
    ICSecondsOffset,
    TimerEndNotifications,
    TimerSound,
    TimerSoundFile,
    TimerKeepsRinging,
    TimerEndCritical,
    AlertSound,
    AlertSoundFile,
    AlertCritical,
    TitleInIcon,
    TimerWindowTitles,
    Language,
    TimerArray,
    TimerEnds,
    TimerStates,
    AlertArray,
    ToolbarItems,
    TimeFormat,
    ShortDateFormat,
    DateFormat,
    AMPMDesignation,
    LastVersion,
    LastDate,
    UpdateServer,
};

enum class Type {
    Integer,    // a whole number in [low, high]
    Switch,     // 0 or 1 in [low, high] (or the few values of a choice), a boolean taken as 0 or 1
    Text,       // a string
    TextList,   // a list of strings
    List,       // a list; its entries are their owner's to check
    Dictionary, // a dictionary; its keys are their owner's to check
    Date,       // a moment
};

enum class OutOfRange { HoldAtEnd, Default };

struct Row {
    Key key;
    const char *name;
    Type type;
    int64_t low = 0; // Integer and Switch: the range
    int64_t high = 0;
    int64_t defaultNumber = 0; // Integer and Switch
    OutOfRange outOfRange = OutOfRange::Default;
    bool zeroIsDefault =
        false;               // 0 is how the programs have always written "not chosen": the default, quietly
    const char *unit = "";   // of a number, for the texts: "seconds"
    const char *defaultText; // the default as the list and the manual page give it
};

// Every row, in the order of the manual page, which says what each key means.
std::span<const Row> rows();
const Row &row(Key key);
// The row of a key of the settings file, or nothing when the key is not one Tindral knows.
const Row *find(const QString &name);
QString name(Key key);

// The type as the list and the messages give it: "integer", "switch", "string", "list of strings" ...
QString typeText(const Row &row);
// "1 to 86400", "0 or 1", "0, 1 or 2"; empty for a type without a range.
QString rangeText(const Row &row);

enum class Outcome {
    Read,    // the stored value, as it is
    Missing, // no value (or 0 where 0 means the default): the default, quietly
    Held,    // a number out of the range, held at the end it passed; `problem` says so
    Refused, // a value of the wrong type, or out of the range: the default; `problem` says so
};

struct Reading {
    QVariant value; // in force: an Integer or Switch as qint64; other types as stored; the default when
                    // there is one (none for Text, Date and the formats, whose owners derive theirs)
    Outcome outcome = Outcome::Missing;
    QString problem; // "is a boolean, not an integer from 1 to 86400", without the key
    bool isDefault() const { return outcome == Outcome::Missing || outcome == Outcome::Refused; }
    int64_t number() const { return value.toLongLong(); }
};

// The table's one reader: `value` as the row of `key` takes it.
Reading read(Key key, const QVariant &value);
// The setting as the shared settings file holds it; a problem is told once on standard error, naming the key.
Reading inForce(Key key, UserDefaults &defaults);
Reading inForce(Key key);

// The typed readers of the numbers, from the settings file.
int updateTimerInterval();    // seconds, [1, 86400]
int updateTimerIndex();       // [0, 3]; 0 for an index out of the range
int32_t icSecondsOffset();    // IC seconds
bool showTindralMenu();       // whether the companion is to run
bool timerEndNotifications(); // whether a timer's end is told; missing means yes
int timerSound();             // TND::kSoundOfTheTheme, kSoundFile or kNoSound
QString timerSoundFile();     // the file for kSoundFile; empty when none is stored
bool timerKeepsRinging();     // a timer's end rings until stopped; missing means no
bool timerEndCritical();      // a timer's end is a critical notice; missing means yes
int alertSound();
QString alertSoundFile();
bool alertCritical();     // an alert is a critical notice; missing means no
int titleInIcon();        // 0 the desktop decides, 1 always, 2 never
bool timerWindowTitles(); // the timer windows show their titles; missing means no
// The language chosen: "en", "de" or "fr"; empty for the desktop's, and for a language Tindral does not
// speak (which is said once on standard error).
QString language();

// What `settings set` may store under `key`: the value as the row takes it without loss, the integer a
// number's text holds stored as an integer. Nothing, with the problem, for a value the row would not read as
// it is: "takes an integer from 1 to 86400 (seconds), not \"fast\"".
std::optional<QVariant> valueToStore(Key key, const QVariant &value, QString *problem);

// A notification that carries a setting: its name, the key of its user info that holds the value, and the
// setting's row, which reads the value in every program that hears it.
struct Carried {
    const char *note;
    const char *infoKey;
    Key key;
};
std::span<const Carried> carriedSettings();
const Carried *carriedBy(const QString &note);

// The value a notification carries, read by its setting's row. A user info without the value, with a value of
// the wrong type, or with one out of the range where the row answers with its default, changes nothing: the
// value is then nothing. `problem` is one line naming the notification and what was done, or empty.
struct Sent {
    std::optional<int64_t> value;
    QString problem;
    QString what; // the problem alone, naming the key: "\"updateInterval\" is -3, below 1"
};
Sent readSent(const Carried &carried, const QVariantMap &userInfo);
Sent readSent(Key key, const QVariantMap &userInfo);
// readSent's value, its problem told on standard error: the handlers' one way to take a sent setting.
std::optional<int64_t> takeSent(Key key, const QVariantMap &userInfo);

} // namespace TNDSettings

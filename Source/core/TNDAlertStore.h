#pragma once

#include "core/TNDAlertRecord.h"
#include "platform/settings/UserDefaults.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The alerts at in-game events as the settings file keeps them (alertArray), for the Alerts page, the
// companion and tindral-clock alert alike.
//
// A missing key is an empty list; any other non-list reads as one unreadable entry, kept by an edit. Entries
// past TND::kMaxAlerts are kept but never told. An entry seen at `index` is found at `index` while it is still
// the one seen (compared as the file writes it, so 1 and true stay apart), else as the one equal entry
// elsewhere. apply() makes its edits to the list as the file holds it then, in one locked write
// (UserDefaults::writeBack); announcing the change is the caller's.
//
// What each alert told is kept beside the list (alertsTold: {"alert": the entry as stored, "told": the event's
// OOC moment}), so that no restart or clock step tells an occurrence twice; the entries themselves never change
// when told, so every editor still finds them. A record follows the entry equal to it and goes with it, and
// each write of the list writes the records anew from it.
class TNDAlertStore {
public:
    // One entry of the list.
    struct Entry {
        QVariant stored;                      // as the file holds it
        std::optional<TNDAlertRecord> record; // nothing when it cannot be read
        QString problem;                      // why it cannot be read, or why it is not told
        bool pastLimit = false;               // after the first TND::kMaxAlerts: kept, never told

        // Whether the companion waits for its moments: an alert that reads, is on and within the limit.
        bool isTold() const { return record && record->enabled() && !pastLimit; }
        // What a list shows in its place: the event's title, or "Unreadable entry".
        QString title() const;
    };

    // What the alerts have told, as read from alertsTold.
    struct Told {
        // The event's moment of the last occurrence told (OOC seconds), by the entry as the file writes it.
        QHash<QByteArray, double> moments;
        // One line for the log when some or all of the key cannot be read (that part reads as nothing);
        // empty otherwise.
        QString problem;

        // The last occurrence the entry `stored` told; nothing when it has told none.
        std::optional<double> of(const QVariant &stored) const;
    };

    struct List {
        QList<Entry> entries;
        // What the entries have told (load() and apply() fill it in; read() leaves it empty).
        Told told;
        // When the key holds something that is not a list: what it holds ("a string"); it is entries[0] then.
        QString notAList;

        QVariantList stored() const;
        qsizetype pastLimitCount() const;
    };

    struct Edit {
        // Told: the entry found has told the occurrence whose event came at `told`; the list stays as it is.
        enum class Kind { Add, Change, Remove, TurnOff, Told };
        Kind kind = Kind::Add;
        // The place the entry was seen at (Change, Remove, TurnOff, Told).
        qsizetype index = -1;
        // The entry as it was seen; nothing: whatever entry stands at `index` now.
        std::optional<QVariant> seen;
        // Add: the new alert. Change: the alert written over the entry found, which keeps its other keys.
        std::optional<TNDAlertRecord> alert;
        // Told: the event's moment of the occurrence told, OOC seconds.
        double told = 0;
    };

    // Why an edit was refused.
    enum class Refusal {
        Full,    // an Add to a list of TND::kMaxAlerts entries or more
        NoEntry, // no entry at the place named (an edit with nothing seen)
        Gone,    // the entry seen is neither at its place nor anywhere else
        NotAlone // another entry stands at its place, and several elsewhere are equal to it
    };

    struct Result {
        // Whether the settings file was written; when not, `problem` says why (or it was Skipped).
        UserDefaults::WriteOutcome outcome = UserDefaults::WriteOutcome::Failed;
        bool changed = false;        // whether any edit took effect on the list
        bool toldKept = false;       // whether a Told edit took effect (apply() alone keeps it)
        std::optional<qsizetype> at; // where the last edit of the list that took effect stands in `list`
        struct Refused {
            Edit::Kind kind;
            Refusal why;
            qsizetype alike = 0; // NotAlone: how many entries are equal to the one seen
        };
        std::optional<Refused> refused; // the last edit refused
        List list;                      // the list the file holds now (when written)
    };

    explicit TNDAlertStore(UserDefaults &defaults = UserDefaults::standardUserDefaults());

    // The list the settings file holds now.
    List load() const;
    // Reads the value of alertArray.
    static List read(const QVariant &alertArray);
    // Reads the value of alertsTold.
    static Told readTold(const QVariant &alertsTold);
    // Where the entry seen at `index` stands in `list` now; nothing when it is not found. With nothing seen,
    // `index` when it lies within the list. `alike`, when given, gets the number of entries elsewhere equal
    // to the one seen.
    static std::optional<qsizetype> find(const QVariantList &list, qsizetype index,
                                         const std::optional<QVariant> &seen, qsizetype *alike = nullptr);
    // Two entries compared as the file writes them.
    static bool sameEntry(const QVariant &a, const QVariant &b);

    // Makes `edits`, in order, to the list the file holds now, in one locked write of the file. An edit
    // refused leaves the list as it was and the edits after it still apply.
    Result apply(const QList<Edit> &edits, UserDefaults::WriteMode mode) const;
    // The same edits made to `list` alone (what is not a list is its one entry first); the result's outcome
    // and list are not filled in. A Told edit finds its entry as the others do, and keeps nothing.
    static Result applyTo(QVariantList &list, const QList<Edit> &edits);
    // The list apply() edits from the value of alertArray: what is not a list is its one entry.
    static QVariantList editableList(const QVariant &alertArray);

private:
    static Result applyTo(QVariantList &list, QHash<QByteArray, double> &told, const QList<Edit> &edits);

    UserDefaults &m_defaults;
};

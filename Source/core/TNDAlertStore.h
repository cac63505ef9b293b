#pragma once

#include "core/TNDAlertRecord.h"
#include "platform/UserDefaults.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The alerts at in-game events as the settings file keeps them, under alertArray: how the list reads, how an
// entry someone saw is found again, and every change to the list. The main application's Alerts page, the
// companion and tindral-clock alert all go through it, so that the three read and find entries alike.
//
// Reading. A missing key is an empty list. Anything else that is not a list is still the user's: it reads as
// one entry that cannot be read, so that an edit keeps it (as the list's first entry). Each entry is read by
// TNDAlertRecord::fromMap; one that cannot be read keeps its stored value and its problem. Only the first
// TND::kMaxAlerts entries are ever told; those after them (a file written by hand) are read and kept, but
// marked as past the limit.
//
// Finding. An entry seen at `index` is found in the list as the file holds it now: at `index` while the entry
// there is still the one seen, compared as the file writes it (so that 1 and true, or an integer and a real,
// stay apart), else the one entry equal to it elsewhere. None, or several: it is not found.
//
// Changing. apply() reads the file's list, makes each edit to it in turn and writes the result back, all in
// one locked step (UserDefaults::writeBack), so that an edit goes to the list as it is then, never to the one
// its caller read, and no program's change is lost. An Add that would make the list hold more than
// TND::kMaxAlerts entries is refused; so is an edit of an entry that is not found. Announcing a change
// (TNDAlertsChanged) is the caller's.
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

    struct List {
        QList<Entry> entries;
        // When the key holds something that is not a list: what it holds ("a string"); it is entries[0] then.
        QString notAList;

        QVariantList stored() const;
        qsizetype pastLimitCount() const;
    };

    struct Edit {
        enum class Kind { Add, Change, Remove, TurnOff };
        Kind kind = Kind::Add;
        // The place the entry was seen at (Change, Remove, TurnOff).
        qsizetype index = -1;
        // The entry as it was seen; nothing: whatever entry stands at `index` now.
        std::optional<QVariant> seen;
        // Add: the new alert. Change: the alert written over the entry found, which keeps its other keys.
        std::optional<TNDAlertRecord> alert;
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
        bool changed = false;        // whether any edit took effect
        std::optional<qsizetype> at; // where the last edit that took effect stands in `list`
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
    // and list are not filled in.
    static Result applyTo(QVariantList &list, const QList<Edit> &edits);
    // The list apply() edits from the value of alertArray: what is not a list is its one entry.
    static QVariantList editableList(const QVariant &alertArray);

private:
    UserDefaults &m_defaults;
};

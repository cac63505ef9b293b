#pragma once

#include "core/KestmoorEvents.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// One alert at an in-game event: an entry of the settings file's alertArray, written by the main
// application's alert editor and read by the companion, which fires it and turns a "once" alert off. A
// dictionary of five keys (TNDContract.h's TND::kAlertEventKey and the rest):
//
//   event    string   the event's name as KestmoorEvents::parse reads it: "sunrise", "ic-time=19:00", ...
//   lead     integer  real minutes before the event, 0 to 1440
//   repeats  boolean  true: every time the event comes; false: once, then the alert turns itself off
//   enabled  boolean  false: kept, but quiet
//   note     string   the player's own words for the notification; may be missing (read as "")
class TNDAlertRecord {
public:
    static constexpr int32_t kMaxLeadMinutes = 1440;
    // The lead of a new alert, unless its maker gives one.
    static constexpr int32_t kDefaultLeadMinutes = 15;
    // The longest note, in UTF-16 units as Qt's line edits count them: a notification's worth of words, and
    // few enough that a full list of alerts stays a small file.
    static constexpr qsizetype kMaxNoteLength = 1000;

    TNDAlertRecord() = default;
    TNDAlertRecord(KestmoorEvents::Event event, int32_t leadMinutes, bool repeats, bool enabled,
                   QString note);

    struct Reading;
    // Checks every key for presence, kind and range (the note's length too); nothing is guessed.
    static Reading fromMap(const QVariantMap &map);
    // Why a note cannot be an alert's (it is longer than kMaxNoteLength); nothing when it can.
    static std::optional<QString> noteProblem(const QString &note);
    QVariantMap toMap() const;

    // The moment the alert should fire for the first occurrence whose alert moment (the event less the lead)
    // lies strictly after `after`, with the event's own moment.
    struct Due {
        double alertMoment = 0; // OOC seconds
        double eventMoment = 0; // OOC seconds
    };
    Due nextDue(double after, KestmoorCalendar::Corrections corrections) const;

    KestmoorEvents::Event event() const { return m_event; }
    int32_t leadMinutes() const { return m_leadMinutes; }
    bool repeats() const { return m_repeats; }
    bool enabled() const { return m_enabled; }
    QString note() const { return m_note; }
    QString eventName() const;  // "ic-time=19:00"
    QString eventTitle() const; // "IC time 19:00", in the user's language
    static QString eventTitle(const KestmoorEvents::Event &event);
    // What the lists show of it: "15 min"; "Once" or "Every time"; "On" or "Off".
    QString leadText() const;
    QString repeatsText() const;
    QString enabledText() const;

    void setEnabled(bool enabled) { m_enabled = enabled; }

    bool operator==(const TNDAlertRecord &) const = default;

private:
    KestmoorEvents::Event m_event;
    int32_t m_leadMinutes = 0;
    bool m_repeats = true;
    bool m_enabled = true;
    QString m_note;
};

struct TNDAlertRecord::Reading {
    std::optional<TNDAlertRecord> record; // nothing when a key is missing, of the wrong kind or out of range
    QString problem;                      // the first bad key and why, when there is no record
};

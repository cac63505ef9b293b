#pragma once

#include "core/TNDTimerRecord.h"

#include <QString>
#include <QVariant>

#include <optional>

// Reads a timer record that came from elsewhere (the settings file, a notification, the command line) for a
// program that is about to keep or show it: every key present and of its kind (TNDTimerRecord::fromMap), and
// a windowColor whose bytes hold a colour that reads back (ColorData). A record that passes gives its colour
// with ColorArchive::unarchivedColor in the programs that draw it; the check itself needs no Qt Gui.
class TNDTimerRecordCheck {
public:
    struct Result;
    static Result read(const QVariantMap &map);
    // As read(), for an entry of a list that may be anything: what is not a dictionary is refused too.
    static Result readEntry(const QVariant &entry);
};

struct TNDTimerRecordCheck::Result {
    std::optional<TNDTimerRecord> record; // nothing when the record is refused
    QString problem;                      // why the record is refused
    QString softProblem;                  // what is wrong with a record read all the same
};

/*
 * Reads the settings' alertArray into entries that each keep the stored value and what is wrong
 * with it, reads alertsTold into the moments the alerts last told, and applies edits under the
 * settings file's lock. Entries are matched by the XML PropertyList writes of them, and the same
 * XML keys each telling, so an entry whose content changes no longer matches its telling and
 * writeTold drops it. apply reads the current list, runs applyTo on it, writes alertArray back
 * only when it changed, rewrites alertsTold for the entries still present, and reads both keys
 * again into result.list. Entries beyond TND::kMaxAlerts are kept and listed but marked pastLimit.
 */
#include "core/TNDAlertStore.h"

#include "core/KestmoorCalendar.h"
#include "core/TNDContract.h"
#include "platform/settings/PropertyList.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The problem texts, unlike the unreadable entry's title, are not marked for translation.
constexpr char kNotAList[] = "the settings file's \"%1\" is %2, not a list of alerts";
constexpr char kNotAnAlert[] = "it is %1, not an alert";
//: the title of an alert whose entry in the settings file cannot be read
constexpr char kUnreadableTitle[] = QT_TRANSLATE_NOOP("TNDAlertStore", "Unreadable entry");
constexpr char kPastLimit[] =
    "it comes after the first %1 alerts, the most the menu bar companion keeps, so it is never told";

// One line for every reading of alertsTold that finds something it cannot use, however much that is.
constexpr char kToldNotAList[] = "The settings file's \"%1\" is %2, not a list of what the alerts told; "
                                 "it is read as nothing, and written anew at the next telling";
constexpr char kToldUnreadable[] = "The settings file's \"%1\" entry %2 cannot be read: %3; it is read as "
                                   "nothing, and goes at the next telling";
// %2 is the index from 0 of the first unreadable entry, %3 the count of the others, %4 the first
// one's reason.
constexpr char kToldUnreadableMore[] = "The settings file's \"%1\" entry %2 and %3 more cannot be read (the "
                                       "first: %4); they are read as nothing, and go at the next telling";
// Completions of the per-entry reason, filled in by toldRecord.
constexpr char kToldNoKey[] = "it has no \"%1\"";
constexpr char kToldWrongKind[] = "its \"%1\" is %2, not %3";
constexpr char kToldNotFinite[] = "its \"%1\" is not a finite number of seconds";
constexpr char kToldOutOfRange[] = "its \"%1\" lies beyond the years the clock counts";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

// The key under which an entry's telling is found: the entry as the file writes it.
QByteArray toldKey(const QVariant &stored) {
    // Entries with equal content share one key, so their tellings cannot be told apart; writeTold
    // writes such a key once.
    return PropertyList::toXml(stored);
}

// What one entry of alertsTold holds: the alert's key and the moment told; nothing, with why, when it cannot
// be read.
std::optional<std::pair<QByteArray, double>> toldRecord(const QVariant &value, QString &problem) {
    const QString alertKey = text(TND::kToldAlertKey);
    const QString momentKey = text(TND::kToldMomentKey);
    // The checks run in order and only the first failure sets the problem; the caller passes an
    // empty one.
    if (value.typeId() != QMetaType::QVariantMap) {
        problem = QStringLiteral("it is %1, not a dictionary").arg(PropertyList::kindOf(value));
        return std::nullopt;
    }
    const QVariantMap map = value.toMap();
    const QVariant alert = map.value(alertKey);
    const QVariant moment = map.value(momentKey);
    if (!alert.isValid())
        problem = text(kToldNoKey).arg(alertKey);
    else if (alert.typeId() != QMetaType::QVariantMap)
        problem = text(kToldWrongKind).arg(alertKey, PropertyList::kindOf(alert), QStringLiteral("an alert"));
    else if (!moment.isValid())
        problem = text(kToldNoKey).arg(momentKey);
    else if (moment.typeId() != QMetaType::Double && moment.typeId() != QMetaType::LongLong &&
             moment.typeId() != QMetaType::Int)
        problem =
            text(kToldWrongKind).arg(momentKey, PropertyList::kindOf(moment), QStringLiteral("a moment"));
    else if (!std::isfinite(moment.toDouble()))
        problem = text(kToldNotFinite).arg(momentKey);
    else if (!KestmoorCalendar::yearFits(KestmoorCalendar::icTime(moment.toDouble(), {})))
        problem = text(kToldOutOfRange).arg(momentKey);
    if (!problem.isEmpty())
        return std::nullopt;
    return std::make_pair(toldKey(alert), moment.toDouble());
}

// alertsTold written anew for `list`: the record of each entry that has told, once, in the list's order.
void writeTold(QVariantMap &settings, const QVariantList &list, const QHash<QByteArray, double> &told) {
    // Walks the list in order, so records follow the entries' order; tellings of entries no longer
    // in the list are dropped, and each key is written at most once.
    QVariantList records;
    QSet<QByteArray> written;
    for (const QVariant &entry : list) {
        const QByteArray key = toldKey(entry);
        const auto moment = told.constFind(key);
        if (moment == told.cend() || written.contains(key))
            continue;
        written.insert(key);
        records.append(QVariantMap{{text(TND::kToldAlertKey), entry}, {text(TND::kToldMomentKey), *moment}});
    }
    // With no record left the key is removed rather than written as an empty list.
    if (records.isEmpty())
        settings.remove(text(TND::kAlertsToldKey));
    else
        settings.insert(text(TND::kAlertsToldKey), records);
}

TNDAlertStore::Entry entryFrom(const QVariant &stored) {
    TNDAlertStore::Entry entry;
    // The value is kept as stored so it can be written back unchanged and matched to its telling.
    entry.stored = stored;
    if (stored.typeId() != QMetaType::QVariantMap) {
        entry.problem = text(kNotAnAlert).arg(PropertyList::kindOf(stored));
        return entry;
    }
    TNDAlertRecord::Reading reading = TNDAlertRecord::fromMap(stored.toMap());
    entry.record = std::move(reading.record);
    entry.problem = std::move(reading.problem);
    return entry;
}

} // namespace

QString TNDAlertStore::Entry::title() const {
    return record ? record->eventTitle() : QCoreApplication::translate("TNDAlertStore", kUnreadableTitle);
}

// The stored values in order; when alertArray was not a list, this is the single value read kept.
QVariantList TNDAlertStore::List::stored() const {
    QVariantList list;
    list.reserve(entries.size());
    for (const Entry &entry : entries)
        list.append(entry.stored);
    return list;
}

qsizetype TNDAlertStore::List::pastLimitCount() const {
    // With kMaxAlerts + 3 entries this gives 3; with fewer than kMaxAlerts it gives 0, never a
    // negative count.
    return std::max<qsizetype>(entries.size() - TND::kMaxAlerts, 0);
}

TNDAlertStore::TNDAlertStore(UserDefaults &defaults)
    : m_defaults(defaults) {}

std::optional<double> TNDAlertStore::Told::of(const QVariant &stored) const {
    // With nothing told, the entry is not serialized to XML at all.
    if (moments.isEmpty())
        return std::nullopt;
    const auto moment = moments.constFind(toldKey(stored));
    return moment == moments.cend() ? std::nullopt : std::optional<double>(*moment);
}

TNDAlertStore::List TNDAlertStore::load() const {
    List list = read(m_defaults.objectForKey(text(TND::kAlertArrayKey)));
    list.told = readTold(m_defaults.objectForKey(text(TND::kAlertsToldKey)));
    return list;
}

TNDAlertStore::Told TNDAlertStore::readTold(const QVariant &alertsTold) {
    Told told;
    // A missing key is no problem: nothing has told yet.
    if (!alertsTold.isValid())
        return told;
    const QString key = text(TND::kAlertsToldKey);
    if (alertsTold.typeId() != QMetaType::QVariantList) {
        told.problem = text(kToldNotAList).arg(key, PropertyList::kindOf(alertsTold));
        return told;
    }
    const QVariantList records = alertsTold.toList();
    qsizetype unreadable = 0;
    qsizetype first = 0;
    QString firstProblem;
    for (qsizetype i = 0; i < records.size(); ++i) {
        QString problem;
        const std::optional<std::pair<QByteArray, double>> record = toldRecord(records[i], problem);
        if (record) {
            // A later record with the same key replaces an earlier one.
            told.moments.insert(record->first, record->second);
            continue;
        }
        // True only at the first unreadable record, whose index and reason the problem reports;
        // records 2 and 5 unreadable give "entry 2 and 1 more".
        if (unreadable++ == 0) {
            first = i;
            firstProblem = problem;
        }
    }
    if (unreadable == 1)
        told.problem = text(kToldUnreadable).arg(key).arg(first).arg(firstProblem);
    else if (unreadable > 1)
        told.problem = text(kToldUnreadableMore).arg(key).arg(first).arg(unreadable - 1).arg(firstProblem);
    return told;
}

TNDAlertStore::List TNDAlertStore::read(const QVariant &alertArray) {
    List list;
    if (!alertArray.isValid())
        return list;
    // A value that is not a list becomes one entry holding it, with notAList naming its kind, so
    // the value can still be shown and edited.
    if (alertArray.typeId() != QMetaType::QVariantList) {
        list.notAList = PropertyList::kindOf(alertArray);
        Entry entry;
        entry.stored = alertArray;
        entry.problem = text(kNotAList).arg(text(TND::kAlertArrayKey), list.notAList);
        list.entries.append(entry);
        return list;
    }
    const QVariantList stored = alertArray.toList();
    list.entries.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        Entry entry = entryFrom(stored[i]);
        // Every entry past the limit is marked; only a readable one has its problem replaced,
        // while an unreadable one keeps the reason it cannot be read.
        if (i >= TND::kMaxAlerts) {
            entry.pastLimit = true;
            if (entry.record)
                entry.problem = text(kPastLimit).arg(TND::kMaxAlerts);
        }
        list.entries.append(std::move(entry));
    }
    return list;
}

QVariantList TNDAlertStore::editableList(const QVariant &alertArray) {
    if (alertArray.typeId() == QMetaType::QVariantList)
        return alertArray.toList();
    // A single value becomes a one-item list, so edits can act on it and writing back makes
    // alertArray a list; a missing key gives an empty list.
    return alertArray.isValid() ? QVariantList{alertArray} : QVariantList();
}

bool TNDAlertStore::sameEntry(const QVariant &a, const QVariant &b) {
    return PropertyList::toXml(a) == PropertyList::toXml(b);
}

// Without `seen`, the index alone decides. With it, the entry at the index is taken when it
// matches; otherwise the whole list is searched and accepted only when exactly one entry matches.
// An entry moved from 2 to 4 by another writer is found at 4; two identical copies give nothing
// with alike 2. alike stays 0 when the index matched.
std::optional<qsizetype> TNDAlertStore::find(const QVariantList &list, qsizetype index,
                                             const std::optional<QVariant> &seen, qsizetype *alike) {
    if (alike)
        *alike = 0;
    const bool within = index >= 0 && index < list.size();
    if (!seen)
        return within ? std::optional<qsizetype>(index) : std::nullopt;
    if (within && sameEntry(list[index], *seen))
        return index;
    std::optional<qsizetype> found;
    qsizetype count = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (sameEntry(list[i], *seen)) {
            found = i;
            ++count;
        }
    }
    if (alike)
        *alike = count;
    return count == 1 ? found : std::nullopt;
}

TNDAlertStore::Result TNDAlertStore::applyTo(QVariantList &list, const QList<Edit> &edits) {
    // The tellings go to a scratch table that is discarded.
    QHash<QByteArray, double> told;
    return applyTo(list, told, edits);
}

TNDAlertStore::Result TNDAlertStore::applyTo(QVariantList &list, QHash<QByteArray, double> &told,
                                             const QList<Edit> &edits) {
    Result result;
    // Edits apply in order to the same list, so each later index sees earlier additions and
    // removals. A refusal does not stop the rest, and only the last one is kept; at and changed
    // tell of the last edit that changed the list.
    for (const Edit &edit : edits) {
        const auto refuse = [&](Refusal why, qsizetype alike = 0) {
            result.refused = Result::Refused{edit.kind, why, alike};
        };
        if (edit.kind == Edit::Kind::Add) {
            // A new alert goes at the end, and is refused once the list already holds kMaxAlerts.
            if (!edit.alert)
                refuse(Refusal::NoEntry);
            else if (list.size() >= TND::kMaxAlerts)
                refuse(Refusal::Full);
            else {
                list.append(edit.alert->toMap());
                result.at = list.size() - 1;
                result.changed = true;
            }
            continue;
        }
        qsizetype alike = 0;
        const std::optional<qsizetype> at = find(list, edit.index, edit.seen, &alike);
        if (!at && edit.kind == Edit::Kind::TurnOff && edit.seen &&
            edit.seen->typeId() == QMetaType::QVariantMap) {
            // Turned off already, by the user or another program: nothing to do.
            QVariantMap off = edit.seen->toMap();
            off.insert(text(TND::kAlertEnabledKey), false);
            // If the entry the edit saw is present with enabled false, the edit counts as neither
            // a change nor a refusal.
            if (find(list, edit.index, QVariant(off)))
                continue;
        }
        if (!at) {
            // No `seen` means the index was out of range (NoEntry); several matches are NotAlone;
            // otherwise the entry is Gone.
            refuse(!edit.seen ? Refusal::NoEntry : alike > 1 ? Refusal::NotAlone : Refusal::Gone, alike);
            continue;
        }
        if (edit.kind == Edit::Kind::Told) {
            // Only an alert tells, and a record of anything else would never be read.
            if (list[*at].typeId() != QMetaType::QVariantMap) {
                refuse(Refusal::Gone);
                continue;
            }
            // The list itself is unchanged; only toldKept is set.
            told.insert(toldKey(list[*at]), edit.told);
            result.toldKept = true;
            continue;
        }
        // A non-dictionary entry starts as an empty dictionary: Change replaces it with the
        // alert's keys, while TurnOff refuses it.
        QVariantMap entry = list[*at].typeId() == QMetaType::QVariantMap ? list[*at].toMap() : QVariantMap();
        switch (edit.kind) {
        case Edit::Kind::Change: {
            if (!edit.alert) {
                refuse(Refusal::NoEntry);
                continue;
            }
            // The entry keeps whatever else it holds (keys a later version, or the user, put there).
            const QVariantMap alert = edit.alert->toMap();
            for (auto key = alert.cbegin(); key != alert.cend(); ++key)
                entry.insert(key.key(), key.value());
            list[*at] = entry;
            break;
        }
        case Edit::Kind::TurnOff:
            if (list[*at].typeId() != QMetaType::QVariantMap) {
                refuse(Refusal::Gone);
                continue;
            }
            entry.insert(text(TND::kAlertEnabledKey), false);
            list[*at] = entry;
            break;
        case Edit::Kind::Remove:
            // Any entry can be removed, including one that cannot be read.
            list.removeAt(*at);
            break;
        // Both are handled above; listed so the switch covers every kind.
        case Edit::Kind::Add:
        case Edit::Kind::Told:
            break;
        }
        result.at = at;
        result.changed = true;
    }
    return result;
}

TNDAlertStore::Result TNDAlertStore::apply(const QList<Edit> &edits, UserDefaults::WriteMode mode) const {
    Result result;
    // Under the file's lock, on the settings it holds then.
    const auto change = [&](QVariantMap &settings) {
        // Runs inside writeBack on the settings read under the lock, so edits apply to what the
        // file holds then, not to what was loaded earlier.
        QVariantList list = editableList(settings.value(text(TND::kAlertArrayKey)));
        // What cannot be read there is the companion's to tell of when it reads the key; here it just goes.
        QHash<QByteArray, double> told = readTold(settings.value(text(TND::kAlertsToldKey))).moments;
        result = applyTo(list, told, edits);
        if (result.changed)
            settings.insert(text(TND::kAlertArrayKey), list);
        if (result.changed || result.toldKept)
            writeTold(settings, list, told);
        // Read back after the writes, so result.list reflects the file as left, past-limit marks
        // and problems included.
        result.list = read(settings.value(text(TND::kAlertArrayKey)));
        result.list.told = readTold(settings.value(text(TND::kAlertsToldKey)));
    };
    const UserDefaults::WriteOutcome outcome = m_defaults.writeBack(change, mode);
    // Set after the change, which fills in the rest.
    result.outcome = outcome;
    return result;
}

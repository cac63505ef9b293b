#include "core/TNDAlertStore.h"

#include "core/TNDContract.h"
#include "platform/PropertyList.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kNotAList[] = "the settings file's \"%1\" is %2, not a list of alerts";
constexpr char kNotAnAlert[] = "it is %1, not an alert";
constexpr char kUnreadableTitle[] = "Unreadable entry";
constexpr char kPastLimit[] =
    "it comes after the first %1 alerts, the most the menu bar companion keeps, so it is never told";

QString text(const char *latin1) {
    return QString::fromLatin1(latin1);
}

TNDAlertStore::Entry entryFrom(const QVariant &stored) {
    TNDAlertStore::Entry entry;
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
    return record ? record->eventTitle() : text(kUnreadableTitle);
}

QVariantList TNDAlertStore::List::stored() const {
    QVariantList list;
    list.reserve(entries.size());
    for (const Entry &entry : entries)
        list.append(entry.stored);
    return list;
}

qsizetype TNDAlertStore::List::pastLimitCount() const {
    return std::max<qsizetype>(entries.size() - TND::kMaxAlerts, 0);
}

TNDAlertStore::TNDAlertStore(UserDefaults &defaults)
    : m_defaults(defaults) {}

TNDAlertStore::List TNDAlertStore::load() const {
    return read(m_defaults.objectForKey(text(TND::kAlertArrayKey)));
}

TNDAlertStore::List TNDAlertStore::read(const QVariant &alertArray) {
    List list;
    if (!alertArray.isValid())
        return list;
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
    return alertArray.isValid() ? QVariantList{alertArray} : QVariantList();
}

bool TNDAlertStore::sameEntry(const QVariant &a, const QVariant &b) {
    return PropertyList::toXml(a) == PropertyList::toXml(b);
}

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
    Result result;
    for (const Edit &edit : edits) {
        const auto refuse = [&](Refusal why, qsizetype alike = 0) {
            result.refused = Result::Refused{edit.kind, why, alike};
        };
        if (edit.kind == Edit::Kind::Add) {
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
            if (find(list, edit.index, QVariant(off)))
                continue;
        }
        if (!at) {
            refuse(!edit.seen ? Refusal::NoEntry : alike > 1 ? Refusal::NotAlone : Refusal::Gone, alike);
            continue;
        }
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
            list.removeAt(*at);
            break;
        case Edit::Kind::Add:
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
        QVariantList list = editableList(settings.value(text(TND::kAlertArrayKey)));
        result = applyTo(list, edits);
        if (result.changed)
            settings.insert(text(TND::kAlertArrayKey), list);
        result.list = read(settings.value(text(TND::kAlertArrayKey)));
    };
    const UserDefaults::WriteOutcome outcome = m_defaults.writeBack(change, mode);
    // Set after the change, which fills in the rest.
    result.outcome = outcome;
    return result;
}

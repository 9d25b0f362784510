#include "sample/server/SampleFollows.h"

#include <QtCore/QSet>

namespace {

QString followsKey(const QString& box, const QString& viewer) {
    return box + QLatin1Char('\n') + viewer;
}

// A follow state in the JSON type of the value it replaces.
QJsonValue followsFlag(bool followed, const QJsonValue& old) {
    if (old.isDouble()) return followed ? 1 : 0;
    if (old.isString()) {
        bool number = false;
        old.toString().toLongLong(&number);
        if (number) return followed ? QStringLiteral("1") : QStringLiteral("0");
        return followed ? QStringLiteral("true") : QStringLiteral("false");
    }
    return followed;
}

// `value` with every object in it, nested ones first, passed through `change`.
template <class Change>
QJsonValue followsEachObject(const QJsonValue& value, const Change& change) {
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) out.append(followsEachObject(item, change));
        return out;
    }
    if (!value.isObject()) return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = followsEachObject(it.value(), change);
    change(object);
    return object;
}

}  // namespace

QString SampleFollows::Directory::keyOfName(const QString& wanted) const {
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        if (object.value(name).toString() == wanted) return object.value(key).toString();
    }
    return wanted;
}

QJsonObject SampleFollows::Directory::rowOf(const QString& wanted) const {
    for (const QJsonValue& row : rows)
        if (row.toObject().value(key).toString() == wanted) return row.toObject();
    return {};
}

void SampleFollows::act(const QJsonObject& spec, const Params& params, const Directory& directory) {
    const QString viewer = params.value(spec.value(QStringLiteral("viewer")).toString());
    if (viewer.isEmpty()) return;
    bool followed = spec.value(QStringLiteral("value")).toBool();
    if (spec.contains(QStringLiteral("state"))) {
        const QString state = params.value(spec.value(QStringLiteral("state")).toString());
        followed = state == QLatin1String("true") || state == QLatin1String("1");
    }
    const bool byName = spec.value(QStringLiteral("byName")).toBool();
    QStringList targets;
    for (const QString& target : params.value(spec.value(QStringLiteral("target")).toString())
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString key = byName ? directory.keyOfName(target.trimmed()) : target.trimmed();
        if (!key.isEmpty() && !targets.contains(key)) targets.append(key);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto& list = changes_[followsKey(spec.value(QStringLiteral("box")).toString(), viewer)];
    for (const QString& target : targets) {
        list.removeIf([&](const std::pair<QString, bool>& change) { return change.first == target; });
        list.append({target, followed});
    }
}

QList<std::pair<QString, bool>> SampleFollows::changes(const QString& box, const QString& viewer) const {
    if (viewer.isEmpty()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_.value(followsKey(box, viewer));
}

QJsonObject SampleFollows::withMarks(const QJsonObject& reply, const QJsonObject& spec, const Params& params,
                                     const Directory& directory) const {
    const auto list = changes(spec.value(QStringLiteral("box")).toString(),
                              params.value(spec.value(QStringLiteral("viewer")).toString()));
    if (list.isEmpty()) return reply;
    QHash<QString, bool> states;
    for (const auto& [target, followed] : list) states.insert(target, followed);
    const QString flag = spec.value(QStringLiteral("flag")).toString();
    if (spec.contains(QStringLiteral("target"))) {
        QString target = params.value(spec.value(QStringLiteral("target")).toString());
        if (spec.value(QStringLiteral("byName")).toBool()) target = directory.keyOfName(target);
        const auto found = states.constFind(target);
        if (target.isEmpty() || found == states.constEnd()) return reply;
        QJsonObject out = reply;
        const QString in = spec.value(QStringLiteral("in")).toString();
        QJsonObject holder = in.isEmpty() ? out : out.value(in).toObject();
        if (!holder.contains(flag)) return reply;
        holder.insert(flag, followsFlag(*found, holder.value(flag)));
        if (in.isEmpty()) return holder;
        out.insert(in, holder);
        return out;
    }
    const QString match = spec.value(QStringLiteral("match")).toString();
    return followsEachObject(reply,
                             [&](QJsonObject& object) {
                                 if (!object.contains(flag)) return;
                                 const auto found = states.constFind(object.value(match).toString());
                                 if (found != states.constEnd())
                                     object.insert(flag, followsFlag(*found, object.value(flag)));
                             })
        .toObject();
}

QJsonArray SampleFollows::withChanges(const QJsonArray& rows, const QJsonObject& spec, const Params& params,
                                      const Directory& directory) const {
    const auto list = changes(spec.value(QStringLiteral("box")).toString(),
                              params.value(spec.value(QStringLiteral("viewer")).toString()));
    if (list.isEmpty()) return rows;
    const QString field = spec.value(QStringLiteral("field")).toString();
    QSet<QString> changed;
    for (const auto& change : list) changed.insert(change.first);
    // Rows the viewer changed leave their places: the unfollowed go, the
    // followed come first, the latest follow first.
    QJsonArray kept;
    QHash<QString, QJsonObject> listed;
    for (const QJsonValue& row : rows) {
        const QString key = row.toObject().value(field).toString();
        if (key.isEmpty() || !changed.contains(key)) {
            kept.append(row);
            continue;
        }
        listed.insert(key, row.toObject());
    }
    QJsonArray out;
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (!it->second) continue;
        QJsonObject row = listed.contains(it->first) ? listed.value(it->first) : directory.rowOf(it->first);
        // A target no directory knows still shows, by its key.
        row.insert(field, it->first);
        out.append(row);
    }
    for (const QJsonValue& row : kept) out.append(row);
    return out;
}

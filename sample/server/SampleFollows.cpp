/*
 * Remembers the follow and unfollow actions made against the sample server and replays them onto
 * its canned replies. act records one change per target for each box and viewer, each stamped from
 * a shared counter so that changes across viewers keep a global order. withMarks rewrites follow
 * flags in a reply from those changes, falling back to a loaded Graph. withChanges and
 * withFollowerChanges reorder list rows through followsReordered, with a Directory supplying rows
 * and name-to-key lookups. All recorded state sits behind one mutex.
 */
#include "sample/server/SampleFollows.h"

#include <QtCore/QSet>

#include <algorithm>
#include <optional>

namespace {

// The newline joins box and viewer; followerChanges relies on the box-plus-newline prefix to find
// every viewer of one box.
QString followsKey(const QString& box, const QString& viewer) {
    return box + QLatin1Char('\n') + viewer;
}

// A follow state in the JSON type of the value it replaces.
QJsonValue followsFlag(bool followed, const QJsonValue& old) {
    // An old 5 gives 1 or 0, an old "2" gives "1" or "0", an old "yes" gives "true" or "false",
    // and a bool, null or missing value gives a bool.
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
    // Children are rewritten first, so change sees the object with its nested values already
    // replaced.
    change(object);
    return object;
}

// The rows of a follow (or followers) list with the changes made to it: rows
// whose key was unfollowed go, the followed come first, the latest first.
QJsonArray followsReordered(const QJsonArray& rows, const QList<std::pair<QString, bool>>& list,
                            const QString& field, const SampleFollows::Directory& directory) {
    if (list.isEmpty()) return rows;
    QSet<QString> changed;
    for (const auto& change : list) changed.insert(change.first);
    QJsonArray kept;
    QHash<QString, QJsonObject> listed;
    for (const QJsonValue& row : rows) {
        const QString key = row.toObject().value(field).toString();
        // Rows without a key, or whose key never changed, keep their place. A changed key's row is
        // set aside, and the last duplicate wins.
        if (key.isEmpty() || !changed.contains(key)) {
            kept.append(row);
            continue;
        }
        listed.insert(key, row.toObject());
    }
    QJsonArray out;
    // The list holds each target once with the latest last, so the reverse walk puts the latest
    // follow first and skips unfollows, which drops their rows. For example, rows A, B, C with
    // changes B off, D on, A on give A, D, C.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (!it->second) continue;
        // A target absent from the rows takes the directory's row, or an empty one if the
        // directory has none.
        QJsonObject row = listed.contains(it->first) ? listed.value(it->first) : directory.rowOf(it->first);
        // A target no directory knows still shows, by its key.
        row.insert(field, it->first);
        out.append(row);
    }
    for (const QJsonValue& row : kept) out.append(row);
    return out;
}

}  // namespace

QString SampleFollows::Directory::keyOfName(const QString& wanted) const {
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        if (object.value(name).toString() == wanted) return object.value(key).toString();
    }
    // No row has the name, so the value is taken as a key already.
    return wanted;
}

QJsonObject SampleFollows::Directory::rowOf(const QString& wanted) const {
    for (const QJsonValue& row : rows)
        if (row.toObject().value(key).toString() == wanted) return row.toObject();
    return {};
}

// The rule's viewer, state and target entries name the params to read.
void SampleFollows::act(const QJsonObject& rule, const Params& params, const Directory& directory) {
    const QString viewer = params.value(rule.value(QStringLiteral("viewer")).toString());
    if (viewer.isEmpty()) return;
    bool followed = rule.value(QStringLiteral("value")).toBool();
    if (rule.contains(QStringLiteral("state"))) {
        const QString state = params.value(rule.value(QStringLiteral("state")).toString());
        // Once the rule names a state param, only "true" or "1" follow; any other value, or none,
        // unfollows.
        followed = state == QLatin1String("true") || state == QLatin1String("1");
    }
    const bool byName = rule.value(QStringLiteral("byName")).toBool();
    QStringList targets;
    for (const QString& target : params.value(rule.value(QStringLiteral("target")).toString())
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Targets are comma-separated, trimmed and deduplicated, so "7, 9,7,," gives 7 and 9.
        const QString key = byName ? directory.keyOfName(target.trimmed()) : target.trimmed();
        if (!key.isEmpty() && !targets.contains(key)) targets.append(key);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto& list = changes_[followsKey(rule.value(QStringLiteral("box")).toString(), viewer)];
    for (const QString& target : targets) {
        // Dropping the target's earlier change before appending keeps it once per list, placed at
        // its latest action.
        list.removeIf([&](const Change& change) { return change.target == target; });
        list.append({target, followed, ++next_});
    }
}

QList<std::pair<QString, bool>> SampleFollows::changes(const QString& box, const QString& viewer) const {
    if (viewer.isEmpty()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    QList<std::pair<QString, bool>> out;
    // Oldest change first; a pair never acted on yields an empty list.
    for (const Change& change : changes_.value(followsKey(box, viewer)))
        out.append({change.target, change.followed});
    return out;
}

QList<std::pair<QString, bool>> SampleFollows::followerChanges(const QString& box,
                                                               const QString& target) const {
    if (target.isEmpty()) return {};
    const QString prefix = box + QLatin1Char('\n');
    QList<std::pair<quint64, std::pair<QString, bool>>> found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = changes_.constBegin(); it != changes_.constEnd(); ++it) {
            // The rest of each key past the prefix is the viewer, so the result lists who followed
            // or unfollowed target.
            if (!it.key().startsWith(prefix)) continue;
            for (const Change& change : it.value())
                if (change.target == target)
                    found.append({change.order, {it.key().mid(prefix.size()), change.followed}});
        }
    }
    // The lock is released before sorting. Ascending shared order puts the latest change last, as
    // followsReordered expects.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<std::pair<QString, bool>> out;
    for (const auto& each : found) out.append(each.second);
    return out;
}

bool SampleFollows::Graph::has(const QString& viewer, const QString& target) const {
    return follows.value(viewer).contains(target);
}

SampleFollows::Graph SampleFollows::Graph::fromJson(const QJsonObject& file, const QString& box) {
    Graph graph;
    // A box that is present but empty still counts as loaded, so every target in it reads as
    // unfollowed.
    graph.loaded = file.contains(box);
    const QJsonObject part = file.value(box).toObject();
    for (auto it = part.constBegin(); it != part.constEnd(); ++it) {
        QStringList targets;
        for (const QJsonValue& target : it.value().toArray()) targets.append(target.toString());
        graph.follows.insert(it.key(), targets);
    }
    return graph;
}

QJsonObject SampleFollows::withMarks(const QJsonObject& reply, const QJsonObject& rule, const Params& params,
                                     const Directory& directory, const Graph& graph) const {
    const QString box = rule.value(QStringLiteral("box")).toString();
    const QString viewer = params.value(rule.value(QStringLiteral("viewer")).toString());
    if (viewer.isEmpty()) return reply;
    const auto list = changes(box, viewer);
    // With the graph every target has a state; without it only the changed ones.
    if (list.isEmpty() && !graph.loaded) return reply;
    QHash<QString, bool> states;
    for (const auto& [target, followed] : list) states.insert(target, followed);
    const auto stateOf = [&](const QString& target) -> std::optional<bool> {
        if (target.isEmpty()) return std::nullopt;
        const auto found = states.constFind(target);
        if (found != states.constEnd()) return *found;
        // Changes win over the graph; with neither, the flag is left alone.
        if (graph.loaded) return graph.has(viewer, target);
        return std::nullopt;
    };
    const QString flag = rule.value(QStringLiteral("flag")).toString();
    if (rule.contains(QStringLiteral("target"))) {
        // In single-target mode, target names a param holding one key, or a name when byName is
        // set.
        QString target = params.value(rule.value(QStringLiteral("target")).toString());
        if (rule.value(QStringLiteral("byName")).toBool()) target = directory.keyOfName(target);
        const auto state = stateOf(target);
        if (!state) return reply;
        QJsonObject out = reply;
        const QString in = rule.value(QStringLiteral("in")).toString();
        // in names a nested object that holds the flag, and an empty in means the reply itself. A
        // missing holder or flag leaves the reply as it was, so a flag is never added.
        QJsonObject holder = in.isEmpty() ? out : out.value(in).toObject();
        if (!holder.contains(flag)) return reply;
        holder.insert(flag, followsFlag(*state, holder.value(flag)));
        if (in.isEmpty()) return holder;
        out.insert(in, holder);
        return out;
    }
    const QString match = rule.value(QStringLiteral("match")).toString();
    return followsEachObject(reply,
                             [&](QJsonObject& object) {
                                 if (!object.contains(flag)) return;
                                 // Otherwise every object carrying the flag is marked by the key
                                 // in its match field.
                                 if (const auto state = stateOf(object.value(match).toString()))
                                     object.insert(flag, followsFlag(*state, object.value(flag)));
                             })
        .toObject();
}

QJsonArray SampleFollows::withChanges(const QJsonArray& rows, const QJsonObject& rule, const Params& params,
                                      const Directory& directory) const {
    // The viewer's own changes reorder the list of whom they follow, keyed by the rule's field.
    return followsReordered(rows,
                            changes(rule.value(QStringLiteral("box")).toString(),
                                    params.value(rule.value(QStringLiteral("viewer")).toString())),
                            rule.value(QStringLiteral("field")).toString(), directory);
}

QJsonArray SampleFollows::withFollowerChanges(const QJsonArray& rows, const QJsonObject& rule,
                                              const Params& params, const Directory& directory) const {
    // Here every viewer's change on one target reorders the list of that target's followers.
    return followsReordered(rows,
                            followerChanges(rule.value(QStringLiteral("box")).toString(),
                                            params.value(rule.value(QStringLiteral("target")).toString())),
                            rule.value(QStringLiteral("field")).toString(), directory);
}

#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <mutex>
#include <utility>

// Who followed or unfollowed what during the server's run, by box (users,
// roles) and follower: the latest state of each target, in the order of the
// changes, on top of the follow graph the fixtures start from. The replies
// that show follow marks and the follow lists read it through the route
// rules below.
//   follow action:  {"box": B, "viewer": P, "target": Q, "state": S}  the
//                   comma-joined targets of parameter Q followed when S is
//                   "true" or "1", unfollowed otherwise; "value": false instead
//                   of "state" for an unfollow without a state parameter
//   follow marks:   {"box": B, "viewer": P, "flag": F, "match": K}  every
//                   object (at any depth) whose K is a target takes the
//                   viewer's state of it in F, when it has F;
//                   {"box": B, "viewer": P, "flag": F, "target": Q ["in": O]}
//                   F at the top (or in the top-level object O) takes the
//                   state of the target in parameter Q
//   follow list:    {"box": B, "viewer": P, "field": K}  rows whose K was
//                   unfollowed go; targets followed and not listed come first,
//                   the latest first, as the directory row whose K they are
//   followers list: {"box": B, "target": P, "field": K}  the same for the
//                   users who followed or unfollowed the target in parameter P
// A marks rule with "graph" (the file of the follow graph, read by the router)
// takes every target's state from the graph and the changes; without it only
// the changed targets are marked. Any target given by name ("byName": true)
// is found by its directory name.
class SampleFollows {
public:
    // The rows that describe every known target, and which fields hold the
    // target's key and its name.
    struct Directory {
        QJsonArray rows;
        QString key;
        QString name;
        // The key of the row with this name, or the name itself when none has it.
        QString keyOfName(const QString& name) const;
        QJsonObject rowOf(const QString& key) const;
    };
    // Whom each follower follows when the server starts, in one box.
    struct Graph {
        QHash<QString, QStringList> follows;
        bool loaded = false;
        bool has(const QString& viewer, const QString& target) const;
        // {"users": {viewer: [target, ...]}, "roles": {...}}: the box's part.
        static Graph fromJson(const QJsonObject& file, const QString& box);
    };
    using Params = QMap<QString, QString>;

    // Keeps what a follow action asks; nothing without a viewer.
    void act(const QJsonObject& rule, const Params& params, const Directory& directory);
    // `reply` with the viewer's follow marks; unchanged without a viewer.
    QJsonObject withMarks(const QJsonObject& reply, const QJsonObject& rule, const Params& params,
                          const Directory& directory, const Graph& graph) const;
    // The follow list's rows with the viewer's changes.
    QJsonArray withChanges(const QJsonArray& rows, const QJsonObject& rule, const Params& params,
                           const Directory& directory) const;
    // The followers list's rows with the changes of those who follow the target.
    QJsonArray withFollowerChanges(const QJsonArray& rows, const QJsonObject& rule, const Params& params,
                                   const Directory& directory) const;

    // The latest state of each target the viewer changed, oldest change first.
    QList<std::pair<QString, bool>> changes(const QString& box, const QString& viewer) const;
    // The latest state of each follower's follow of the target, oldest change first.
    QList<std::pair<QString, bool>> followerChanges(const QString& box, const QString& target) const;

private:
    struct Change {
        QString target;
        bool followed = false;
        quint64 order = 0;
    };
    mutable std::mutex mutex_;
    // box + "\n" + viewer -> the changes, oldest first, one entry a target
    QHash<QString, QList<Change>> changes_;
    quint64 next_ = 0;
};

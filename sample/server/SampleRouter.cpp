/*
 * Answers the loopback server's requests from JSON fixture files under one canonical folder,
 * steered by the route objects in routes.json. answer() sends picture and page paths to their own
 * readers and every other known path through route(), whose first matching key picks a handler.
 * Handlers that record actions (store, mark, count, pin, remove, follow, settings, ask, publish,
 * answers and claims) keep what they learn in shared holders (stored_, removed_, follows_,
 * answers_, asked_, pictures_), each under its mutex, and reply with their fixture. Reading
 * handlers merge that state back into a fixture's JSON through a fixed chain of with* rewriters,
 * or filter, date-range and page its "data" array. After routing, answer() clears signed-out
 * flags, adds follow marks, records and applies renamed names and fills in the host; until load()
 * succeeds no route path is known.
 */
#include "sample/server/SampleRouter.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <algorithm>
#include <functional>

#include <mutex>

namespace {
// The question page's three groups of main answers, in the page's order.
const QStringList kAnswerGroups{QStringLiteral("answerNew"), QStringLiteral("answerAttention"),
                                QStringLiteral("answer")};

// Codes placed in the sysResp block by errorReply, one per kind of failure the router reports; the
// shown code passes them through and never compares them.
const QString kUnknownPathCode = QStringLiteral("100404");
const QString kMissingFixtureCode = QStringLiteral("100500");
const QString kBadParameterCode = QStringLiteral("100400");
const QString kNotSignedInCode = QStringLiteral("100401");
const QString kGoneAnswerCode = QStringLiteral("300404");
const QString kGoneQuestionCode = QStringLiteral("300405");

// Passes 1 to 64 ASCII letters, digits, '_' or '-' only, so a parameter filled into a fixture name
// cannot bring in a slash, dot or other path character; an empty text fails, as does one of 65
// characters.
bool isSafeToken(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(text).hasMatch();
}

// The sysResp block of a successful reply; route() and removeItems() put it into the replies they
// build themselves, while handlers that return a fixture as it is keep the fixture's own block.
QJsonObject okObject() {
    return QJsonObject{{QStringLiteral("code"), QStringLiteral("000000")},
                       {QStringLiteral("msg"), QStringLiteral("成功")}};
}

// Every reply built from a QJsonObject is serialised compactly through here.
LoopbackServer::Reply jsonReply(const QJsonObject& object) {
    return LoopbackServer::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A posted text in the JSON type of the value it replaces (a text where there was none).
QJsonValue sampleTypedLike(const QString& text, const QJsonValue& old) {
    // A bool field stays a bool: "true" or "1" give true, and any other text, such as "0", "yes"
    // or an empty text, gives false.
    if (old.isBool()) return text == QLatin1String("true") || text == QLatin1String("1");
    // A number field takes the parsed number; text that does not parse keeps the old value, so
    // "abc" written over 5 leaves 5.
    if (old.isDouble()) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? QJsonValue(number) : old;
    }
    // Strings, nulls, missing fields, objects and arrays are all replaced by the plain text.
    return text;
}

// The first key whose value parses as an integer above zero wins, in the order of keys: with
// str_num=0 and strNum=3 the result is 3, and with neither present, or both non-numeric or
// negative, it is the fallback.
qint64 positiveParameter(const QMap<QString, QString>& params, const QStringList& keys, qint64 fallback) {
    for (const QString& key : keys) {
        bool ok = false;
        const qint64 v = params.value(key).toLongLong(&ok);
        if (ok && v > 0) return v;
    }
    return fallback;
}

}  // namespace

// Removals shared through removed_: removeItems adds values, and withoutRemoved, isRemoved and
// withoutRemovedAnswers read them, all under mutex. Values only accumulate for the server's run;
// nothing here takes one back out.
struct SampleRouter::Removed {
    std::mutex mutex;
    // fixture file -> field -> the values taken out
    QHash<QString, QHash<QString, QSet<QString>>> values;
};

// Drops each item whose value in any removed field of this file is among that field's removed
// values. An item lacking such a field compares as an empty text, and removeItems never records an
// empty value, so it is kept.
QJsonArray SampleRouter::withoutRemoved(const QString& file, const QJsonArray& items) const {
    std::lock_guard<std::mutex> lock(removed_->mutex);
    const auto found = removed_->values.constFind(file);
    // No removal was recorded for this file, so the items come back untouched without being copied
    // one by one.
    if (found == removed_->values.constEnd()) return items;
    QJsonArray kept;
    for (const QJsonValue& item : items) {
        bool gone = false;
        // The !gone test stops at the first field that matches; the order of fields has no effect
        // on the result.
        for (auto field = found->constBegin(); field != found->constEnd() && !gone; ++field)
            gone = field->contains(item.toObject().value(field.key()).toString());
        if (!gone) kept.append(item);
    }
    return kept;
}

// Whether value was removed from file under any field: the field name is not compared, so an
// answer id removed under one field counts as removed under every other.
bool SampleRouter::isRemoved(const QString& file, const QString& value) const {
    // An empty id never counts as removed, so an entry with an empty mainId or parentid is not
    // dropped for that reason alone.
    if (value.isEmpty()) return false;
    std::lock_guard<std::mutex> lock(removed_->mutex);
    const auto found = removed_->values.constFind(file);
    if (found == removed_->values.constEnd()) return false;
    for (const auto& values : *found)
        if (values.contains(value)) return true;
    return false;
}

// canonicalPath gives an empty text for a folder that does not exist; load() and readFixture()
// then treat the router as having no fixtures at all.
SampleRouter::SampleRouter(const QString& fixturesDir)
    : dir_(QDir(fixturesDir).canonicalPath()), removed_(std::make_shared<Removed>()) {}

// Reads routes.json, whose top-level object maps request paths to route objects. On failure error
// (when given) gets a message and routes_ keeps its earlier content.
bool SampleRouter::load(QString* error) {
    QByteArray bytes;
    if (dir_.isEmpty() || !readFixture(QStringLiteral("routes.json"), &bytes)) {
        if (error) *error = QStringLiteral("no routes.json in the fixtures folder");
        return false;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    // A document that is an array, as well as text that does not parse, is refused, since route
    // lookups need an object keyed by path.
    if (!doc.isObject()) {
        if (error) *error = QStringLiteral("routes.json: ") + parse.errorString();
        return false;
    }
    routes_ = doc.object();
    return true;
}

// The request paths routes.json knows, in the sorted key order QJsonObject keeps.
QStringList SampleRouter::paths() const {
    return routes_.keys();
}

// Query items are inserted first and form or multipart fields after, so a form field overwrites a
// query item of the same name; a key repeated in the query keeps its last value.
QMap<QString, QString> SampleRouter::parameters(const LoopbackServer::Request& request) {
    QMap<QString, QString> out;
    const QUrlQuery query(QString::fromUtf8(request.query));
    // FullyDecoded turns percent escapes and '+' forms into plain text before values are compared
    // or filled into names.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) out.insert(item.first, item.second);
    // The question upload is multipart: its text fields count as form fields.
    const auto form = request.isMultipart() ? request.multipartFields() : request.form();
    for (auto it = form.begin(); it != form.end(); ++it) out.insert(it.key(), it.value());
    return out;
}

// Errors keep the JSON shape of the other replies: sysResp carries the code and message, success
// is false and msg repeats the message at the top.
LoopbackServer::Reply SampleRouter::errorReply(const QString& code, const QString& message) {
    return jsonReply(QJsonObject{{QStringLiteral("sysResp"), QJsonObject{{QStringLiteral("code"), code},
                                                                         {QStringLiteral("msg"), message}}},
                                 {QStringLiteral("success"), false},
                                 {QStringLiteral("msg"), message}});
}

// Reads a file named relative to dir_ into bytes; on false bytes is left as it was.
bool SampleRouter::readFixture(const QString& relative, QByteArray* bytes) const {
    if (dir_.isEmpty()) return false;
    // The canonical path must stay inside the folder: no "..", no links out.
    const QString canonical = QFileInfo(QDir(dir_).filePath(relative)).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a missing fixture fails here
    // rather than at open. Requiring dir_ plus '/' also rejects dir_ itself and a sibling folder
    // whose name merely starts with dir_'s.
    if (canonical.isEmpty() || !canonical.startsWith(dir_ + QLatin1Char('/'))) return false;
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *bytes = file.readAll();
    return true;
}

// An inverted optional: nullopt means the bytes were read and the caller goes on; a value is the
// error Answer to return at once, and its non-empty note makes answer() skip its later rewriting
// steps.
std::optional<SampleRouter::Answer> SampleRouter::fixtureOrMissing(const QString& name, const QString& path,
                                                                   QByteArray* bytes) const {
    if (readFixture(name, bytes)) return std::nullopt;
    const QString message = QStringLiteral("fixture missing: %1 for %2").arg(name, path);
    return Answer{errorReply(kMissingFixtureCode, message), message};
}

QString SampleRouter::fileName(const QJsonObject& route, const QString& key,
                               const QMap<QString, QString>& params, QString* problem) const {
    return filledName(route.value(key).toString(), route, params, problem);
}

// Fills only the first {param} placeholder; a second one stays literal. Example: "user_{uid}.json"
// with uid=42 gives "user_42.json"; with uid empty or "0" the route's fallback file is used when
// it has one; with uid="../x", or empty and no fallback, problem is set and the empty result makes
// the caller reply with kBadParameterCode.
QString SampleRouter::filledName(QString name, const QJsonObject& route, const QMap<QString, QString>& params,
                                 QString* problem) const {
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_]+)\\}"));
    const auto match = placeholder.match(name);
    // A name without a placeholder is returned as written, even an empty one, which callers report
    // as a route without a file.
    if (!match.hasMatch()) return name;
    const QString value = params.value(match.captured(1));
    // "0" is no id, as a user id of a request signed out may be.
    if ((value.isEmpty() || value == QLatin1String("0")) && route.contains(QStringLiteral("fallback")))
        return route.value(QStringLiteral("fallback")).toString();
    if (!isSafeToken(value)) {
        *problem = QStringLiteral("bad parameter %1").arg(match.captured(1));
        return {};
    }
    // The placeholder's own span, braces included, is replaced by the value.
    return name.replace(match.capturedStart(), match.capturedLength(), value);
}

// Entry point for each request. note stays empty when the route succeeded, and only then do the
// signedOut, followed and names steps touch the reply; the renaming step runs for every routed
// reply.
SampleRouter::Answer SampleRouter::answer(const LoopbackServer::Request& request, const QString& host) const {
    const QString path = QString::fromUtf8(request.path);
    Answer a;
    // "/pictures/" is ten bytes and "/pages/" seven, so mid() leaves just the requested name,
    // which is percent-decoded before its pattern check.
    if (path.startsWith(QLatin1String("/pictures/")))
        a = picture(QUrl::fromPercentEncoding(request.path.mid(10)));
    else if (path.startsWith(QLatin1String("/pages/")))
        a = webPage(QUrl::fromPercentEncoding(request.path.mid(7)));
    else if (!routes_.contains(path))
        a = {errorReply(kUnknownPathCode, QStringLiteral("unknown path: ") + path),
             QStringLiteral("unknown path")};
    else {
        // The route object of routes.json for this path; route() may recurse into its select cases
        // while answer() keeps the top object for its own steps.
        const QJsonObject top = routes_.value(path).toObject();
        const auto params = parameters(request);
        a = route(top, path, params, request);
        // signedOut names a parameter, such as the caller's id, and a list of fields; when the
        // request lacks that parameter, every listed field anywhere in the reply is reset to its
        // signed-out value.
        const QJsonObject signedOut = top.value(QStringLiteral("signedOut")).toObject();
        if (!signedOut.isEmpty() && a.note.isEmpty() &&
            params.value(signedOut.value(QStringLiteral("param")).toString()).isEmpty())
            a.reply.body = withFlagsCleared(a.reply.body, signedOut.value(QStringLiteral("clear")).toArray());
        // Follow marks are added after the flags are cleared, so the viewer's follow state is
        // written last and is not reset by the signedOut step.
        if (top.contains(QStringLiteral("followed")) && a.note.isEmpty())
            a.reply.body = withFollowMarks(a.reply.body, top.value(QStringLiteral("followed")), params);
        // keepName runs before withNamesSignedIn, so the reply to the very request that changed a
        // name already shows the new one.
        if (top.contains(QStringLiteral("names")) && a.note.isEmpty())
            keepName(top.value(QStringLiteral("names")).toObject(), a.reply.body, params);
        a.reply.body = withNamesSignedIn(a.reply.body);
    }
    // @HOST@ is replaced in every reply except pictures, whose binary bytes are sent as read; with
    // an empty host the marker stays as written.
    if (!host.isEmpty() && !path.startsWith(QLatin1String("/pictures/")))
        a.reply.body.replace("@HOST@", host.toUtf8());
    return a;
}

// Web pages (news items) from the fixtures' pages folder.
SampleRouter::Answer SampleRouter::webPage(const QString& name) const {
    // Only "name.html" with a 1 to 64 character token name is served, and only from the pages
    // folder, so a page name cannot leave it.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.html$"));
    QByteArray bytes;
    if (!pattern.match(name).hasMatch() || !readFixture(QStringLiteral("pages/") + name, &bytes))
        return {LoopbackServer::Reply::text("no such page", 404, "text/plain"),
                QStringLiteral("missing page")};
    return {LoopbackServer::Reply::text(bytes, 200, "text/html; charset=utf-8"), {}};
}

// What asked_ returns for the name is served before the pattern check, so a posted picture is
// found under whatever name it was kept; fixture pictures must match the pattern and live in the
// pictures folder.
SampleRouter::Answer SampleRouter::picture(const QString& name) const {
    // A "@2x" name is drawn at twice its size in points, as the app reads it.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}(@[23]x)?\\.(png|jpg)$"));
    if (const auto posted = asked_->picture(name))
        return {LoopbackServer::Reply::text(posted->bytes, 200, posted->contentType), {}};
    QByteArray bytes;
    if (!pattern.match(name).hasMatch() || !readFixture(QStringLiteral("pictures/") + name, &bytes))
        return {LoopbackServer::Reply::text("no such picture", 404, "text/plain"),
                QStringLiteral("missing picture")};
    // ".png" gives image/png and anything else, which the pattern limits to ".jpg", gives
    // image/jpeg.
    return {LoopbackServer::Reply::text(bytes, 200,
                                        name.endsWith(QLatin1String(".png")) ? "image/png" : "image/jpeg"),
            {}};
}

// Picks the handler by the first of its keys present, in the order written, so a route holding
// both follow and store is a follow. Routes without any of those keys read the fixture named by
// page, search, remove, save, pick or file, in that order of preference.
SampleRouter::Answer SampleRouter::route(const QJsonObject& route, const QString& path,
                                         const QMap<QString, QString>& params,
                                         const LoopbackServer::Request& request) const {
    // select recurses on the case named by the parameter's value, or on default; a missing default
    // gives an empty route, which ends in the "route without a file" error below.
    if (route.contains(QStringLiteral("select"))) {
        const QString value = params.value(route.value(QStringLiteral("select")).toString());
        const QJsonObject cases = route.value(QStringLiteral("cases")).toObject();
        return this->route(cases.contains(value) ? cases.value(value).toObject()
                                                 : route.value(QStringLiteral("default")).toObject(),
                           path, params, request);
    }
    if (route.contains(QStringLiteral("follow"))) return follow(route, path, params);
    if (route.contains(QStringLiteral("ask"))) return ask(route, path, params, request);
    if (route.contains(QStringLiteral("publish"))) return publish(route, path, params);
    if (route.contains(QStringLiteral("claimAsked"))) return claimAsked(route, path, params);
    if (route.contains(QStringLiteral("claimAnswers"))) return claimAnswers(route, path, params);
    if (route.contains(QStringLiteral("settings"))) return keepSettings(route, path, params);
    // An array of remove files goes straight to removeItems; a single remove file must exist as a
    // fixture first and reaches removeItems below.
    if (route.value(QStringLiteral("remove")).isArray()) return removeItems(route, path, params);
    if (route.contains(QStringLiteral("store"))) return store(route, path, params);
    if (route.contains(QStringLiteral("thread"))) return thread(route, path, params);
    if (route.contains(QStringLiteral("mark"))) return mark(route, path, params);
    if (route.contains(QStringLiteral("count"))) return count(route, path, params);
    if (route.contains(QStringLiteral("pin"))) return pin(route, path, params);
    const QString key = route.contains(QStringLiteral("page"))     ? QStringLiteral("page")
                        : route.contains(QStringLiteral("search")) ? QStringLiteral("search")
                        : route.contains(QStringLiteral("remove")) ? QStringLiteral("remove")
                        : route.contains(QStringLiteral("save"))   ? QStringLiteral("save")
                        : route.contains(QStringLiteral("pick"))   ? QStringLiteral("pick")
                                                                   : QStringLiteral("file");
    QString problem;
    // The file key's value is a name with at most one {param} placeholder, resolved against the
    // request.
    const QString name = fileName(route, key, params, &problem);
    if (name.isEmpty()) {
        if (problem.isEmpty()) problem = QStringLiteral("route without a file");
        return {errorReply(kBadParameterCode, problem + QStringLiteral(" for ") + path), problem};
    }
    QByteArray bytes;
    // Every remaining route needs its fixture to exist; a missing one answers with
    // kMissingFixtureCode and a note.
    if (auto missing = fixtureOrMissing(name, path, &bytes)) return *missing;
    // A save route returns what saveAnswer gives, with the fixture as the base of its reply.
    if (key == QLatin1String("save")) return saveAnswer(route, bytes, params);
    // The rewriters below run in this fixed order, each on the bytes the previous one returned;
    // one whose key the route lacks leaves the bytes as they are.
    if (key == QLatin1String("file")) {
        if (route.contains(QStringLiteral("withSaved")))
            bytes =
                withSavedAnswers(bytes, params.value(route.value(QStringLiteral("withSaved")).toString()));
        // Saved answers are merged before removals are applied, so a saved answer that was later
        // removed is dropped by dropAnswers.
        if (route.contains(QStringLiteral("withSavedRows")))
            bytes =
                withSavedRows(bytes, params.value(route.value(QStringLiteral("withSavedRows")).toString()));
        // Pins before deletions: a deleted answer's pin still took the place of the earlier ones.
        if (route.contains(QStringLiteral("pinned")))
            bytes = withPins(bytes, route.value(QStringLiteral("pinned")).toString());
        if (route.contains(QStringLiteral("dropAnswers")))
            bytes = withoutRemovedAnswers(bytes, route.value(QStringLiteral("dropAnswers")).toString());
        // Questions the run asked are merged before settings, counts and marks, so those later
        // steps see the merged items too.
        if (route.contains(QStringLiteral("withAsked")))
            bytes = withAskedInto(bytes, route.value(QStringLiteral("withAsked")).toObject(), params);
        if (route.contains(QStringLiteral("answeredBy")))
            bytes = withAnsweredInto(bytes, route.value(QStringLiteral("answeredBy")).toObject(), params);
        if (route.contains(QStringLiteral("settingsOf")))
            bytes = withSettings(bytes, route.value(QStringLiteral("settingsOf")).toObject(), params);
        if (route.contains(QStringLiteral("listCounts")))
            bytes =
                withListCounts(bytes, route.value(QStringLiteral("listCounts")).toObject(), params, request);
        // The marks of box "marked" are applied to every object whose "match" field names a marked
        // key.
        if (route.contains(QStringLiteral("marked")))
            bytes = withMarks(bytes, route.value(QStringLiteral("marked")).toString(),
                              route.value(QStringLiteral("match")).toString());
        if (route.contains(QStringLiteral("counted"))) bytes = withCounts(bytes, route);
        if (route.contains(QStringLiteral("appendPosted")))
            bytes = withPostedItem(bytes, route.value(QStringLiteral("appendPosted")).toObject(), params);
        // echo comes last, so an echoed parameter overwrites any top-level field an earlier step
        // wrote.
        if (route.contains(QStringLiteral("echo"))) bytes = withEchoedFields(bytes, route, params);
        LoopbackServer::Reply reply = LoopbackServer::Reply::json(bytes);
        return {reply, {}};
    }
    if (key == QLatin1String("remove")) return removeItems(route, path, params);
    // The page, search and pick routes all work on the fixture's top-level "data" array.
    QJsonObject object = QJsonDocument::fromJson(bytes).object();
    QJsonArray items = object.value(QStringLiteral("data")).toArray();
    // What the run made comes before the fixture's own items.
    const auto putFirst = [&items](QJsonArray made) {
        for (const QJsonValue& item : items) made.append(item);
        items = made;
    };
    if (route.contains(QStringLiteral("withAsked")))
        putFirst(askedFor(route.value(QStringLiteral("withAsked")).toObject(), params));
    if (route.value(QStringLiteral("withPublished")).toBool()) putFirst(pictures_->all());
    if (route.contains(QStringLiteral("answeredBy")))
        putFirst(answeredFor(route.value(QStringLiteral("answeredBy")).toObject(), params));
    // Removals are applied after merging, so items the run made can be removed as well as fixture
    // rows.
    items = withoutRemoved(name, items);
    // followList and followers rework the rows with the follow changes recorded, each using the
    // directory its rule names.
    if (route.contains(QStringLiteral("followList"))) {
        const QJsonObject rule = route.value(QStringLiteral("followList")).toObject();
        items = follows_->withChanges(items, rule, params,
                                      directory(rule.value(QStringLiteral("directory")).toObject()));
    }
    if (route.contains(QStringLiteral("followers"))) {
        const QJsonObject rule = route.value(QStringLiteral("followers")).toObject();
        items = follows_->withFollowerChanges(items, rule, params,
                                              directory(rule.value(QStringLiteral("directory")).toObject()));
    }
    // countSaved raises each question's number by its saved main answers, after filtering nothing
    // out yet.
    if (route.contains(QStringLiteral("countSaved")))
        items = withSavedCounts(items, route.value(QStringLiteral("countSaved")).toString());
    if (key == QLatin1String("pick")) {
        // Items whose field is one of the parameter's comma-joined values,
        // for each (parameter, field) pair of the route.
        const QJsonArray keys = route.value(QStringLiteral("params")).toArray();
        const QJsonArray fields = route.value(QStringLiteral("fields")).toArray();
        QJsonArray kept;
        for (const QJsonValue& item : items) {
            bool wantedItem = false;
            // Parameters and fields pair by index, and surplus entries on either side are ignored.
            // An item matching any pair is kept; an empty parameter has no values and matches
            // nothing.
            for (qsizetype i = 0; i < keys.size() && i < fields.size() && !wantedItem; ++i) {
                const QStringList values =
                    params.value(keys.at(i).toString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
                wantedItem = values.contains(item.toObject().value(fields.at(i).toString()).toString());
            }
            if (wantedItem) kept.append(item);
        }
        // A pick reply is neither filtered by text or date nor paged.
        object.insert(QStringLiteral("sysResp"), okObject());
        object.insert(QStringLiteral("data"), kept);
        return {jsonReply(object), {}};
    }
    const QString field = route.value(QStringLiteral("field")).toString();
    // Only page and search routes reach this point: a page compares its filter parameter exactly,
    // a search looks for its param as a case-insensitive substring.
    const QString filterKey =
        route.value(key == QLatin1String("page") ? QStringLiteral("filter") : QStringLiteral("param"))
            .toString();
    const QString wanted = params.value(filterKey);
    if (!filterKey.isEmpty() && !wanted.isEmpty()) {
        QJsonArray kept;
        for (const QJsonValue& item : items) {
            const QString v = item.toObject().value(field).toString();
            if (key == QLatin1String("page") ? v == wanted : v.contains(wanted, Qt::CaseInsensitive))
                kept.append(item);
        }
        items = kept;
    } else if (key == QLatin1String("search")) {
        items = {};  // a search for nothing finds nobody
    }
    // A day range: items whose day (the first ten characters of dateField,
    // "yyyy-MM-dd") lies within the days the from and to parameters give.
    const QString dateField = route.value(QStringLiteral("dateField")).toString();
    // Days compare as text, which orders "yyyy-MM-dd" days correctly. An item without the date
    // field has an empty day: it fails any from bound but passes a lone to bound.
    if (!dateField.isEmpty()) {
        const QString from = params.value(route.value(QStringLiteral("from")).toString());
        const QString to = params.value(route.value(QStringLiteral("to")).toString());
        QJsonArray kept;
        for (const QJsonValue& item : items) {
            const QString day = item.toObject().value(dateField).toString().left(10);
            if ((from.isEmpty() || day >= from) && (to.isEmpty() || day <= to)) kept.append(item);
        }
        items = kept;
    }
    object.insert(QStringLiteral("sysResp"), okObject());
    // Search results are sent whole, without a page block.
    if (key == QLatin1String("search")) {
        object.insert(QStringLiteral("data"), items);
        return {jsonReply(object), {}};
    }
    // num defaults to 1 and size to 30, capped at 500. Example: 65 rows with size 30 give a count
    // of 3; num 3 starts at row 60 and holds 5 rows, next stays 3 and prev is 2.
    const qint64 num = positiveParameter(params, {QStringLiteral("str_num"), QStringLiteral("strNum")}, 1);
    const qint64 size = qMin<qint64>(
        positiveParameter(params, {QStringLiteral("str_size"), QStringLiteral("strSize")}, 30), 500);
    const qint64 rows = items.size();
    // Rounds up: 60 rows with size 30 give 2 pages, 61 give 3, and no rows give 0, in which case
    // next and prev both stay 1.
    const qint64 pages = (rows + size - 1) / size;
    const qint64 start = (num - 1) * size;
    QJsonArray page;
    // A num past the last page starts beyond the rows and yields an empty page whose next is num
    // itself.
    for (qint64 i = start; i < qMin(rows, start + size); ++i) page.append(items.at(i));
    object.insert(QStringLiteral("data"), page);
    object.insert(QStringLiteral("page"), QJsonObject{{QStringLiteral("num"), num},
                                                      {QStringLiteral("size"), size},
                                                      {QStringLiteral("count"), pages},
                                                      {QStringLiteral("next"), num < pages ? num + 1 : num},
                                                      {QStringLiteral("prev"), num > 1 ? num - 1 : 1},
                                                      {QStringLiteral("startRow"), start},
                                                      {QStringLiteral("rowCount"), rows}});
    return {jsonReply(object), {}};
}

// Appends a record of the listed parameters, the current local time and an id to the box named by
// the store key joined with the key parameter; thread() reads the same boxes back.
SampleRouter::Answer SampleRouter::store(const QJsonObject& route, const QString& path,
                                         const QMap<QString, QString>& params) const {
    // Without the key (another operation on the same path) nothing is kept.
    const QString key = params.value(route.value(QStringLiteral("key")).toString());
    QByteArray bytes;
    // The fixture is read before anything else, so a missing file is an error even for a request
    // that would keep nothing.
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    if (key.isEmpty()) return {LoopbackServer::Reply::json(bytes), {}};
    QJsonObject record;
    for (const QJsonValue& field : route.value(QStringLiteral("fields")).toArray())
        if (params.contains(field.toString()))
            record.insert(field.toString(), params.value(field.toString()));
    // create_time is local time in "yyyy-MM-dd HH:mm:ss" form, written over any create_time
    // parameter listed in fields.
    record.insert(QStringLiteral("create_time"),
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        QJsonArray& box =
            stored_->boxes[route.value(QStringLiteral("store")).toString() + QLatin1Char('\n') + key];
        // Ids count within one box: the first record is p1, the next p2. The box's size is read
        // and the record appended under one lock, so two requests cannot take the same id.
        record.insert(QStringLiteral("id"), QStringLiteral("p%1").arg(box.size() + 1));
        box.append(record);
    }
    return {LoopbackServer::Reply::json(bytes), {}};
}

// Sends the fixture's data with every record stored for the key appended after it, in storing
// order. This route names its box under "box" where store() uses "store", so the two routes must
// carry the same box name.
SampleRouter::Answer SampleRouter::thread(const QJsonObject& route, const QString& path,
                                          const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("thread")).toString(), path, &bytes))
        return *missing;
    QJsonObject object = QJsonDocument::fromJson(bytes).object();
    QJsonArray items = object.value(QStringLiteral("data")).toArray();
    const QString key = params.value(route.value(QStringLiteral("key")).toString());
    // Without the key only the fixture's own items are sent.
    if (!key.isEmpty()) {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        for (const QJsonValue& item :
             stored_->boxes.value(route.value(QStringLiteral("box")).toString() + QLatin1Char('\n') + key))
            items.append(item);
    }
    object.insert(QStringLiteral("data"), items);
    return {LoopbackServer::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact)), {}};
}

// Merges the listed fields' values into the marks kept for this box and key; a later mark
// overwrites an earlier value of the same field, and withMarks applies them to objects whose match
// field equals the key.
SampleRouter::Answer SampleRouter::mark(const QJsonObject& route, const QString& path,
                                        const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    const QString key = params.value(route.value(QStringLiteral("key")).toString());
    // Without the key nothing is kept, as with "store".
    if (key.isEmpty()) return {LoopbackServer::Reply::json(bytes), {}};
    std::lock_guard<std::mutex> lock(stored_->mutex);
    QJsonObject& kept = stored_->marks[route.value(QStringLiteral("mark")).toString()][key];
    for (const QJsonValue& field : route.value(QStringLiteral("fields")).toArray()) {
        const QString value = params.value(field.toString());
        // Empty, "0" and "false" values are skipped rather than stored, so this route never clears
        // a mark once set.
        if (value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("false")) continue;
        kept.insert(field.toString(), value);
    }
    return {LoopbackServer::Reply::json(bytes), {}};
}

// Raises the tally of key in the count box by one per request; withCounts adds the tallies to the
// numbers of a fixture.
SampleRouter::Answer SampleRouter::count(const QJsonObject& route, const QString& path,
                                         const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    const QString key = params.value(route.value(QStringLiteral("key")).toString());
    if (!key.isEmpty()) {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        ++stored_->counts[route.value(QStringLiteral("count")).toString()][key];
    }
    return {LoopbackServer::Reply::json(bytes), {}};
}

// Keeps, per box, an ordered list of pinned answer ids with the latest last; withPins reads it to
// choose the one answer shown as pinned.
SampleRouter::Answer SampleRouter::pin(const QJsonObject& route, const QString& path,
                                       const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    const QString answer = params.value(route.value(QStringLiteral("key")).toString());
    if (answer.isEmpty())
        return {errorReply(kBadParameterCode, QStringLiteral("没有要置顶的回复")),
                QStringLiteral("pin without an answer")};
    std::lock_guard<std::mutex> lock(stored_->mutex);
    QStringList& pins = stored_->pins[route.value(QStringLiteral("pin")).toString()];
    // Pinned again, it is the latest pin.
    pins.removeAll(answer);
    pins.append(answer);
    return {LoopbackServer::Reply::json(bytes), {}};
}

// Copies the pins under the lock and rewrites the page outside it, marking the one listed answer
// with the latest pin.
QByteArray SampleRouter::withPins(const QByteArray& detail, const QString& box) const {
    QStringList pins;
    {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        pins = stored_->pins.value(box);
    }
    if (pins.isEmpty()) return detail;
    QJsonObject reply = QJsonDocument::fromJson(detail).object();
    QJsonObject base = reply.value(QStringLiteral("baseObj")).toObject();
    // The question's latest pin among the answers it lists; one pin a question,
    // so a later pin takes the place of an earlier one (or the page's own).
    QString pinned;
    // indexOf of the empty start is -1, so the first listed answer with any pin wins over nothing,
    // and an answer never pinned (also -1) never wins. Example: pins [a, b, c] and answers listed
    // b then a give b index 1 and a index 0, so b is pinned.
    for (const QString& group : kAnswerGroups)
        for (const QJsonValue& main : base.value(group).toArray()) {
            const QString id = main.toObject().value(QStringLiteral("mainId")).toString();
            if (pins.indexOf(id) > pins.indexOf(pinned)) pinned = id;
        }
    // No listed answer was ever pinned, so the page keeps its own isTop marks.
    if (pinned.isEmpty()) return detail;
    for (const QString& group : kAnswerGroups) {
        QJsonArray answers = base.value(group).toArray();
        for (qsizetype i = 0; i < answers.size(); ++i) {
            QJsonObject main = answers.at(i).toObject();
            // Every listed answer is rewritten, so the page's own isTop true on another answer
            // turns false.
            main.insert(QStringLiteral("isTop"), main.value(QStringLiteral("mainId")).toString() == pinned);
            answers.replace(i, main);
        }
        base.insert(group, answers);
    }
    reply.insert(QStringLiteral("baseObj"), base);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

namespace {

// `value` with every object in it passed through `change`, nested objects
// before the one that holds them.
QJsonValue sampleEachObject(const QJsonValue& value, const std::function<void(QJsonObject&)>& change) {
    // Arrays are rebuilt item by item; scalars come back unchanged.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) out.append(sampleEachObject(item, change));
        return out;
    }
    if (!value.isObject()) return value;
    QJsonObject object = value.toObject();
    // Children are rewritten before change runs on the object holding them, so change sees nested
    // values already changed, and the top object itself is changed last.
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = sampleEachObject(it.value(), change);
    change(object);
    return object;
}

// `value` with each object's tallied numbers raised: fields maps an id field
// to the number field, or list of them, that its tally raises; a name written
// "!flag" is a flag the tally sets instead. Only fields the object has change.
QJsonValue sampleAddCounts(const QJsonValue& value, const QHash<QString, qint64>& counts,
                           const QJsonObject& fields) {
    return sampleEachObject(value, [&](QJsonObject& object) {
        for (auto field = fields.constBegin(); field != fields.constEnd(); ++field) {
            const QString id = object.value(field.key()).toString();
            const auto found = counts.constFind(id);
            // An empty id or one with no tally leaves the object as it is.
            if (id.isEmpty() || found == counts.constEnd()) continue;
            const QJsonArray targets =
                field.value().isArray() ? field.value().toArray() : QJsonArray{field.value()};
            for (const QJsonValue& target : targets) {
                QString name = target.toString();
                // A name beginning with '!' sets a flag to true instead of adding the tally.
                const bool flag = name.startsWith(QLatin1Char('!'));
                if (flag) name.remove(0, 1);
                // Only fields the object already has change; no counter or flag is added.
                if (!object.contains(name)) continue;
                if (flag) {
                    object.insert(name, true);
                    continue;
                }
                const QJsonValue old = object.value(name);
                // A numeric text is read as its number, other text as 0, and the sum is written as
                // a JSON number: "3" with a tally of 2 becomes 5.
                const qint64 before = old.isString() ? old.toString().toLongLong() : qint64(old.toDouble());
                object.insert(name, before + *found);
            }
        }
    });
}

}  // namespace

// Copies the tallies of the route's counted box under the lock and rewrites outside it, so
// requests recording counts are not held up by the JSON work.
QByteArray SampleRouter::withCounts(const QByteArray& fixture, const QJsonObject& route) const {
    QHash<QString, qint64> counts;
    {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        counts = stored_->counts.value(route.value(QStringLiteral("counted")).toString());
    }
    if (counts.isEmpty()) return fixture;
    const QJsonDocument doc = QJsonDocument::fromJson(fixture);
    // A fixture that is not a JSON object passes through untouched.
    if (!doc.isObject()) return fixture;
    return QJsonDocument(
               sampleAddCounts(doc.object(), counts, route.value(QStringLiteral("fields")).toObject())
                   .toObject())
        .toJson(QJsonDocument::Compact);
}

// Counts saved main answers per question id across every saved answer, then adds each question's
// count to its number field; questions with none are copied as they were.
QJsonArray SampleRouter::withSavedCounts(const QJsonArray& items, const QString& idField) const {
    QHash<QString, qint64> mains;
    for (const auto& e : answers_->all())
        if (e.isMain()) ++mains[e.qid];
    if (mains.isEmpty()) return items;
    QJsonArray out;
    for (const QJsonValue& item : items) {
        QJsonObject question = item.toObject();
        const qint64 added = mains.value(question.value(idField).toString());
        if (added > 0) {
            const QJsonValue old = question.value(QStringLiteral("number"));
            // As in sampleAddCounts, a numeric text is read as its number and the sum is written
            // back as a number.
            const qint64 before = old.isString() ? old.toString().toLongLong() : qint64(old.toDouble());
            question.insert(QStringLiteral("number"), before + added);
        }
        out.append(question);
    }
    return out;
}

namespace {

// For each object whose match field is a key with marks, every marked field is written in the type
// it had; a marked field the object lacks is added as text.
QJsonValue sampleApplyMarks(const QJsonValue& value, const QHash<QString, QJsonObject>& marks,
                            const QString& match) {
    return sampleEachObject(value, [&](QJsonObject& object) {
        const auto found = marks.constFind(object.value(match).toString());
        if (found == marks.constEnd()) return;
        for (auto field = found->constBegin(); field != found->constEnd(); ++field)
            object.insert(field.key(), sampleTypedLike(field.value().toString(), object.value(field.key())));
    });
}

}  // namespace

QByteArray SampleRouter::withMarks(const QByteArray& fixture, const QString& box,
                                   const QString& match) const {
    QHash<QString, QJsonObject> marks;
    {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        // The box's marks are copied under the lock; the JSON is rewritten after the lock is
        // released.
        marks = stored_->marks.value(box);
    }
    // No marks, or no match field named by the route, leaves the bytes unchanged without parsing
    // them.
    if (marks.isEmpty() || match.isEmpty()) return fixture;
    const QJsonDocument doc = QJsonDocument::fromJson(fixture);
    if (!doc.isObject()) return fixture;
    return QJsonDocument(sampleApplyMarks(doc.object(), marks, match).toObject())
        .toJson(QJsonDocument::Compact);
}

namespace {

// Listed fields take their cleared value in their own type: a bool becomes false, a number 0, a
// numeric text "0" and any other text "false". Nulls, arrays and objects are left as they are.
QJsonValue sampleClearFlags(const QJsonValue& value, const QSet<QString>& fields) {
    return sampleEachObject(value, [&](QJsonObject& object) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!fields.contains(it.key())) continue;
            if (it.value().isBool()) {
                it.value() = false;
            } else if (it.value().isDouble()) {
                it.value() = 0;
            } else if (it.value().isString()) {
                bool number = false;
                it.value().toString().toLongLong(&number);
                it.value() = number ? QStringLiteral("0") : QStringLiteral("false");
            }
        }
    });
}

}  // namespace

// Appends a copy of the route's template item, with the parameter's value in its field, to the
// fixture's data; without the value, or for a fixture that is not a non-empty object, the bytes
// pass unchanged.
QByteArray SampleRouter::withPostedItem(const QByteArray& fixture, const QJsonObject& how,
                                        const QMap<QString, QString>& params) {
    const QString value = params.value(how.value(QStringLiteral("param")).toString());
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    if (value.isEmpty() || object.isEmpty()) return fixture;
    QJsonObject item = how.value(QStringLiteral("item")).toObject();
    item.insert(how.value(QStringLiteral("field")).toString(), value);
    QJsonArray data = object.value(QStringLiteral("data")).toArray();
    data.append(item);
    object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Applies sampleClearFlags to the whole reply; no listed fields, or a reply that is not a JSON
// object, leaves the bytes untouched.
QByteArray SampleRouter::withFlagsCleared(const QByteArray& reply, const QJsonArray& fields) {
    QSet<QString> names;
    for (const QJsonValue& f : fields) names.insert(f.toString());
    const QJsonDocument doc = QJsonDocument::fromJson(reply);
    if (!doc.isObject() || names.isEmpty()) return reply;
    return QJsonDocument(sampleClearFlags(doc.object(), names).toObject()).toJson(QJsonDocument::Compact);
}

// Sets each listed parameter's value as a top-level field of the fixture; an empty or absent
// parameter leaves that field as the fixture has it.
QByteArray SampleRouter::withEchoedFields(const QByteArray& fixture, const QJsonObject& route,
                                          const QMap<QString, QString>& params) {
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    if (object.isEmpty()) return fixture;
    for (const QJsonValue& field : route.value(QStringLiteral("echo")).toArray()) {
        const QString value = params.value(field.toString());
        if (!value.isEmpty()) object.insert(field.toString(), value);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

namespace {
// Whether the name found in `text` at `at`, `length` long, stands there
// whole: no letter or digit goes on with it on either side (a name that
// holds it, starts or ends with it is another name), but "回复" may lead it.
bool sampleWholeNameAt(const QString& text, qsizetype at, qsizetype length) {
    // Example: in "abc" the name "ab" is not whole, because "c" follows it; in "x ab." it is,
    // since a space and a dot bound it.
    const qsizetype end = at + length;
    const bool closed = end == text.size() || !text.at(end).isLetterOrNumber();
    // Chinese characters count as letters for isLetterOrNumber, so without this exception a name
    // right after that word would not count as whole.
    const bool opened = at == 0 || !text.at(at - 1).isLetterOrNumber() ||
                        QStringView(text).first(at).endsWith(QStringLiteral("回复"));
    return closed && opened;
}

// `text` with each whole `from` replaced by `to`; what is already `to` (a
// new name that holds the old one) stays as it is.
QString sampleRenamed(const QString& text, const QString& from, const QString& to) {
    // Returns text unchanged when from is empty or absent, and to when the whole text is from.
    if (from.isEmpty() || !text.contains(from)) return text;
    if (text == from) return to;
    QString out;
    qsizetype done = 0;
    // Searching again from at + 1 finds overlapping occurrences; those starting inside text
    // already copied (at < done) are skipped.
    for (qsizetype at = text.indexOf(from); at >= 0; at = text.indexOf(from, at + 1)) {
        if (at < done) continue;
        // Inside an occurrence of the new name: step over all of it.
        const qsizetype newAt = to.isEmpty() ? -1 : text.lastIndexOf(to, at);
        if (newAt >= 0 && newAt + to.size() >= at + from.size()) {
            out += QStringView(text).sliced(done, newAt + to.size() - done);
            done = newAt + to.size();
            continue;
        }
        // An occurrence that is part of a longer word is left to be copied later with the text
        // around it.
        if (!sampleWholeNameAt(text, at, from.size())) continue;
        out += QStringView(text).sliced(done, at - done);
        out += to;
        done = at + from.size();
    }
    // Whatever follows the last replacement is copied unchanged.
    return out.append(QStringView(text).sliced(done));
}

using SampleNames = QList<QPair<QString, QString>>;

// Declared ahead because the document and value versions call each other for text that holds a
// JSON document.
QJsonValue sampleRenamed(const QJsonValue& value, const SampleNames& names);

// A JSON document with the names replaced, written as `format`; null when
// `json` is no document.
QByteArray sampleRenamedDocument(const QByteArray& json, const SampleNames& names,
                                 QJsonDocument::JsonFormat format) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Any parse error gives a null array, which the callers read as "not a document" and fall back
    // to the text as it was.
    if (error.error != QJsonParseError::NoError) return {};
    const QJsonValue renamed =
        sampleRenamed(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), names);
    // An array stays an array and an object an object, written in the format the caller asks for.
    return (renamed.isArray() ? QJsonDocument(renamed.toArray()) : QJsonDocument(renamed.toObject()))
        .toJson(format);
}

// Walks arrays and objects, keeping keys as they are and renaming only string values; numbers,
// bools and nulls pass through.
QJsonValue sampleRenamed(const QJsonValue& value, const SampleNames& names) {
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) out.append(sampleRenamed(item, names));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it) it.value() = sampleRenamed(it.value(), names);
        return out;
    }
    if (!value.isString()) return value;
    const QString text = value.toString();
    // A text that is a JSON document (an essence picture's) is renamed as a document.
    if (text.startsWith(QLatin1Char('{')) || text.startsWith(QLatin1Char('['))) {
        const QByteArray document = sampleRenamedDocument(
            text.toUtf8(), names,
            text.contains(QLatin1Char('\n')) ? QJsonDocument::Indented : QJsonDocument::Compact);
        // Text that starts like JSON but does not parse falls through to plain renaming.
        if (!document.isNull()) return QString::fromUtf8(document);
    }
    QString renamed = text;
    // Each (from, to) pair works on the previous pair's result, so the order of names matters when
    // one pair's new name is another's old one.
    for (const auto& [from, to] : names) renamed = sampleRenamed(renamed, from, to);
    return renamed;
}
}  // namespace

// Records that an account id now shows a new name instead of its directory name, for
// withNamesSignedIn. The id comes from the request or, failing that, from the reply's top level.
void SampleRouter::keepName(const QJsonObject& rule, const QByteArray& reply,
                            const QMap<QString, QString>& params) const {
    const QString idKey = rule.value(QStringLiteral("id")).toString();
    QString id = params.value(idKey);
    if (id.isEmpty()) {
        const QJsonValue fromReply = QJsonDocument::fromJson(reply).object().value(idKey);
        // A numeric id in the reply becomes its decimal text, so 42 and "42" find the same
        // directory row.
        id = fromReply.isDouble() ? QString::number(fromReply.toInteger()) : fromReply.toString();
    }
    const QString name = params.value(rule.value(QStringLiteral("name")).toString());
    // Without an id there is nothing to record, and any earlier rename stays as it was.
    if (id.isEmpty()) return;
    const QJsonObject directory = rule.value(QStringLiteral("directory")).toObject();
    // own is the id's name in the directory file; an id no row has gives an empty name, which
    // removes the entry below.
    const QString own = rowOf(directory.value(QStringLiteral("file")).toString(),
                              directory.value(QStringLiteral("key")).toString(), id)
                            .value(directory.value(QStringLiteral("name")).toString())
                            .toString();
    std::lock_guard<std::mutex> lock(stored_->mutex);
    // Sending no name, or the directory's own name, removes the rename; otherwise id maps to (old,
    // new), replacing any earlier rename of the same id.
    if (own.isEmpty() || name.isEmpty() || own == name)
        stored_->names.remove(id);
    else
        stored_->names.insert(id, {own, name});
}

// Renames old names to new ones in every routed reply; the pairs are copied under the lock and
// applied outside it.
QByteArray SampleRouter::withNamesSignedIn(const QByteArray& body) const {
    SampleNames names;
    {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        for (const auto& pair : std::as_const(stored_->names)) names.append(pair);
    }
    if (names.isEmpty()) return body;
    bool named = false;
    // A byte search comes first, so the JSON is parsed and rewritten only when some old name
    // occurs in the body.
    for (const auto& pair : names) named = named || body.contains(pair.first.toUtf8());
    if (!named) return body;
    const QByteArray renamed = sampleRenamedDocument(body, names, QJsonDocument::Compact);
    // A body that is not JSON, such as a page, goes out as it was.
    return renamed.isNull() ? body : renamed;
}

// What the answer rules know of one question: gathered by questionPages from its page fixture, its
// flat list fixture and the saved answers.
struct SampleRouter::QuestionPages {
    QJsonObject question;            // empty when no page knows the question
    QHash<QString, QString> mainOf;  // every answer id on the pages -> the main answer of its thread
    QHash<QString, QString> nameOf;  // every answer id -> the name it shows
};

SampleRouter::QuestionPages SampleRouter::questionPages(const QJsonObject& how, const QString& qid) const {
    QuestionPages pages;
    const auto read = [&](const QString& key) {
        QString problem;
        // {qid} in the rule's detail and list names is filled from qid alone; with no route there
        // is no fallback, so an id that is not a token gives an empty name and an empty object.
        const QString name = filledName(how.value(key).toString(), QJsonObject(), {{"qid", qid}}, &problem);
        QByteArray bytes;
        if (name.isEmpty() || !readFixture(name, &bytes)) return QJsonObject();
        return QJsonDocument::fromJson(bytes).object();
    };
    // The question's page: its three groups of main answers with their threads.
    const QJsonObject base = read(QStringLiteral("detail")).value(QStringLiteral("baseObj")).toObject();
    pages.question = base.value(QStringLiteral("question")).toObject();
    for (const QString& group : kAnswerGroups) {
        for (const QJsonValue& value : base.value(group).toArray()) {
            const QJsonObject main = value.toObject();
            const QString mainId = main.value(QStringLiteral("mainId")).toString();
            // A main answer is the main of its own thread.
            pages.mainOf.insert(mainId, mainId);
            pages.nameOf.insert(mainId, main.value(QStringLiteral("mainUserName")).toString());
            for (const QJsonValue& child : main.value(QStringLiteral("answerSecondaryVos")).toArray()) {
                const QString id = child.toObject().value(QStringLiteral("secondaryId")).toString();
                pages.mainOf.insert(id, mainId);
                pages.nameOf.insert(id,
                                    child.toObject().value(QStringLiteral("secondaryUserName")).toString());
            }
        }
    }
    // Its flat answer list, which a question without a page may have alone.
    const QJsonObject list = read(QStringLiteral("list"));
    // The page's question wins; the list's question is used only when no page knows it.
    if (pages.question.isEmpty()) pages.question = list.value(QStringLiteral("question")).toObject();
    for (const QJsonValue& value : list.value(QStringLiteral("data")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QStringLiteral("id")).toString();
        const QString parent = row.value(QStringLiteral("parentid")).toString();
        // Ids the page already gave keep their main; a row whose parentid is empty or "0" is its
        // own main, and any other row takes its parentid as its main as written.
        if (id.isEmpty() || pages.mainOf.contains(id)) continue;
        pages.mainOf.insert(id, parent.isEmpty() || parent == QLatin1String("0") ? id : parent);
        pages.nameOf.insert(id, row.value(QStringLiteral("name")).toString());
    }
    // Saved answers come last and overwrite, taking the main and name that answers_ holds for
    // them.
    for (const auto& e : answers_->forQuestion(qid)) {
        pages.mainOf.insert(e.aid, e.mainId);
        pages.nameOf.insert(e.aid, e.userName);
    }
    // The question object copied into saved answers goes without its aList field.
    pages.question.remove(QStringLiteral("aList"));
    return pages;
}

// Stores a posted answer or reply in answers_ and returns the fixture with the new aid. With a
// question rule the answer is first checked against its question's pages and given its question,
// the name it answers, its role and its user's nickname.
SampleRouter::Answer SampleRouter::saveAnswer(const QJsonObject& route, const QByteArray& fixture,
                                              const QMap<QString, QString>& params) const {
    SampleAnswers::Entry entry;
    entry.qid = params.value(QStringLiteral("qid"));
    entry.parentid = params.value(QStringLiteral("parentid"));
    entry.userName = params.value(QStringLiteral("userName"));
    entry.hfUserName = params.value(QStringLiteral("hfUserName"));
    entry.answer = params.value(QStringLiteral("answer"));
    entry.userid = params.value(QStringLiteral("userid"));
    // Both qid and answer text are required; the check comes before any fixture of the question is
    // read.
    if (entry.qid.isEmpty() || entry.answer.isEmpty())
        return {errorReply(kBadParameterCode, QStringLiteral("回复不能为空")),
                QStringLiteral("answer without text")};
    if (route.contains(QStringLiteral("question"))) {
        // An answer is kept only where its question's pages can show it.
        const QuestionPages pages =
            questionPages(route.value(QStringLiteral("question")).toObject(), entry.qid);
        // An answer to a question no page or list knows is refused, so nothing is kept for it.
        if (pages.question.isEmpty())
            return {errorReply(kGoneQuestionCode, QStringLiteral("该问题不存在或已被删除")),
                    QStringLiteral("answer to an unknown question")};
        // dropAnswers names the removal file whose ids mark answers that are gone.
        const QString removedFile = route.value(QStringLiteral("dropAnswers")).toString();
        entry.question = pages.question;
        // A main answer answers the question's title; a reply answers the author of the answer it
        // replies to.
        if (entry.isMain()) {
            entry.answeredName = pages.question.value(QStringLiteral("title")).toString();
        } else {
            // A reply finds its thread through mainOf; one to an id no page knows, or to a removed
            // answer or thread, is refused before anything is stored.
            entry.mainId = pages.mainOf.value(entry.parentid);
            if (entry.mainId.isEmpty() || isRemoved(removedFile, entry.parentid) ||
                isRemoved(removedFile, entry.mainId))
                return {errorReply(kGoneAnswerCode, QStringLiteral("要回复的内容不存在或已被删除")),
                        QStringLiteral("reply to an unknown answer")};
            entry.answeredName = pages.nameOf.value(entry.parentid);
        }
        // The role is the one whose rolename equals the posted userName; when none has it, roleId
        // and rolePhoto stay empty.
        const QJsonObject role = rowOf(route.value(QStringLiteral("roles")).toString(),
                                       QStringLiteral("rolename"), entry.userName);
        entry.roleId = role.value(QStringLiteral("id")).toString();
        entry.rolePhoto = role.value(QStringLiteral("photourl")).toString();
        if (!entry.userid.isEmpty())
            entry.nick = rowOf(route.value(QStringLiteral("users")).toString(), QStringLiteral("fk_user_id"),
                               entry.userid)
                             .value(QStringLiteral("user_name"))
                             .toString();
    }
    // The entry answers_ returns carries the aid that goes into the reply.
    entry = answers_->add(entry);
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    object.insert(QStringLiteral("aid"), entry.aid);
    return {jsonReply(object), {}};
}

// Rows for the answers the "by" user saved, together with those whose ids the "local" parameter
// lists, as answers_ selects them.
QJsonArray SampleRouter::answeredFor(const QJsonObject& how, const QMap<QString, QString>& params) const {
    const QString by = params.value(how.value(QStringLiteral("by")).toString());
    const QStringList local = how.contains(QStringLiteral("local"))
                                  ? params.value(how.value(QStringLiteral("local")).toString())
                                        .split(QLatin1Char(','), Qt::SkipEmptyParts)
                                  : QStringList();
    const QString removedFile = how.value(QStringLiteral("dropAnswers")).toString();
    // "as": "questions" shows each answer as a question row; otherwise it is a list row.
    const bool asQuestions = how.value(QStringLiteral("as")).toString() == QLatin1String("questions");
    QJsonArray rows;
    for (const auto& e : answers_->sentBy(by, local)) {
        // Gone with it: a deleted answer, and the replies of a deleted main answer.
        if (isRemoved(removedFile, e.aid) || isRemoved(removedFile, e.mainId)) continue;
        rows.append(asQuestions ? e.questionRow() : e.listRow());
    }
    return rows;
}

// Puts the user's saved answers before the fixture's own in the "into" array and raises the page
// block's rowCount by their number: a rowCount of 10 with 3 answers becomes 13.
QByteArray SampleRouter::withAnsweredInto(const QByteArray& fixture, const QJsonObject& how,
                                          const QMap<QString, QString>& params) const {
    const QJsonArray answered = answeredFor(how, params);
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    // No saved answers, or a fixture that is not a non-empty object, leaves the bytes as they are.
    if (answered.isEmpty() || object.isEmpty()) return fixture;
    const QString into = how.value(QStringLiteral("into")).toString();
    QJsonArray list = answered;
    for (const QJsonValue& item : object.value(into).toArray()) list.append(item);
    object.insert(into, list);
    const QString page = how.value(QStringLiteral("page")).toString();
    // rowCount is raised only where the named page block exists as an object.
    if (!page.isEmpty() && object.value(page).isObject()) {
        QJsonObject block = object.value(page).toObject();
        block.insert(QStringLiteral("rowCount"),
                     block.value(QStringLiteral("rowCount")).toInteger() + answered.size());
        object.insert(page, block);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Hands the listed answer ids to owner, with owner's user_name from the users file; without an
// owner nothing changes. The fixture is the reply either way.
SampleRouter::Answer SampleRouter::claimAnswers(const QJsonObject& route, const QString& path,
                                                const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    const QJsonObject how = route.value(QStringLiteral("claimAnswers")).toObject();
    const QString owner = params.value(how.value(QStringLiteral("owner")).toString());
    if (!owner.isEmpty())
        answers_->claim(
            owner,
            params.value(how.value(QStringLiteral("ids")).toString())
                .split(QLatin1Char(','), Qt::SkipEmptyParts),
            rowOf(route.value(QStringLiteral("users")).toString(), QStringLiteral("fk_user_id"), owner)
                .value(QStringLiteral("user_name"))
                .toString());
    return {LoopbackServer::Reply::json(bytes), {}};
}

// Takes out answers whose ids were removed, from either a question page or a flat answer list.
QByteArray SampleRouter::withoutRemovedAnswers(const QByteArray& detail, const QString& removedFile) const {
    QSet<QString> gone;
    {
        std::lock_guard<std::mutex> lock(removed_->mutex);
        const auto found = removed_->values.constFind(removedFile);
        if (found == removed_->values.constEnd()) return detail;
        // Every removed value of the file, under any field, counts as a gone answer id.
        for (const auto& ids : *found) gone.unite(ids);
    }
    if (gone.isEmpty()) return detail;
    QJsonObject reply = QJsonDocument::fromJson(detail).object();
    // A reply without baseObj is read as a flat list of rows.
    if (!reply.contains(QStringLiteral("baseObj"))) {
        // A flat answer list: the answers gone, and the replies of a main answer gone with it.
        QJsonArray kept;
        for (const QJsonValue& row : reply.value(QStringLiteral("data")).toArray())
            if (!gone.contains(row.toObject().value(QStringLiteral("id")).toString()) &&
                !gone.contains(row.toObject().value(QStringLiteral("parentid")).toString()))
                kept.append(row);
        reply.insert(QStringLiteral("data"), kept);
        return QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }
    QJsonObject base = reply.value(QStringLiteral("baseObj")).toObject();
    for (const QString& group : kAnswerGroups) {
        QJsonArray kept;
        for (const QJsonValue& value : base.value(group).toArray()) {
            QJsonObject main = value.toObject();
            // A gone main answer takes its whole thread with it; otherwise only the gone replies
            // leave the thread.
            if (gone.contains(main.value(QStringLiteral("mainId")).toString())) continue;
            QJsonArray children;
            for (const QJsonValue& child : main.value(QStringLiteral("answerSecondaryVos")).toArray())
                if (!gone.contains(child.toObject().value(QStringLiteral("secondaryId")).toString()))
                    children.append(child);
            main.insert(QStringLiteral("answerSecondaryVos"), children);
            kept.append(main);
        }
        base.insert(group, kept);
    }
    reply.insert(QStringLiteral("baseObj"), base);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

namespace {

// The role a saved answer was given in, as the rows that show it carry it:
// its id opens the role's page, its picture is the author's head. An answer
// in a name no role has carries neither, and shows the default head.
void sampleInsertRole(QJsonObject& row, const QString& idKey, const QString& pictureKey,
                      const SampleAnswers::Entry& e) {
    // Only non-empty role values are written, so a row keeps the fixture's own value when the
    // entry has none.
    if (!e.roleId.isEmpty()) row.insert(idKey, e.roleId);
    if (!e.rolePhoto.isEmpty()) row.insert(pictureKey, e.rolePhoto);
}

}  // namespace

// Adds the question's saved answers to its page, in the order answers_ lists them: main answers at
// the front of the first group, replies at the end of their thread. The question's number rises by
// the count of new main answers.
QByteArray SampleRouter::withSavedAnswers(const QByteArray& detail, const QString& questionId) const {
    const QList<SampleAnswers::Entry> saved = answers_->forQuestion(questionId);
    if (saved.isEmpty()) return detail;
    QJsonObject reply = QJsonDocument::fromJson(detail).object();
    QJsonObject base = reply.value(QStringLiteral("baseObj")).toObject();
    const QStringList& groups = kAnswerGroups;
    int mains = 0;
    for (const auto& e : saved) {
        // Here a main answer is one whose parentid is empty or "0".
        if (e.parentid.isEmpty() || e.parentid == QLatin1String("0")) {
            // The newest group shows a new main answer first.
            QJsonObject main{{"mainId", e.aid},
                             {"mainParentId", "0"},
                             {"mainFkQuestionId", e.qid},
                             {"mainUserName", e.userName},
                             {"mainFkUnitUserId", e.userid},
                             {"mainAnswer", e.answer},
                             {"mainXiliNum", 0},
                             {"mainFlag", "0"},
                             {"mainLevel", 0},
                             {"jingCount", 0},
                             {"self", "1"},
                             {"isTop", false},
                             // The author may pin it once it has replies enough.
                             {"showSettingTop", true},
                             {"mainIsNew", "1"},
                             {"answerSecondaryVos", QJsonArray()}};
            sampleInsertRole(main, QStringLiteral("mainRoleId"), QStringLiteral("mainPhotoUrl"), e);
            // Prepending each main in turn puts the last saved one first in the newest group.
            QJsonArray fresh = base.value(groups.first()).toArray();
            fresh.prepend(main);
            base.insert(groups.first(), fresh);
            ++mains;
            continue;
        }
        QJsonObject reply2{{"secondaryId", e.aid},
                           {"secondaryFkQuestionId", e.qid},
                           {"secondaryUserName", e.userName},
                           {"secondaryHfUserName", e.hfUserName},
                           {"secondaryFkUnitUserId", e.userid},
                           {"secondaryAnswer", e.answer},
                           {"secondaryXiliNum", 0},
                           {"secondaryFlag", "0"},
                           {"secondaryLevel", 0},
                           {"self", "1"},
                           {"secondaryIsNew", true}};
        sampleInsertRole(reply2, QStringLiteral("secondaryRoleId"), QStringLiteral("secondaryPhotoUrl"), e);
        // Replies are one flat thread under their main answer: a reply to a
        // reply joins the thread that holds it, naming whom it answers.
        for (const QString& group : groups) {
            QJsonArray answers = base.value(group).toArray();
            for (qsizetype i = 0; i < answers.size(); ++i) {
                QJsonObject main = answers.at(i).toObject();
                const QString mainId = main.value(QStringLiteral("mainId")).toString();
                QJsonArray children = main.value(QStringLiteral("answerSecondaryVos")).toArray();
                QString answered;
                // The main answer itself is checked before its replies, so a reply to it names the
                // main's author.
                bool found = mainId == e.parentid;
                if (found) answered = main.value(QStringLiteral("mainUserName")).toString();
                for (qsizetype c = 0; c < children.size() && !found; ++c) {
                    const QJsonObject child = children.at(c).toObject();
                    found = child.value(QStringLiteral("secondaryId")).toString() == e.parentid;
                    if (found) answered = child.value(QStringLiteral("secondaryUserName")).toString();
                }
                if (!found) continue;
                QJsonObject child = reply2;
                // secondaryParentId is always the thread's main, even for a reply to a reply.
                child.insert(QStringLiteral("secondaryParentId"), mainId);
                // Without a posted hfUserName, the reply names the author of the answer it
                // matched.
                if (e.hfUserName.isEmpty()) child.insert(QStringLiteral("secondaryHfUserName"), answered);
                children.append(child);
                main.insert(QStringLiteral("answerSecondaryVos"), children);
                answers.replace(i, main);
            }
            base.insert(group, answers);
        }
    }
    QJsonObject question = base.value(QStringLiteral("question")).toObject();
    question.insert(QStringLiteral("number"), question.value(QStringLiteral("number")).toInt() + mains);
    base.insert(QStringLiteral("question"), question);
    reply.insert(QStringLiteral("baseObj"), base);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Adds the question's saved answers to its flat answer list: main answers at the end, each reply
// right after the last row of its thread.
QByteArray SampleRouter::withSavedRows(const QByteArray& list, const QString& questionId) const {
    const QList<SampleAnswers::Entry> saved = answers_->forQuestion(questionId);
    if (saved.isEmpty()) return list;
    QJsonObject reply = QJsonDocument::fromJson(list).object();
    QJsonArray rows = reply.value(QStringLiteral("data")).toArray();
    const auto idOf = [&](qsizetype i) {
        return rows.at(i).toObject().value(QStringLiteral("id")).toString();
    };
    const auto parentOf = [&](qsizetype i) {
        return rows.at(i).toObject().value(QStringLiteral("parentid")).toString();
    };
    for (const auto& e : saved) {
        QJsonObject row{{"id", e.aid},
                        {"parentid", "0"},
                        {"flag", "0"},
                        {"name", e.userName},
                        {"answer", e.answer},
                        {"xiliNum", 0},
                        {"fk_question_id", e.qid},
                        {"userid", e.userid},
                        {"createTime", e.time}};
        // In list rows the role id goes in vid and its picture in photourl; roleId repeats the id
        // when there is one.
        sampleInsertRole(row, QStringLiteral("vid"), QStringLiteral("photourl"), e);
        if (!e.roleId.isEmpty()) row.insert(QStringLiteral("roleId"), e.roleId);
        // Main answers are appended in order, so replies saved later can find them in rows.
        if (e.parentid.isEmpty() || e.parentid == QLatin1String("0")) {
            rows.append(row);
            continue;
        }
        qsizetype answered = -1;
        for (qsizetype i = 0; i < rows.size() && answered < 0; ++i)
            if (idOf(i) == e.parentid) answered = i;
        if (answered < 0) continue;  // the answer replied to is not in this list
        // Each reply names the main answer of its thread and follows its thread's last row.
        const QString thread = parentOf(answered) == QLatin1String("0") ? e.parentid : parentOf(answered);
        qsizetype last = answered;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (idOf(i) == thread || parentOf(i) == thread) last = std::max(last, i);
        row.insert(QStringLiteral("parentid"), thread);
        // Without a posted hfUserName, the reply names the author of the row it answers.
        row.insert(QStringLiteral("hf_user_name"),
                   e.hfUserName.isEmpty()
                       ? rows.at(answered).toObject().value(QStringLiteral("name")).toString()
                       : e.hfUserName);
        rows.insert(last + 1, row);
    }
    reply.insert(QStringLiteral("data"), rows);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Records each comma-joined value of the parameter as removed from every listed file under field;
// later reads of those files leave such items out. The reply is an empty success list.
SampleRouter::Answer SampleRouter::removeItems(const QJsonObject& route, const QString& path,
                                               const QMap<QString, QString>& params) const {
    const QJsonValue files = route.value(QStringLiteral("remove"));
    // One file name and an array of them take the same path.
    const QJsonArray names = files.isArray() ? files.toArray() : QJsonArray{files};
    QStringList resolved;
    for (const QJsonValue& name : names) {
        QString problem;
        // Every file name must resolve before anything is recorded, so one bad parameter records
        // nothing.
        const QString file = filledName(name.toString(), route, params, &problem);
        if (file.isEmpty()) {
            if (problem.isEmpty()) problem = QStringLiteral("route without a file");
            return {errorReply(kBadParameterCode, problem + QStringLiteral(" for ") + path), problem};
        }
        resolved.append(file);
    }
    const QString field = route.value(QStringLiteral("field")).toString();
    // An empty parameter gives no values and records nothing, yet the reply still reports success.
    const QStringList values = params.value(route.value(QStringLiteral("param")).toString())
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts);
    {
        std::lock_guard<std::mutex> lock(removed_->mutex);
        for (const QString& file : resolved)
            for (const QString& value : values) removed_->values[file][field].insert(value);
    }
    // dropAsked passes the same values to asked_ for its own removal.
    if (route.value(QStringLiteral("dropAsked")).toBool()) asked_->remove(values);
    return {jsonReply(
                QJsonObject{{QStringLiteral("sysResp"), okObject()}, {QStringLiteral("data"), QJsonArray()}}),
            {}};
}

// Builds a directory from the rule's file, key and name; an empty rule or an unreadable file
// leaves no rows but keeps key and name as the rule gives them.
SampleFollows::Directory SampleRouter::directory(const QJsonObject& rule) const {
    SampleFollows::Directory d;
    d.key = rule.value(QStringLiteral("key")).toString();
    d.name = rule.value(QStringLiteral("name")).toString();
    QByteArray bytes;
    if (!rule.isEmpty() && readFixture(rule.value(QStringLiteral("file")).toString(), &bytes))
        d.rows = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("data")).toArray();
    return d;
}

// Delegates to Directory::rowOf on a directory built from the file and key field, with no name
// field set.
QJsonObject SampleRouter::rowOf(const QString& file, const QString& key, const QString& value) const {
    return directory(QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("key"), key}}).rowOf(value);
}

// Reads the fixture before recording, so a missing file leaves the follow state unchanged.
SampleRouter::Answer SampleRouter::follow(const QJsonObject& route, const QString& path,
                                          const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    const QJsonObject rule = route.value(QStringLiteral("follow")).toObject();
    // Passes the rule, parameters and directory to follows_, which records the action under its
    // lock.
    follows_->act(rule, params, directory(rule.value(QStringLiteral("directory")).toObject()));
    return {LoopbackServer::Reply::json(bytes), {}};
}

// No graph file, or one that cannot be read, gives a default Graph whose loaded stays false.
SampleFollows::Graph SampleRouter::graph(const QJsonObject& rule) const {
    QByteArray bytes;
    const QString file = rule.value(QStringLiteral("graph")).toString();
    if (file.isEmpty() || !readFixture(file, &bytes)) return {};
    return SampleFollows::Graph::fromJson(QJsonDocument::fromJson(bytes).object(),
                                          rule.value(QStringLiteral("box")).toString());
}

// Applies one follow-marks rule or an array of them in order, each on the result of the previous.
// Each rule's directory and graph files are read again for every request.
QByteArray SampleRouter::withFollowMarks(const QByteArray& reply, const QJsonValue& rules,
                                         const QMap<QString, QString>& params) const {
    const QJsonArray list = rules.isArray() ? rules.toArray() : QJsonArray{rules};
    const QJsonDocument doc = QJsonDocument::fromJson(reply);
    // A reply that is not a JSON object is sent without marks.
    if (!doc.isObject()) return reply;
    QJsonObject object = doc.object();
    for (const QJsonValue& value : list) {
        const QJsonObject rule = value.toObject();
        object = follows_->withMarks(
            object, rule, params, directory(rule.value(QStringLiteral("directory")).toObject()), graph(rule));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Records settings per account: fields maps a request parameter to the name it is kept under, and
// only parameters present in the request are stored, overwriting earlier values.
SampleRouter::Answer SampleRouter::keepSettings(const QJsonObject& route, const QString& path,
                                                const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    // Settings belong to an account: without one there is nobody to keep them for.
    const QString key = params.value(route.value(QStringLiteral("key")).toString());
    // Without an account the request is refused with kNotSignedInCode rather than stored under an
    // empty key.
    if (key.isEmpty())
        return {errorReply(kNotSignedInCode, QStringLiteral("请先登录")),
                QStringLiteral("settings without a user")};
    const QJsonObject fields = route.value(QStringLiteral("fields")).toObject();
    std::lock_guard<std::mutex> lock(stored_->mutex);
    QJsonObject& kept = stored_->settings[route.value(QStringLiteral("settings")).toString()][key];
    for (auto field = fields.constBegin(); field != fields.constEnd(); ++field)
        if (params.contains(field.key())) kept.insert(field.value().toString(), params.value(field.key()));
    return {LoopbackServer::Reply::json(bytes), {}};
}

// Writes the account's kept settings into the fixture, at the top or in the object named by in,
// each in the type of the value it replaces.
QByteArray SampleRouter::withSettings(const QByteArray& fixture, const QJsonObject& how,
                                      const QMap<QString, QString>& params) const {
    const QString key = params.value(how.value(QStringLiteral("key")).toString());
    QJsonObject kept;
    {
        std::lock_guard<std::mutex> lock(stored_->mutex);
        kept = stored_->settings.value(how.value(QStringLiteral("box")).toString()).value(key);
    }
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    // No account, nothing kept or a fixture that is not a non-empty object leaves the bytes as
    // they are.
    if (key.isEmpty() || kept.isEmpty() || object.isEmpty()) return fixture;
    const QString in = how.value(QStringLiteral("in")).toString();
    // When in names a field that is not an object, holder starts empty and the settings form a new
    // object under that name.
    QJsonObject holder = in.isEmpty() ? object : object.value(in).toObject();
    for (auto field = kept.constBegin(); field != kept.constEnd(); ++field)
        holder.insert(field.key(), sampleTypedLike(field.value().toString(), holder.value(field.key())));
    if (in.isEmpty()) return QJsonDocument(holder).toJson(QJsonDocument::Compact);
    object.insert(in, holder);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// For each field, asks another route as its screen would and writes that answer's page rowCount
// into the field, in the field's own type.
QByteArray SampleRouter::withListCounts(const QByteArray& fixture, const QJsonObject& how,
                                        const QMap<QString, QString>& params,
                                        const LoopbackServer::Request& request) const {
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    if (object.isEmpty()) return fixture;
    const QString in = how.value(QStringLiteral("in")).toString();
    QJsonObject holder = in.isEmpty() ? object : object.value(in).toObject();
    const QJsonObject fields = how.value(QStringLiteral("fields")).toObject();
    for (auto field = fields.constBegin(); field != fields.constEnd(); ++field) {
        // The list's own answer, asked as its screen asks it: its row count is the count.
        const QJsonObject list = field.value().toObject();
        const QString path = list.value(QStringLiteral("path")).toString();
        // A path routes.json does not know leaves its field as the fixture has it.
        if (!routes_.contains(path)) continue;
        QMap<QString, QString> asked;
        // params maps the other route's parameter names to this request's names; the other route
        // sees only these.
        const QJsonObject renamed = list.value(QStringLiteral("params")).toObject();
        for (auto it = renamed.constBegin(); it != renamed.constEnd(); ++it)
            asked.insert(it.key(), params.value(it.value().toString()));
        // route() is called directly, so the other route's answer skips answer()'s later steps and
        // is used only for its count.
        const Answer answer = route(routes_.value(path).toObject(), path, asked, request);
        const QJsonObject page =
            QJsonDocument::fromJson(answer.reply.body).object().value(QStringLiteral("page")).toObject();
        // A failed route, or one whose reply has no page block with rowCount, leaves the field
        // unchanged.
        if (!answer.note.isEmpty() || !page.contains(QStringLiteral("rowCount"))) continue;
        const qint64 rows = page.value(QStringLiteral("rowCount")).toInteger();
        holder.insert(field.key(), sampleTypedLike(QString::number(rows), holder.value(field.key())));
    }
    if (in.isEmpty()) return QJsonDocument(holder).toJson(QJsonDocument::Compact);
    object.insert(in, holder);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

namespace {

// The posted user's ids and name, as the question rows carry them.
QJsonObject sampleAskerFields(const QString& asker, const QJsonObject& user) {
    // userId and fk_unit_user_id both carry the asker's id; user_name is empty when the users file
    // has no such row.
    return QJsonObject{{QStringLiteral("userId"), asker},
                       {QStringLiteral("fk_unit_user_id"), asker},
                       {QStringLiteral("user_name"), user.value(QStringLiteral("user_name")).toString()}};
}

// The body of the multipart part named "file" that has a filename; empty for other requests or
// when no such part is found.
QByteArray sampleUploadedFile(const LoopbackServer::Request& request) {
    if (!request.isMultipart()) return {};
    for (const auto& part : request.parts())
        if (part.name() == "file" && !part.param("filename").isNull()) return part.body;
    return {};
}

}  // namespace

// Keeps a posted question through asked_ and replies with the fixture plus the new question's id,
// picture url and role id.
SampleRouter::Answer SampleRouter::ask(const QJsonObject& route, const QString& path,
                                       const QMap<QString, QString>& params,
                                       const LoopbackServer::Request& request) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("ask")).toString(), path, &bytes))
        return *missing;
    const QString title = params.value(QStringLiteral("title")).trimmed();
    const QString text = params.value(QStringLiteral("question"));
    const QString asker = params.value(QStringLiteral("userid"));
    // The title doubles as a role name: a title equal to a role's rolename ties the question to
    // that role.
    const QJsonObject role =
        rowOf(route.value(QStringLiteral("roles")).toString(), QStringLiteral("rolename"), title);
    const QString roleId = role.value(QStringLiteral("id")).toString();
    QJsonObject record{
        {"title", title},
        {"question", text},
        {"property", params.value(QStringLiteral("property"))},
        {"newsid", params.value(QStringLiteral("newsid"))},
        {"webLink", params.value(QStringLiteral("webLink"))},
        {"fk_virtual_role_id", roleId},
        {"roleId", roleId},
        {"rolenum", roleId.isEmpty() ? 0 : 1},
        {"rolenames", roleId.isEmpty()
                          ? QString()
                          : QStringLiteral("%1:%2#%3")
                                .arg(roleId, title, role.value(QStringLiteral("photourl")).toString())},
        {"questionType", role.value(QStringLiteral("fk_role_type_id")).toString()},
        {"typeId", role.value(QStringLiteral("fk_role_type_id")).toString()},
        {"questionTypeName", role.value(QStringLiteral("roleTypeName")).toString()},
        {"typeName", role.value(QStringLiteral("roleTypeName")).toString()},
        {"photo_width", 0},
        {"photo_height", 0},
        {"flag", 0}};
    // A question posted without a user id carries empty user fields.
    const QJsonObject user = asker.isEmpty() ? QJsonObject()
                                             : rowOf(route.value(QStringLiteral("users")).toString(),
                                                     QStringLiteral("fk_user_id"), asker);
    const QJsonObject askerFields = sampleAskerFields(asker, user);
    for (auto field = askerFields.constBegin(); field != askerFields.constEnd(); ++field)
        record.insert(field.key(), field.value());
    // asked_ keeps the record with the asker and any uploaded file; its returned record supplies
    // the id and photo_url the reply reports.
    const QJsonObject kept = asked_->add(record, asker, sampleUploadedFile(request));
    QJsonObject reply = QJsonDocument::fromJson(bytes).object();
    reply.insert(QStringLiteral("questionid"), kept.value(QStringLiteral("id")));
    reply.insert(QStringLiteral("photourl"), kept.value(QStringLiteral("photo_url")));
    reply.insert(QStringLiteral("virtual_role_id"), roleId);
    return {jsonReply(reply), {}};
}

// Keeps a published picture through pictures_ and replies with the fixture plus the new picture's
// id.
SampleRouter::Answer SampleRouter::publish(const QJsonObject& route, const QString& path,
                                           const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("publish")).toString(), path, &bytes))
        return *missing;
    // The picture is its document: the question and the answers chosen.
    const QString text = params.value(QStringLiteral("text"));
    const QJsonObject document = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString questionId = params.value(QStringLiteral("questionId"));
    // The question id and a document with a non-empty data array are both required before anything
    // is kept.
    if (questionId.isEmpty() || document.value(QStringLiteral("data")).toArray().isEmpty())
        return {errorReply(kBadParameterCode, QStringLiteral("精华图内容有误")),
                QStringLiteral("essence picture without its question or document")};
    const QString roles = route.value(QStringLiteral("roles")).toString();
    // The role comes from the first data entry's mainRoleId; when no role has that id, from the
    // role named like the question.
    const QString firstRole = document.value(QStringLiteral("data"))
                                  .toArray()
                                  .first()
                                  .toObject()
                                  .value(QStringLiteral("mainRoleId"))
                                  .toString();
    QJsonObject role = rowOf(roles, QStringLiteral("id"), firstRole);
    if (role.isEmpty())
        role = rowOf(roles, QStringLiteral("rolename"), params.value(QStringLiteral("questionName")));
    const QString maker = params.value(QStringLiteral("userId"));
    const QJsonObject user = maker.isEmpty() ? QJsonObject()
                                             : rowOf(route.value(QStringLiteral("users")).toString(),
                                                     QStringLiteral("fk_user_id"), maker);
    // The posted text is kept whole as the picture's document, beside the question fields taken
    // from the request.
    const QJsonObject kept =
        pictures_->add(QJsonObject{{"userId", maker},
                                   {"user_name", user.value(QStringLiteral("user_name")).toString()},
                                   {"roleId", role.value(QStringLiteral("id")).toString()},
                                   {"roleName", role.value(QStringLiteral("rolename")).toString()},
                                   {"categoryId", params.value(QStringLiteral("categoryId"))},
                                   {"questionId", questionId},
                                   {"questionName", params.value(QStringLiteral("questionName"))},
                                   {"questionContent", params.value(QStringLiteral("questionContent"))},
                                   {"text", text}});
    QJsonObject reply = QJsonDocument::fromJson(bytes).object();
    reply.insert(QStringLiteral("id"), kept.value(QStringLiteral("id")));
    return {jsonReply(reply), {}};
}

// Hands the listed question ids to asker, with the asker's fields from the users file; without an
// asker nothing changes and the fixture is the reply.
SampleRouter::Answer SampleRouter::claimAsked(const QJsonObject& route, const QString& path,
                                              const QMap<QString, QString>& params) const {
    QByteArray bytes;
    if (auto missing = fixtureOrMissing(route.value(QStringLiteral("file")).toString(), path, &bytes))
        return *missing;
    const QJsonObject how = route.value(QStringLiteral("claimAsked")).toObject();
    const QString asker = params.value(how.value(QStringLiteral("asker")).toString());
    if (!asker.isEmpty()) {
        const QJsonObject user =
            rowOf(route.value(QStringLiteral("users")).toString(), QStringLiteral("fk_user_id"), asker);
        asked_->claim(asker,
                      params.value(how.value(QStringLiteral("ids")).toString())
                          .split(QLatin1Char(','), Qt::SkipEmptyParts),
                      sampleAskerFields(asker, user));
    }
    return {LoopbackServer::Reply::json(bytes), {}};
}

// The questions asker asked, together with those whose ids the "local" parameter lists, as asked_
// selects them.
QJsonArray SampleRouter::askedFor(const QJsonObject& how, const QMap<QString, QString>& params) const {
    const QString asker = params.value(how.value(QStringLiteral("by")).toString());
    const QStringList ids = how.contains(QStringLiteral("local"))
                                ? params.value(how.value(QStringLiteral("local")).toString())
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts)
                                : QStringList();
    return asked_->askedBy(asker, ids);
}

// Puts the asked questions before the fixture's own in "into" and raises the page block's rowCount
// and the named count by their number.
QByteArray SampleRouter::withAskedInto(const QByteArray& fixture, const QJsonObject& how,
                                       const QMap<QString, QString>& params) const {
    const QJsonArray asked = askedFor(how, params);
    QJsonObject object = QJsonDocument::fromJson(fixture).object();
    if (asked.isEmpty() || object.isEmpty()) return fixture;
    // raise keeps a count's type: "4" with 2 asked becomes "6", and 4 becomes 6.
    const auto raise = [&](QJsonObject& holder, const QString& field) {
        const QJsonValue old = holder.value(field);
        const qint64 before = old.isString() ? old.toString().toLongLong() : qint64(old.toDouble());
        const qint64 after = before + asked.size();
        holder.insert(field, old.isString() ? QJsonValue(QString::number(after)) : QJsonValue(after));
    };
    const QString into = how.value(QStringLiteral("into")).toString();
    // Without an "into" field, the counts still rise but no rows are added.
    if (!into.isEmpty()) {
        QJsonArray list = asked;
        for (const QJsonValue& item : object.value(into).toArray()) list.append(item);
        object.insert(into, list);
    }
    const QString page = how.value(QStringLiteral("page")).toString();
    if (!page.isEmpty() && object.value(page).isObject()) {
        QJsonObject block = object.value(page).toObject();
        raise(block, QStringLiteral("rowCount"));
        object.insert(page, block);
    }
    const QString count = how.value(QStringLiteral("count")).toString();
    // The count field is raised only when the fixture already has it at the top level.
    if (!count.isEmpty() && object.contains(count)) raise(object, count);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

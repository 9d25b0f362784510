#pragma once

#include "sample/server/SampleAnswers.h"
#include "sample/server/SampleAskedQuestions.h"
#include "sample/server/SampleEssencePictures.h"
#include "sample/server/SampleFollows.h"
#include "tests/support/LoopbackServer.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

// Answers the app's requests from the JSON fixtures of one folder, as the
// folder's routes.json describes each path:
//   {"file": F}                    the fixture F as it is (a reply, or the role file)
//   {"page": F}                    the page of F's "data" that str_num and
//                                  str_size ask for, with a "page" block and
//                                  F's other keys
//   {"page": F, "filter": P, "field": K}  only the items whose K equals the
//                                  parameter P (all of them when P is empty)
//   {"page": F, "dateField": K, "from": P, "to": Q}  only the items whose day
//                                  (K's first ten characters) is within the
//                                  days of parameters P and Q, each if given
//   {"search": F, "param": P, "field": K} the items whose K contains P
//   {"select": P, "cases": {value: route}, "default": route}
//   {"remove": F, "param": P, "field": K}  takes the items of F whose K is one
//                                  of the comma-joined values of P out of the
//                                  later "page" and "search" answers of F
//                                  (for this router's life) and answers success
//   {"store": B, "key": P, "fields": [K...], "file": F}  keeps the posted
//                                  fields K (with an id and the time) in the
//                                  in-memory box B under the parameter P (none
//                                  without it), and answers with F
//   {"thread": F, "key": P, "box": B}  F's "data" followed by what box B
//                                  holds under the parameter P
//   {"mark": B, "key": P, "fields": [K...], "file": F}  a claim: keeps in the
//                                  in-memory marks B, under the parameter P,
//                                  the posted fields K that claim something
//                                  (empty, "0" and "false" take nothing back),
//                                  and answers with F
//   {"file": F, "marked": B, "match": K}  F with every object (at any depth)
//                                  whose K is a key of marks B taking the kept
//                                  fields, each in the type of the value it replaces
//   {"pick": F, "params": [P...], "fields": [K...]}  the items whose K is one
//                                  of the comma-joined values of P (pairwise)
//   {"save": F}                    an answer saved: F with a new "aid"; the
//                                  answer is kept for this router's life (a
//                                  reply to a reply in the thread of the main
//                                  answer that holds the reply it answers)
//   {"save": F, "question": {"detail": D, "list": L}, "dropAnswers": R,
//    "roles": RD, "users": UD}     the same, kept only when the question's page D
//                                  or answer list L (each "{qid}" filled) holds
//                                  the question and, for a reply, the answer it
//                                  replies to, neither deleted through the
//                                  "remove" route of file R; refused otherwise.
//                                  The role answered in and the sender's name
//                                  come from the directories RD and UD
//   {"page": F, "answeredBy": {"by": P, "local": L, "as": A, "dropAnswers": R}}
//                                  the answers sent by the user in P (and those
//                                  sent without an account on the questions
//                                  whose ids L lists) first, newest first, but
//                                  the deleted ones: as rows of the user's
//                                  answer list, or with A "questions" as
//                                  questions each holding its answer in "aList"
//   {"file": F, "answeredBy": {..., "into": K, "page": G}}  the same at the
//                                  front of F's list K, with the row count of
//                                  page block G raised by as many
//   {"claimAnswers": {"owner": P, "ids": Q}, "users": U, "file": F}  the
//                                  answers of Q's comma-joined ids sent without
//                                  an account become P's; answers F
//   {"settings": B, "key": P, "fields": {Q: K, ...}, "file": F}  keeps for the
//                                  user in P each posted parameter Q as the
//                                  field K in the in-memory settings B, and
//                                  answers with F; refused without P
//   {"file": F, "settingsOf": {"box": B, "key": P, "in": O}}  F with the
//                                  settings B kept for P set into its object O
//                                  (the top without O), each in the type of
//                                  the value it replaces
//   {"file": F, "listCounts": {"in": O, "fields": {K: {"path": L, "params":
//    {Q: P, ...}}}}}               F with each count K of its object O (the top
//                                  without O) the row count of the list path L
//                                  answers, asked with its parameter Q taken
//                                  from this request's P
//   {"count": B, "key": P, "file": F}  a tally: one more for the parameter P's
//                                  value in the in-memory counts B (a praise),
//                                  and answers with F
//   {"file": F, "counted": B, "fields": {I: C, ...}}  F with every object (at
//                                  any depth) whose field I is a key of counts B
//                                  having that tally added to its number C (C
//                                  may be a list; "!K" sets the flag K instead)
//   {"pin": B, "key": P, "file": F}  a pin: the main answer of the parameter P
//                                  pinned to the top of its question in the
//                                  in-memory pins B (refused without P), and
//                                  answers with F
//   {"file": F, "pinned": B}       a question's page F whose latest answer in
//                                  pins B is its one pinned answer: "isTop" true
//                                  in every group that lists it, false elsewhere
//                                  (F as it is when none of its answers is pinned;
//                                  no pin at all when that answer was deleted)
//   {"page": F, "countSaved": K}   the items (questions) with the main answers
//                                  saved for the id in their field K added to
//                                  their "number"
//   {"file": F, "withSaved": P}    a question's detail with the answers saved
//                                  for the question id in parameter P merged in
//   {"file": F, "dropAnswers": R}  a question's detail (or flat answer list)
//                                  without the answers and replies whose ids
//                                  were removed through the "remove" route of
//                                  file R (a main answer's replies with it)
//   {"file": F, "appendPosted": {"item": O, "field": K, "param": P}}  F with
//                                  the object O, its K the parameter P, added
//                                  at the end of F's "data" (when P is given)
//   {"file": F, "echo": [K...]}    F with each top-level field K replaced by the
//                                  request parameter K when that is not empty
//   {"file": F, "withSavedRows": P}  a question's flat answer list with the
//                                  answers saved for the question id in P, each
//                                  reply after its thread (parentid the main answer)
//   {"follow": {...}, "file": F}   a follow or unfollow kept (SampleFollows.h),
//                                  answered with F
//   {"page": F, "followList": {...}}  a follow list with the changes kept
//   {"page": F, "followers": {...}}  a followers list with the changes kept
//   {"ask": F, "roles": D, "users": U}  a question posted (multipart or form):
//                                  kept for its asker (SampleAskedQuestions.h)
//                                  with its role and asker found in the
//                                  directories D and U; F with its "questionid"
//                                  and picture address
//   {"claimAsked": {"asker": P, "ids": Q}, "users": U, "file": F}  the questions
//                                  of Q's comma-joined ids asked without an
//                                  account become P's; answers F
//   {"page": F, "withAsked": {"by": P, "local": L}}  the questions posted by the
//                                  user in P, and those whose ids L lists, first
//   {"file": F, "withAsked": {"by": P, "into": K, "page": G, "count": C}}  the
//                                  same at the front of F's list K, with the
//                                  row count of page block G and the number C
//                                  raised by as many (each when given)
//   {"remove": [F...], ..., "dropAsked": true}  "remove" over several files,
//                                  and posted questions with those ids gone
//   {"publish": F, "roles": RD, "users": UD}  an essence picture published:
//                                  kept (SampleEssencePictures.h) under the
//                                  role of its first chosen answer (else the
//                                  role its question is put to) from the
//                                  directory RD and its maker's name from UD;
//                                  F with its "id"; refused without a question
//                                  or a document of the answers chosen
//   {"page": F, "withPublished": true}  the essence pictures published first,
//                                  newest first, then F's (filters, removals
//                                  and paging over both)
// A path may add "names": {"id": K, "name": P, "directory": {"file": D, "key": I,
// "name": N}}: a sign-in or a change of name. The user (the request parameter
// K, else the reply's field K) is called by the parameter P from then on (for
// this router's life): every reply names them so where the fixtures have
// their name N from the directory D (in any text, in texts that are JSON
// documents too), as the login answers with the name typed. An empty P, or
// the fixtures' own name, changes nothing or takes the fixtures' name back.
// Any route may add "signedOut": {"param": P, "clear": [K...]}: a request whose
// parameter P (the asking user) is empty gets every field K (at any depth) of
// the reply false, as the user's follow marks are nobody's when signed out.
// A path may add "followed": one follow-marks rule or a list of them
// (SampleFollows.h), applied to whatever its route answers; a rule may name
// the "directory" {"file": D, "key": K, "name": N} its names are found in and
// the "graph" file G ({"users": {follower: [target, ...]}, "roles": {...}})
// of the follows the server starts from.
// A file name may hold "{param}", filled with that request parameter (letters,
// digits, "_" and "-" only); "fallback" names the file for an empty one (or "0").
// "/pictures/NAME" serves the folder's pictures, "/pages/NAME.html" its web
// pages (the news items'). Every reply body but a picture has
// "@HOST@" replaced by the server's own address.
class SampleRouter {
public:
    struct Answer {
        LoopbackServer::Reply reply;
        QString note;  // empty for a normal answer, else what went wrong
    };

    explicit SampleRouter(const QString& fixturesDir);
    // Reads routes.json; false with a message when the folder has none.
    bool load(QString* error);
    QStringList paths() const;
    Answer answer(const LoopbackServer::Request& request, const QString& host) const;
    // The request's parameters: its query, then its form body on top.
    static QMap<QString, QString> parameters(const LoopbackServer::Request& request);
    // An error reply the app decodes: a non-success code and `message`.
    static LoopbackServer::Reply errorReply(const QString& code, const QString& message);

private:
    Answer route(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params,
                 const LoopbackServer::Request& request) const;
    Answer picture(const QString& name) const;
    Answer webPage(const QString& name) const;
    // The fixture file's bytes; false when the name leaves the folder or the file is missing.
    bool readFixture(const QString& relative, QByteArray* bytes) const;
    // Reads the fixture into `bytes`; else the answer that says which one is missing, for `path`.
    std::optional<Answer> fixtureOrMissing(const QString& name, const QString& path, QByteArray* bytes) const;
    // The file name of a route with its "{param}" filled; empty when the parameter is unusable.
    QString fileName(const QJsonObject& route, const QString& key, const QMap<QString, QString>& params,
                     QString* problem) const;
    QString filledName(QString name, const QJsonObject& route, const QMap<QString, QString>& params,
                       QString* problem) const;
    // The rows of a directory fixture ({"file": F, "key": K, "name": N}); none when it is missing.
    SampleFollows::Directory directory(const QJsonObject& rule) const;
    // The first row of the fixture F's "data" whose K is `value`; empty when none.
    QJsonObject rowOf(const QString& file, const QString& key, const QString& value) const;

    // The items of a fixture without those "remove" routes took out.
    QJsonArray withoutRemoved(const QString& file, const QJsonArray& items) const;
    // True when a "remove" route of the file took out the value (in any field).
    bool isRemoved(const QString& file, const QString& value) const;
    struct QuestionPages;
    QuestionPages questionPages(const QJsonObject& how, const QString& qid) const;
    Answer saveAnswer(const QJsonObject& route, const QByteArray& fixture,
                      const QMap<QString, QString>& params) const;
    QJsonArray answeredFor(const QJsonObject& how, const QMap<QString, QString>& params) const;
    QByteArray withAnsweredInto(const QByteArray& fixture, const QJsonObject& how,
                                const QMap<QString, QString>& params) const;
    Answer claimAnswers(const QJsonObject& route, const QString& path,
                        const QMap<QString, QString>& params) const;
    Answer keepSettings(const QJsonObject& route, const QString& path,
                        const QMap<QString, QString>& params) const;
    QByteArray withSettings(const QByteArray& fixture, const QJsonObject& how,
                            const QMap<QString, QString>& params) const;
    QByteArray withListCounts(const QByteArray& fixture, const QJsonObject& how,
                              const QMap<QString, QString>& params,
                              const LoopbackServer::Request& request) const;
    QByteArray withSavedAnswers(const QByteArray& detail, const QString& questionId) const;
    QByteArray withSavedRows(const QByteArray& list, const QString& questionId) const;
    Answer removeItems(const QJsonObject& route, const QString& path,
                       const QMap<QString, QString>& params) const;
    Answer follow(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    QByteArray withFollowMarks(const QByteArray& reply, const QJsonValue& rules,
                               const QMap<QString, QString>& params) const;
    // The follow graph a rule names ({"graph": F, "box": B}); none loaded without one.
    SampleFollows::Graph graph(const QJsonObject& rule) const;
    Answer ask(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params,
               const LoopbackServer::Request& request) const;
    Answer publish(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    Answer claimAsked(const QJsonObject& route, const QString& path,
                      const QMap<QString, QString>& params) const;
    QJsonArray askedFor(const QJsonObject& how, const QMap<QString, QString>& params) const;
    QByteArray withAskedInto(const QByteArray& fixture, const QJsonObject& how,
                             const QMap<QString, QString>& params) const;
    QByteArray withoutRemovedAnswers(const QByteArray& detail, const QString& removedFile) const;
    static QByteArray withPostedItem(const QByteArray& fixture, const QJsonObject& how,
                                     const QMap<QString, QString>& params);
    static QByteArray withFlagsCleared(const QByteArray& reply, const QJsonArray& fields);
    // Keeps the name a "names" path gives its user; the reply as answered.
    void keepName(const QJsonObject& rule, const QByteArray& reply,
                  const QMap<QString, QString>& params) const;
    // The reply with every user's fixture name replaced by the name they signed in with.
    QByteArray withNamesSignedIn(const QByteArray& body) const;
    static QByteArray withEchoedFields(const QByteArray& fixture, const QJsonObject& route,
                                       const QMap<QString, QString>& params);

    QString dir_;
    Answer store(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    Answer thread(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    Answer mark(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    Answer count(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    Answer pin(const QJsonObject& route, const QString& path, const QMap<QString, QString>& params) const;
    QByteArray withPins(const QByteArray& detail, const QString& box) const;
    QByteArray withCounts(const QByteArray& fixture, const QJsonObject& route) const;
    QJsonArray withSavedCounts(const QJsonArray& items, const QString& idField) const;
    QByteArray withMarks(const QByteArray& fixture, const QString& box, const QString& match) const;

    QJsonObject routes_;
    // Removals, shared by copies of the router and guarded for the server's thread.
    struct Removed;
    std::shared_ptr<Removed> removed_;
    // What "store" routes kept, by box and key; copies of a router share it.
    struct Stored {
        std::mutex mutex;
        QHash<QString, QJsonArray> boxes;
        // "mark" routes: box -> key -> the fields claimed
        QHash<QString, QHash<QString, QJsonObject>> marks;
        // "count" routes: box -> key -> the tally
        QHash<QString, QHash<QString, qint64>> counts;
        // "settings" routes: box -> key -> the fields kept
        QHash<QString, QHash<QString, QJsonObject>> settings;
        // "pin" routes: box -> the answers pinned, the latest last
        QHash<QString, QStringList> pins;
        // "names" paths: user id -> (the fixtures' name, the name signed in with)
        QHash<QString, QPair<QString, QString>> names;
    };
    std::shared_ptr<Stored> stored_ = std::make_shared<Stored>();
    // Answers saved through this router (and its copies); any thread.
    std::shared_ptr<SampleAnswers> answers_ = std::make_shared<SampleAnswers>();
    // Follows, and questions posted, through this router and its copies.
    std::shared_ptr<SampleFollows> follows_ = std::make_shared<SampleFollows>();
    std::shared_ptr<SampleAskedQuestions> asked_ = std::make_shared<SampleAskedQuestions>();
    // Essence pictures published through this router and its copies.
    std::shared_ptr<SampleEssencePictures> pictures_ = std::make_shared<SampleEssencePictures>();
};

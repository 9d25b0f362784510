/*
 * Builds the rows the sample server returns for sent answers, and keeps the answers in an
 * in-memory list guarded by one mutex. add stamps each entry with a time and a fresh id before
 * appending it. The readers copy entries out under the lock, and claim rewrites unowned entries in
 * place, so an answer's rows change once its sender logs in.
 */
#include "sample/server/SampleAnswers.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>

#include <algorithm>

// Most fields come from the stored question. pass defaults to 1 when the question carries none,
// and a main answer reports parent 0 rather than its own id.
QJsonObject SampleAnswers::Entry::listRow() const {
    return QJsonObject{
        {"id", aid},
        {"questionId", qid},
        {"parentId", isMain() ? QStringLiteral("0") : mainId},
        {"userId", userid},
        {"userName", userName},
        {"hfUserName", answers()},
        {"roleId", roleId},
        {"title", question.value(QStringLiteral("title"))},
        {"question", question.value(QStringLiteral("question"))},
        {"questionType", question.value(QStringLiteral("questionType"))},
        {"photo_url", question.value(QStringLiteral("photo_url"))},
        {"number", question.value(QStringLiteral("number"))},
        {"roleNum", question.value(QStringLiteral("rolenum"))},
        {"rolenames", question.value(QStringLiteral("rolenames"))},
        {"fk_unit_user_id", question.value(QStringLiteral("fk_unit_user_id"))},
        {"pass",
         question.contains(QStringLiteral("pass")) ? question.value(QStringLiteral("pass")) : QJsonValue(1)},
        {"answer", answer},
        {"createTime", time},
        {"xiliNum", 0},
        {"flag", "0"}};
}

QJsonObject SampleAnswers::Entry::questionRow() const {
    QJsonObject row = question;
    // Here name carries the sender's userName, while userName carries the nick.
    row.insert(QStringLiteral("aList"),
               QJsonArray{QJsonObject{{"id", aid},
                                      {"parentid", isMain() ? QStringLiteral("0") : mainId},
                                      {"flag", "0"},
                                      {"vid", roleId},
                                      {"roleId", roleId},
                                      {"name", userName},
                                      {"photourl", rolePhoto},
                                      {"answer", answer},
                                      {"xiliNum", 0},
                                      {"fk_question_id", qid},
                                      {"userid", userid},
                                      {"userName", nick},
                                      {"hf_user_name", answers()},
                                      {"createTime", time}}});
    return row;
}

SampleAnswers::Entry SampleAnswers::add(Entry entry) {
    entry.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids of their own, apart from every fixture answer's.
    entry.aid = QStringLiteral("9%1").arg(++next_, 5, 10, QLatin1Char('0'));
    // A reply keeps the mainId its caller set.
    if (entry.isMain()) entry.mainId = entry.aid;
    entries_.append(entry);
    return entry;
}

QList<SampleAnswers::Entry> SampleAnswers::all() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

QList<SampleAnswers::Entry> SampleAnswers::forQuestion(const QString& qid) const {
    QList<Entry> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& e : entries_)
        if (e.qid == qid) out.append(e);
    return out;
}

QList<SampleAnswers::Entry> SampleAnswers::sentBy(const QString& userid, const QStringList& localQids) const {
    QList<Entry> out;
    std::lock_guard<std::mutex> lock(mutex_);
    // Walking backwards gives newest first. An empty userid never matches, so accountless entries
    // show only through localQids.
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) {
        const bool mine = !userid.isEmpty() && it->userid == userid;
        const bool local = it->userid.isEmpty() && localQids.contains(it->qid);
        if (mine || local) out.append(*it);
    }
    return out;
}

void SampleAnswers::claim(const QString& userid, const QStringList& aids, const QString& nick) {
    // With no account to give them to, nothing is claimed.
    if (userid.isEmpty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& e : entries_) {
        // Only accountless entries listed in aids change, so an answer that is already owned is
        // never taken over.
        if (!e.userid.isEmpty() || !aids.contains(e.aid)) continue;
        e.userid = userid;
        e.nick = nick;
    }
}

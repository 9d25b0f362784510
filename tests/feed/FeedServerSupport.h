/*
 * Builds question records and paged reply bodies as JSON for the loopback server, and scripts what
 * the server answers on each path. ScriptedPaths keeps per-path queues and fallbacks in one
 * shared, locked State that the installed handlers read at request time, so replies queued after
 * install are still served. QuestionPageDouble stands in for the question page, keeps what it is
 * given and logs every instance it makes.
 */
#pragma once
// Scripted replies for the feed's operations on the loopback server, and the
// question-page double the lists open.

#include "api/requests/QuestionDetailParam.h"
#include "platform/ui/UIViewController.h"
#include "shell/contracts/QuestionDetailScreen.h"
#include "tests/support/LoopbackServer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <mutex>

namespace feed_test {

// When roles is above zero, "rolenames" gets comma-joined "id:name#url" items numbered from 200,
// with the same number in id, name and url; with roles 0 the key is left out.
inline QJsonObject questionJson(const QString& id, qint64 answers = 0, int flag = 0, int roles = 0) {
    QJsonObject q{{"id", id},
                  {"title", QStringLiteral("路飞")},
                  {"question", QStringLiteral("问题%1：如果能去任何地方旅行，你会去哪里？").arg(id)},
                  {"number", answers},
                  {"flag", flag},
                  {"questionType", "1"},
                  {"photo_url", QStringLiteral("http://img.test/q%1.png").arg(id)}};
    QStringList items;
    for (int i = 0; i < roles; ++i) items << QStringLiteral("%1:角色%1#http://img.test/r%1.png").arg(200 + i);
    if (roles) q.insert("rolenames", items.join(QLatin1Char(',')));
    return q;
}

// `count` questions from `first` on; every third answered, every fifth flag 1.
inline QJsonArray questionsJson(int first, int count) {
    QJsonArray data;
    // For example, i=6 gives 7 answers, flag 0 and 3 roles, while i=15 gives 15%7+1=2 answers,
    // flag 1 and 3 roles.
    for (int i = first; i < first + count; ++i)
        data.append(questionJson(QString::number(i), i % 3 == 0 ? i % 7 + 1 : 0, i % 5 == 0 ? 1 : 0,
                                 i % 3 == 0 ? 3 : 0));
    return data;
}

// A null data leaves the "data" key out; page num is always 1, and msg is empty only for code
// "000000".
inline QByteArray replyBody(const QJsonArray* data, qint64 pageSize = 30, qint64 pages = 1,
                            const QString& code = QStringLiteral("000000")) {
    QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}}},
                     {"page", QJsonObject{{"num", 1}, {"size", pageSize}, {"count", pages}}}};
    if (data) body.insert("data", *data);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Per path: replies queued by the test, answered in order; a fallback after.
class ScriptedPaths {
public:
    explicit ScriptedPaths(LoopbackServer& server) : server_(server) {}

    void setDefault(const QString& path, const LoopbackServer::Reply& reply) {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->defaults[path] = reply;
        }
        // The handler is installed again on each call, but it looks up queued and defaults only
        // when a request arrives.
        install(path);
    }
    void queue(const QString& path, const LoopbackServer::Reply& reply) {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->queued[path].push_back(reply);
        }
        install(path);
    }

private:
    struct State {
        std::mutex mutex;
        std::map<QString, std::deque<LoopbackServer::Reply>> queued;
        std::map<QString, LoopbackServer::Reply> defaults;
    };
    void install(const QString& path) {
        // The lambda captures the shared State rather than this, so a handler still works if the
        // ScriptedPaths object goes away first.
        server_.setHandler(path, [state = state_, path](const LoopbackServer::Request&) {
            std::lock_guard<std::mutex> lock(state->mutex);
            // operator[] makes an empty queue for a path that has only a default, so the default
            // branch is reached.
            auto& q = state->queued[path];
            if (!q.empty()) {
                auto reply = q.front();
                q.pop_front();
                return reply;
            }
            auto it = state->defaults.find(path);
            // A path with an empty queue and no default answers "{}" with status 404.
            return it != state->defaults.end() ? it->second : LoopbackServer::Reply::json("{}", 404);
        });
    }
    LoopbackServer& server_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The question page as the lists see it: what it was given, logged. Made
// only while `available` (else the registry's factory gives nothing, as if
// no page was registered).
class QuestionPageDouble : public UIViewController, public QuestionDetailScreen {
public:
    // Returns nullptr while available() is false; each page made is logged as a weak_ptr, so the
    // log neither keeps pages alive nor drops expired entries.
    static std::shared_ptr<QuestionPageDouble> create() {
        if (!available()) return nullptr;
        auto page = std::shared_ptr<QuestionPageDouble>(new QuestionPageDouble());
        made().push_back(page);
        return page;
    }
    // A function-local static, so a value set by one test lasts for the rest of the process.
    static bool& available() {
        static bool value = true;
        return value;
    }
    static std::vector<std::weak_ptr<QuestionPageDouble>>& made() {
        static std::vector<std::weak_ptr<QuestionPageDouble>> pages;
        return pages;
    }
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }

    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;

protected:
    // The protected constructor makes create() the only way to obtain a page, so every page is
    // logged.
    QuestionPageDouble() = default;
};

}  // namespace feed_test

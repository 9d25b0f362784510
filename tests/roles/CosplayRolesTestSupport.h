#pragma once
// Paged role replies for the cosplay lists on the loopback server: pages of
// `pageSize` roles ("角色N"), `pages` in all; replies queued with `queue`
// answer the next requests instead.

#include "tests/support/LoopbackServer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <mutex>

namespace cosplay_test {

inline QJsonObject roleJson(int n, qint64 canuse = 3, qint64 rolenum = 5, qint64 xilinum = 12,
                            bool followed = false, qint64 answers = 4) {
    return QJsonObject{{"roleid", QStringLiteral("r%1").arg(n)},
                       {"rolename", QStringLiteral("角色%1").arg(n)},
                       {"photourl", QStringLiteral("http://img.test/role%1.png").arg(n)},
                       {"canusecount", canuse},
                       {"rolenum", rolenum},
                       {"xilinum", xilinum},
                       {"isguanzhu", followed},
                       {"answerCount", answers}};
}

inline QByteArray rolesBody(const QJsonArray& data, qint64 size, qint64 pages,
                            const QString& code = QStringLiteral("000000")) {
    const QJsonObject body{
        {"sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}}},
        {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
        {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

class PagedRoles {
public:
    PagedRoles(LoopbackServer& server, const QString& path) : server_(server), path_(path) {
        server_.setHandler(path, [state = state_](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (!state->queued.empty()) {
                auto reply = state->queued.front();
                state->queued.pop_front();
                return reply;
            }
            const qint64 page = request.form().value(QStringLiteral("str_num")).toLongLong();
            QJsonArray data;
            if (page >= 1 && page <= state->pages)
                for (int i = 1; i <= state->pageSize; ++i)
                    data.append(roleJson(int((page - 1) * state->pageSize + i)));
            return LoopbackServer::Reply::json(rolesBody(data, state->pageSize, state->pages));
        });
    }
    void setPages(int pageSize, int pages) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->pageSize = pageSize;
        state_->pages = pages;
    }
    void queue(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queued.push_back(reply);
    }
    QStringList askedPages() const {
        QStringList pages;
        for (const auto& r : server_.requests(path_)) pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> queued;
        int pageSize = 2;
        int pages = 2;
    };
    LoopbackServer& server_;
    QString path_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace cosplay_test

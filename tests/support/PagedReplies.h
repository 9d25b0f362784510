#pragma once
// A paged list operation on the loopback server: pages of `pageSize` items
// made by `item(n)` (n counts from 1 across pages), `pages` in all, asked by
// the form's "str_num"; replies queued with `queue` answer the next requests
// instead. Header-only, for the list tests of every folder.

#include "tests/support/LoopbackServer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// A list reply: `data` under a page block of `size` rows and `pages` pages.
inline QByteArray pagedReplyBody(const QJsonArray& data, qint64 size, qint64 pages,
                                 const QString& code = QStringLiteral("000000")) {
    const QJsonObject body{
        {"sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}}},
        {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
        {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

class PagedReplies {
public:
    using Item = std::function<QJsonObject(int n)>;

    PagedReplies(LoopbackServer& server, const QString& path, Item item, int pageSize, int pages)
        : server_(server), path_(path) {
        state_->pageSize = pageSize;
        state_->pages = pages;
        server_.setHandler(
            path, [state = state_, item = std::move(item)](const LoopbackServer::Request& request) {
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
                        data.append(item(int((page - 1) * state->pageSize + i)));
                return LoopbackServer::Reply::json(pagedReplyBody(data, state->pageSize, state->pages));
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
        int pageSize = 0;
        int pages = 0;
    };
    LoopbackServer& server_;
    QString path_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

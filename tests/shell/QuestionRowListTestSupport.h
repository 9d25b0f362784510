#pragma once
// For lists of question rows with review states: paged question replies on
// the loopback server (states cycle under review, rejected, approved), and a
// question page double the lists open by name.

#include "api/records/QuestionModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/ui/UIViewController.h"
#include "shell/QuestionDetailScreen.h"
#include "tests/support/LoopbackServer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <mutex>

namespace question_rows_test {

// Question n: state by n % 3 (1 under review, 2 rejected, 0 approved).
inline qint64 passOfQuestion(int n) { return n % 3 == 1 ? 0 : n % 3 == 2 ? -1 : 1; }

inline QJsonObject questionJson(int n) {
    return QJsonObject{{"id", QStringLiteral("q%1").arg(n)},
                       {"title", QStringLiteral("角色%1").arg(n)},
                       {"question", QStringLiteral("第%1个问题：你平时喜欢做什么？").arg(n)},
                       {"questionType", QStringLiteral("t%1").arg(n % 4)},
                       {"photo_url", QString()},
                       {"rolenames", QStringLiteral("r1:初音#http://img.test/r1.png")},
                       {"pass", passOfQuestion(n)}};
}

inline QByteArray questionPageBody(const QJsonArray& data, qint64 size, qint64 pages,
                                   const QString& code = QStringLiteral("000000")) {
    const QJsonObject body{
        {"sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}}},
        {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
        {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Pages of `pageSize` questions, `pages` in all; queued replies answer the
// next requests instead.
class PagedQuestions {
public:
    PagedQuestions(LoopbackServer& server, const QString& path) : server_(server), path_(path) {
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
                    data.append(questionJson(int((page - 1) * state->pageSize + i)));
            return LoopbackServer::Reply::json(questionPageBody(data, state->pageSize, state->pages));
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
        int pageSize = 3;
        int pages = 2;
    };
    LoopbackServer& server_;
    QString path_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The question page as the lists see it. Made only while `available`, else
// the registry's factory gives nothing, as if no page was registered.
class QuestionPageStandIn : public UIViewController, public QuestionDetailScreen {
public:
    static std::shared_ptr<QuestionPageStandIn> create() {
        if (!available()) return nullptr;
        return std::shared_ptr<QuestionPageStandIn>(new QuestionPageStandIn());
    }
    static bool& available() {
        static bool value = true;
        return value;
    }
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }

    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;

protected:
    QuestionPageStandIn() = default;
};

}  // namespace question_rows_test

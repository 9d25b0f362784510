#pragma once
// For lists of question rows with review states: paged question replies on
// the loopback server (states cycle under review, rejected, approved), and a
// question page double the lists open by name.

#include "api/records/QuestionModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/ui/UIViewController.h"
#include "shell/contracts/QuestionDetailScreen.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PagedReplies.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <mutex>

namespace question_rows_test {

// Question n: state by n % 3 (1 under review, 2 rejected, 0 approved).
inline qint64 passOfQuestion(int n) {
    return n % 3 == 1 ? 0 : n % 3 == 2 ? -1 : 1;
}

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
    return pagedReplyBody(data, size, pages, code);
}

// Pages of `pageSize` questions (3), `pages` in all (2).
class PagedQuestions : public PagedReplies {
public:
    PagedQuestions(LoopbackServer& server, const QString& path)
        : PagedReplies(server, path, questionJson, 3, 2) {}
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

// A praise is given once however quickly its button is tapped: on the
// question page (main answer header, reply row), on the page of all replies
// (header, reply row) and on the answer list (answer row, reply row). The
// first tap's pulse still runs when the second lands, so the button does not
// look praised yet; the row itself refuses, and the page refuses an answer it
// already holds a praise mark for.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/AnswerModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerListViewController.h"
#include "question/MoreQuestionDetailViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/QuestionRegistration.h"
#include "question/cells/AnswerBaseCell.h"
#include "question/cells/AnswerCell.h"
#include "question/cells/ReAnswerCell.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "widgets/TipLabel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <functional>

namespace {

// Drives the question screens against a loopback server that answers the detail, list, praise and
// role-icon paths with canned JSON, then taps praise controls and counts the praise requests the
// server receives. The fixture opens a screen by pushing it onto a fresh navigation stack. Its
// lookup helpers search the window's view tree for the hittable row showing a given record id and
// return a snapshot of that row's button, count label, record count and the page callback the row
// would invoke. The controls list pairs each screen with its opener and lookup, so the first two
// tests loop over the same six cases. open must run before look, because look only finds rows that
// are on screen and hittable.
const QString kPdtDetailPath = QStringLiteral("v163/answer/answerList.htm");
const QString kPdtListPath = QStringLiteral("v160/answer/answerList.htm");
const QString kPdtXiliPath = QStringLiteral("v163/answer/saveXiLi.htm");
const QString kPdtRoleIconPath = QStringLiteral("virtualrole/setVirtualRoleUrl.htm");
// The success reply shared by the praise and role-icon paths; only the sysResp code is filled in.
const QByteArray kPdtOk = R"({"sysResp":{"code":"000000","msg":""}})";

// The question: two main answers, the second with enough replies (21) to
// open the page of all replies.
QByteArray pdtDetailReply() {
    QJsonArray answers;
    for (int a = 0; a < 2; ++a) {
        QJsonArray replies;
        // Reply ids are "pr<answer>-<reply>", and each reply's count is 20 plus its index, so
        // pr0-1 starts at 21 and pr1-0 at 20.
        for (int r = 0; r < (a == 0 ? 2 : 21); ++r)
            replies.append(QJsonObject{{"secondaryId", QString("pr%1-%2").arg(a).arg(r)},
                                       {"secondaryUserName", QString("回复者%1").arg(r)},
                                       {"secondaryHfUserName", QString("答主%1").arg(a)},
                                       {"secondaryFkUnitUserId", "u-other"},
                                       {"secondaryXiliNum", 20 + r},
                                       {"secondaryAnswer", QString("第 %1 条回复").arg(r)}});
        // Main answer counts are 38 + a, so pa0 starts at 38 and pa1 at 39; every author id is
        // u-other, never the signed-in u1.
        answers.append(QJsonObject{{"mainId", QString("pa%1").arg(a)},
                                   {"mainUserName", QString("答主%1").arg(a)},
                                   {"mainAnswer", QString("第 %1 条主回复").arg(a)},
                                   {"mainXiliNum", 38 + a},
                                   {"mainFkUnitUserId", "u-other"},
                                   {"mainFkQuestionId", "q1"},
                                   {"answerSecondaryVos", replies}});
    }
    const QJsonObject base{
        {"answerNew", answers},
        {"question", QJsonObject{{"id", "q1"}, {"title", "路飞"}, {"question", "你最想和谁一起去冒险?"}}}};
    // The detail reply nests the records under baseObj, while the list reply below puts them under
    // data, next to the question.
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}}}, {"baseObj", base}})
        .toJson(QJsonDocument::Compact);
}

// The answer list: one answer and one reply to it.
QByteArray pdtListReply() {
    // la1 carries la0 as its parentid and is looked up as a ReAnswerCell; la0, with parentid "0",
    // is looked up as an AnswerCell.
    const QJsonArray data{
        QJsonObject{
            {"id", "la0"}, {"parentid", "0"}, {"name", "角色0"}, {"answer", "认真地想了想"}, {"xiliNum", 7}},
        QJsonObject{{"id", "la1"},
                    {"parentid", "la0"},
                    {"name", "回复角色"},
                    {"hf_user_name", "角色0"},
                    {"answer", "我来接一句"},
                    {"xiliNum", 3}}};
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}}},
                                     {"data", data},
                                     {"question", QJsonObject{{"id", "q1"}, {"title", "路飞"}}}})
        .toJson(QJsonDocument::Compact);
}

// Depth-first search: each subview is tested before its own subviews, so the first match in that
// order wins, and null comes back when nothing matches.
template <class T, class Match>
std::shared_ptr<T> pdtFind(const UIView& root, const Match& match) {
    for (const auto& sub : root.subviews()) {
        if (auto view = std::dynamic_pointer_cast<T>(sub); view && match(*view)) return view;
        if (auto found = pdtFind<T>(*sub, match)) return found;
    }
    return nullptr;
}

// A praise control as the screen shows it now.
struct PdtShown {
    std::shared_ptr<UIView> row;  // keeps the button alive
    // Raw pointer into row; it stays valid only while row holds the view.
    UIButton* button = nullptr;
    QString countText;
    qint64 count = 0;                 // the record's
    std::function<void()> pageBlock;  // the page's praise, as the row would call it
};

// id is the value the test expects in the praise request's aid field.
struct PdtControl {
    const char* name;
    QString id;
    // Decides whether the first test expects the toast right after the second tap: a row that
    // praises at the tap is already drawn praised and refuses with a toast.
    bool pulses;  // the answer list's rows praise at the tap
    std::function<void()> open;
    std::function<PdtShown()> look;
};

class PraiseDoubleTapTest : public QuestionViewScreen {
protected:
    // The server's base URL and replies are set before any screen is created, so a page's first
    // load already goes to the loopback server.
    void SetUp() override {
        QuestionViewScreen::SetUp();
        signIn(QStringLiteral("u1"));
        // Taken off the window so the lookups, which search the whole window, only see this
        // navigation stack.
        container->removeFromSuperview();
        UIApplication::sharedApplication().resetForTesting();
        registerQuestionTypes();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kPdtRoleIconPath, LoopbackServer::Reply::json(kPdtOk));
        server.setReply(kPdtDetailPath, LoopbackServer::Reply::json(pdtDetailReply()));
        server.setReply(kPdtListPath, LoopbackServer::Reply::json(pdtListReply()));
        server.setReply(kPdtXiliPath, LoopbackServer::Reply::json(kPdtOk));
        KeyValueCache::shared()->set("QuestionDetailViewController", QStringLiteral("firstopen"));
        nav = UINavigationController::create(UIViewController::create());
        // Opaque, as the app's screens make it: nothing lies under the bar.
        nav->navigationBar()->setTranslucent(false);
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
    }
    void served() { servedBy(server); }
    // Pops back to the empty root first, so each looped control starts on a freshly created page
    // instead of stacking pages; then the page's load request is served and one second passes so
    // its rows can appear.
    void push(const std::shared_ptr<UIViewController>& screen) {
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
        nav->pushViewController(screen, false);
        driver.settle();
        served();
        driver.advance(1);
    }
    void openQuestion() {
        auto page = QuestionDetailViewController::create();
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        q->title = "路飞";
        page->setQuestion(q);
        page->setParam(QuestionDetailParam::paramWithUserId("u1", "q1", "路飞", "7"));
        question = page;
        push(page);
    }
    // The replies page of main answer `index`, as the question page opens it.
    void openReplies(int index) {
        openQuestion();
        // Index 1 is pa1, whose 21 replies give it the link to the page of all replies.
        question->showMoreReplies(question->showAnswerList().at(index));
        driver.settle();
        driver.advance(0.5);
        // ASSERT in a void helper only returns from the helper, so a test calling it keeps running
        // even when this check fails.
        more = std::dynamic_pointer_cast<MoreQuestionDetailViewController>(nav->topViewController());
        ASSERT_TRUE(more);
    }
    void openAnswerList() {
        auto list = AnswerListViewController::create();
        list->setParam(AnswerListParam::paramWithUserId("u1", "q1", "路飞"));
        push(list);
    }

    // Requiring a hittable button skips an identical header hidden under another screen, such as
    // pa1 on the question page beneath the replies page. When nothing is found the snapshot is
    // empty with a null button, which the tests' ASSERTs catch.
    PdtShown header(const QString& mainId) {
        auto h = pdtFind<MainAnswerHeaderView>(*window, [&](const MainAnswerHeaderView& v) {
            return v.mainAnswer() && v.mainAnswer()->mainId == mainId &&
                   driver.isHittable(*v.xiliNumButton());
        });
        if (!h) return {};
        // The callback captures h by shared_ptr, so it reaches the same view for as long as the
        // snapshot lives.
        return {h, h->xiliNumButton(), h->xiliNumLabel()->text(), h->mainAnswer()->mainXiliNum.toInt64(),
                [h] { h->xiliBlock(*h); }};
    }
    PdtShown reply(const QString& replyId) {
        auto c = pdtFind<SecondaryAnswerCell>(*window, [&](const SecondaryAnswerCell& v) {
            return v.secondaryAnswer() && v.secondaryAnswer()->secondaryId == replyId &&
                   driver.isHittable(*v.xiliNumButton());
        });
        if (!c) return {};
        return {c, c->xiliNumButton(), c->xiliNumLabel()->text(),
                c->secondaryAnswer()->secondaryXiliNum.toInt64(), [c] { c->xiliBlock(*c); }};
    }
    // Row is AnswerCell or ReAnswerCell; both must provide answer(), xiliNumButton(),
    // xiliNumLabel() and xiliBlock.
    template <class Row>
    PdtShown answerRow(const QString& id) {
        auto c = pdtFind<Row>(*window, [&](const Row& v) {
            return v.answer() && v.answer()->id == id && driver.isHittable(*v.xiliNumButton());
        });
        if (!c) return {};
        return {c, c->xiliNumButton(), c->xiliNumLabel()->text(), c->answer()->xiliNum.toInt64(),
                [c] { c->xiliBlock(*c); }};
    }

    // Every control that sends a praise, each on a record of its own.
    std::vector<PdtControl> controls() {
        return {
            {"question page, main answer", "pa0", true, [this] { openQuestion(); },
             [this] { return header("pa0"); }},
            {"question page, reply", "pr0-1", true, [this] { openQuestion(); },
             [this] { return reply("pr0-1"); }},
            {"replies page, main answer", "pa1", true, [this] { openReplies(1); },
             [this] { return header("pa1"); }},
            {"replies page, reply", "pr1-0", true, [this] { openReplies(1); },
             [this] { return reply("pr1-0"); }},
            {"answer list, answer", "la0", false, [this] { openAnswerList(); },
             [this] { return answerRow<AnswerCell>("la0"); }},
            {"answer list, reply", "la1", false, [this] { openAnswerList(); },
             [this] { return answerRow<ReAnswerCell>("la1"); }},
        };
    }
    QStringList toasts() const { return toastsUnder(*window); }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<QuestionDetailViewController> question;
    std::shared_ptr<MoreQuestionDetailViewController> more;
};

}  // namespace

TEST_F(PraiseDoubleTapTest, TwoQuickTapsPraiseOnceOnEveryControl) {
    for (const auto& control : controls()) {
        SCOPED_TRACE(control.name);
        control.open();
        const PdtShown before = control.look();
        ASSERT_TRUE(before.button) << "the control on screen";
        ASSERT_FALSE(before.button->isSelected());
        // Clearing after the page has loaded means the praise requests counted below belong to
        // this control alone, not to earlier loop entries.
        server.clearRequests();

        driver.tapView(*before.button);
        // 0.06 s is well inside the 0.6 s pulse, so the second tap lands while the button still
        // reads unpraised.
        driver.advance(0.06);
        driver.tapView(*before.button);
        // A button whose pulse runs is quiet; one that praised at the tap is
        // already drawn praised and says so.
        EXPECT_EQ(toasts().contains(QStringLiteral("已点赞")), !control.pulses)
            << toasts().join(',').toStdString();
        driver.advance(0.6);  // the pulse ends
        // The praise request is served only after the pulse ends; the extra 0.3 s lets its reply
        // reach the row.
        served();
        driver.advance(0.3);

        const auto sent = server.requests(kPdtXiliPath);
        EXPECT_EQ(sent.size(), 1);
        if (!sent.isEmpty()) {
            EXPECT_EQ(sent.first().form().value("aid"), control.id);
        }
        // Looked up again, because the row may be redrawn after the reply. For pa0, the count goes
        // from 38 to 39 and the label reads "39".
        const PdtShown after = control.look();
        ASSERT_TRUE(after.button);
        EXPECT_EQ(after.count, before.count + 1);
        EXPECT_EQ(after.countText, QString::number(before.count + 1));
        EXPECT_TRUE(after.button->isSelected());
        driver.advance(2);  // the toasts run out
    }
}

// The page's own praise refuses an answer it already marked, whichever view
// asks: two views of one answer, or one not drawn again yet.
TEST_F(PraiseDoubleTapTest, ThePageGivesOnePraisePerAnswer) {
    for (const auto& control : controls()) {
        SCOPED_TRACE(control.name);
        control.open();
        const PdtShown before = control.look();
        ASSERT_TRUE(before.pageBlock);
        server.clearRequests();
        // Calls the page's praise directly, bypassing the row's own refusal, so only the page's
        // mark can stop the second call.
        before.pageBlock();
        served();
        // Two seconds separate the calls, far beyond the double-tap gap of the first test, so the
        // refusal cannot come from a pulse still running.
        driver.advance(2);
        before.pageBlock();
        served();
        EXPECT_TRUE(toasts().contains(QStringLiteral("已点赞"))) << toasts().join(',').toStdString();
        EXPECT_EQ(server.requests(kPdtXiliPath).size(), 1);
        const PdtShown after = control.look();
        ASSERT_TRUE(after.button);
        EXPECT_EQ(after.count, before.count + 1);
        EXPECT_TRUE(after.button->isSelected());
        driver.advance(2);
    }
}

// One row's praise under way holds back no other row.
TEST_F(PraiseDoubleTapTest, APraiseUnderWayLeavesOtherRowsFree) {
    openQuestion();
    const PdtShown first = header("pa0");
    const PdtShown second = header("pa1");
    const PdtShown third = reply("pr0-0");
    ASSERT_TRUE(first.button && second.button && third.button);
    // Taps 0.06 s apart make all three pulses overlap. A refusal shared across rows would drop the
    // second and third praises.
    driver.tapView(*first.button);
    driver.advance(0.06);
    driver.tapView(*second.button);
    driver.advance(0.06);
    driver.tapView(*third.button);
    driver.advance(0.6);
    served();
    QStringList aids;
    for (const auto& request : server.requests(kPdtXiliPath)) aids << request.form().value("aid");
    // Sorted because the test does not fix the order in which the requests arrive.
    aids.sort();
    EXPECT_EQ(aids, QStringList({"pa0", "pa1", "pr0-0"}));
    // Each count rises by exactly one: pa0 from 38 to 39, pa1 from 39 to 40, pr0-0 from 20 to 21.
    EXPECT_EQ(header("pa0").count, first.count + 1);
    EXPECT_EQ(header("pa1").count, second.count + 1);
    EXPECT_EQ(reply("pr0-0").count, third.count + 1);
}

/*
 * Exercises the replies page that the question page pushes for one answer, end to end against a
 * loopback HTTP server serving canned JSON. The fixture points the API base URL at that server,
 * pushes the question page onto a navigation controller, and asks it to open the replies page, so
 * the replies page gets exactly what the question page hands over. Each test then drives the
 * header's and cells' blocks or the controller's table callbacks. It checks the results through
 * the requests the server recorded, the toasts, the top of the navigation stack and screenshots.
 * The server, the navigation controller and the question page are shared fixture state, and the
 * guide log is a process-wide static that tests clear before use.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/AnswerModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/QuestionDetailParam.h"
#include "honor/popups/HonourGuideView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerActions.h"
#include "question/AnwserViewController.h"
#include "question/MoreQuestionDetailViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/QuestionRegistration.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/ReportView.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/FDAlertView.h"
#include "widgets/GuideView.h"
#include "widgets/LoadMoreView.h"
#include "widgets/TipLabel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Paths the loopback server answers; tests set a reply per path and later read back the requests
// sent to each one.
const QString mq_kDetailPath = QStringLiteral("v163/answer/answerList.htm");
const QString mq_kRoleIconPath = QStringLiteral("virtualrole/setVirtualRoleUrl.htm");
const QString mq_kXiliPath = QStringLiteral("v163/answer/saveXiLi.htm");
const QString mq_kAnswerDeletePath = QStringLiteral("answer/answerDelete.htm");
const QString mq_kAnswerBadPath = QStringLiteral("v155/answerBad/addAnswerBad.htm");
const QString mq_kReportPath = QStringLiteral("feedback/feedbackAdd.htm");
const QString mq_kGetAttentionPath = QStringLiteral("v145/unituser/getAttention.htm");
const QString mq_kFollowUserPath = QStringLiteral("unituser/attentionUser.htm");
// Two reply envelopes: mq_kOk is used where an action is expected to go through, and mq_kRefused
// where the tests expect the page to stay silent.
const QByteArray mq_kOk = R"({"sysResp":{"code":"000000","msg":""}})";
const QByteArray mq_kRefused = R"({"sysResp":{"code":"100001","msg":"不行"}})";

// Builds a detail reply holding one answer "a0" with `replies` children. Child r gets id "r<r>",
// author id "u-r<r>" and r praises, so reply 2 starts at 2 and one tap in the praise test shows 3.
QByteArray mqDetailWithReplies(int replies) {
    QJsonArray children;
    for (int r = 0; r < replies; ++r)
        children.append(QJsonObject{{"secondaryId", QString("r%1").arg(r)},
                                    {"secondaryUserName", QString("回复者%1").arg(r)},
                                    {"secondaryHfUserName", "答主"},
                                    {"secondaryFkUnitUserId", QString("u-r%1").arg(r)},
                                    {"secondaryXiliNum", r},
                                    {"secondaryAnswer", QString("第 %1 条回复，说得真好").arg(r)}});
    // The ids here (a0, u-main, role-5, q1) are what the delete, report, praise and card tests
    // expect to see in request forms; the 7 praises become 8 after a header tap.
    const QJsonObject answer{
        {"mainId", "a0"},           {"mainUserName", "答主"},        {"mainAnswer", "我是主回复"},
        {"mainXiliNum", 7},         {"mainRoleId", "role-5"},        {"mainFkUnitUserId", "u-main"},
        {"mainFkQuestionId", "q1"}, {"answerSecondaryVos", children}};
    // The single recommend entry is why the composer later receives a role array of size 1.
    const QJsonObject base{
        {"answerNew", QJsonArray{answer}},
        {"question", QJsonObject{{"id", "q1"}, {"title", "路飞"}, {"question", "去冒险吗?"}}},
        {"recommend", QJsonArray{QJsonObject{{"rolename", "娜美"}}}}};
    // Wrapped in the sysResp/baseObj envelope and serialised compactly as the server's JSON body.
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}}}, {"baseObj", base}})
        .toJson(QJsonDocument::Compact);
}

class MqGuideLog : public UIView, public HonourGuideScreen {
public:
    MqGuideLog() : UIView(CGRect()) {}
    // A function-local static so entries survive however many guide views the type registry
    // constructs; tests clear it before recording.
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    void alertGuideViewWithImageName(const QString& image, const QString& text, const UIColor& colour,
                                     const UIColor& background) override {
        // One "image|text|colour|background" line per guide, with colours as #rrggbb names, so an
        // empty image and text give a line starting "||".
        log() << QStringLiteral("%1|%2|%3|%4")
                     .arg(image, text, colour.toQColor().name(), background.toQColor().name());
    }
};

// Registered under the chat controller's name in the signed-out chat test, so the pushed chat
// screen can be inspected.
class MoreChatDouble : public UIViewController, public ChatScreen {
public:
    static std::shared_ptr<MoreChatDouble> create() {
        return std::shared_ptr<MoreChatDouble>(new MoreChatDouble());
    }
    void setOtherUserInfo(const std::shared_ptr<UserModel>&) override {}
    // Only the conversation type and target are kept; the user model and user name setters discard
    // their input.
    void setConversationType(int t) override { type = t; }
    void setTargetId(const QString& t) override { target = t; }
    void setUserName(const QString&) override {}
    int type = 0;
    QString target;
};

class MoreQuestionDetailViewControllerTest : public QuestionViewScreen {
protected:
    // The base fixture's container is taken out of its superview before the navigation controller
    // becomes the window's root.
    void SetUp() override {
        QuestionViewScreen::SetUp();
        container->removeFromSuperview();
        UIApplication::sharedApplication().resetForTesting();
        registerQuestionTypes();
        // Every request made by the pages in these tests goes to the loopback server through this
        // base URL.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // The role-icon path gets a refused reply before any page opens.
        server.setReply(mq_kRoleIconPath, LoopbackServer::Reply::json(mq_kRefused));
        // Stored before any page opens so the question page finds this cache entry already set.
        KeyValueCache::shared()->set("QuestionDetailViewController", QStringLiteral("firstopen"));
        // A blank root controller lets popToRootViewControllerAnimated remove both pages between
        // loop cases.
        nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        // Clearing the root drops the navigation stack before the base fixture tears down the
        // window.
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
    }
    void served() { servedBy(server); }
    // The question page loaded with one answer of `replies` replies.
    std::shared_ptr<QuestionDetailViewController> openQuestion(int replies) {
        server.setReply(mq_kDetailPath, LoopbackServer::Reply::json(mqDetailWithReplies(replies)));
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        q->title = "路飞";
        auto page = QuestionDetailViewController::create();
        page->setQuestion(q);
        page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
        nav->pushViewController(page, false);
        driver.settle();
        served();
        driver.advance(1);
        return page;
    }
    // The replies page over the question page, as the question page opens
    // it, before its first pass.
    std::shared_ptr<MoreQuestionDetailViewController> openMore(int replies, qint64 showChildCount) {
        question = openQuestion(replies);
        const auto& answer = question->showAnswerList().at(0);
        question->showMoreReplies(answer);
        driver.settle();
        auto more = std::dynamic_pointer_cast<MoreQuestionDetailViewController>(nav->topViewController());
        if (!more) return nullptr;
        more->mainAnswer->showChildCount = showChildCount;
        return more;
    }
    // The extra half second carries the page well past its first pass, so rows are present.
    std::shared_ptr<MoreQuestionDetailViewController> openReady(int replies, qint64 showChildCount) {
        auto more = openMore(replies, showChildCount);
        driver.advance(0.5);
        return more;
    }
    // Asks the controller's delegate for section 0's header directly; an empty optional becomes
    // null, so the cast yields null rather than throwing.
    std::shared_ptr<MainAnswerHeaderView> headerOf(MoreQuestionDetailViewController& more) {
        return std::dynamic_pointer_cast<MainAnswerHeaderView>(
            more.viewForHeaderInSection(*more.tableView(), 0).value_or(nullptr));
    }
    // Goes through the data source rather than visible cells, so rows off screen can be inspected
    // too.
    std::shared_ptr<SecondaryAnswerCell> cellOf(MoreQuestionDetailViewController& more, qint64 row) {
        return std::dynamic_pointer_cast<SecondaryAnswerCell>(
            more.cellForRowAtIndexPath(*more.tableView(), IndexPath(0, row)));
    }
    QStringList toasts() const { return toastsUnder(*window); }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<QuestionDetailViewController> question;
};

}  // namespace

// Each case is replies, rows shown after the first pass, the expected marker, and rows after
// tapping it. With 25 replies and 10 shown, the marker at row 8 reads 15 and the tap brings rows
// to 25. With 50 and 10, it reads 30 and the tap gives 40.
TEST_F(MoreQuestionDetailViewControllerTest, RowsAfterTheFirstPassAndTheMoreRepliesMarker) {
    struct Case {
        int replies;
        qint64 shown;
        QString markers;  // row:count of the marker, "-" for none
        qint64 afterMore;
    };
    for (const Case& c : {Case{25, 25, "-", 25}, Case{25, 10, "8:15", 25}, Case{50, 10, "8:30", 40}}) {
        // Labels each case by replies*100+shown, for example 2510.
        SCOPED_TRACE(c.replies * 100 + c.shown);
        auto more = openMore(c.replies, c.shown);
        ASSERT_TRUE(more);
        auto& table = *more->tableView();
        // At 5 ms the page is not ready and has no rows; by 15 ms the first pass has run.
        driver.advance(0.005);
        EXPECT_FALSE(more->didReady());
        EXPECT_EQ(table.numberOfRowsInSection(0), 0);
        driver.advance(0.01);
        EXPECT_TRUE(more->didReady());
        ASSERT_EQ(table.numberOfRowsInSection(0), c.shown);
        QStringList markers;
        for (qint64 row = 0; row < c.shown; ++row) {
            auto cell = cellOf(*more, row);
            // section(' ', 1, 1) takes the second space-separated word of the marker text, the
            // count recorded after the row.
            if (cell->secondaryAnswer()->showLoadMore)
                markers << QStringLiteral("%1:%2").arg(row).arg(
                    cell->secondaryAnswer()->showLoadMoreText.section(' ', 1, 1));
        }
        EXPECT_EQ(markers.isEmpty() ? QStringLiteral("-") : markers.join(","), c.markers);
        if (c.shown < c.replies) {
            // The marker sits on the second-last shown row, row shown-2, whose loadMoreBlock adds
            // the next step of rows.
            auto marked = cellOf(*more, c.shown - 2);
            ASSERT_TRUE(marked->loadMoreBlock);
            marked->loadMoreBlock(*marked);
        }
        EXPECT_EQ(table.numberOfRowsInSection(0), c.afterMore);
        // The pull-up hook steps the same way and stops at the end.
        more->pushRefresh(2);
        // One more step adds up to 30 rows and stops at the end: 25 stays 25, while 40 of 50
        // becomes 50.
        EXPECT_EQ(table.numberOfRowsInSection(0), std::min<qint64>(c.replies, c.afterMore + 30));
        // Popping to root between cases makes the next openMore push fresh pages.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(MoreQuestionDetailViewControllerTest, OneToolBarOpenAtATime) {
    auto more = openReady(25, 25);
    auto& table = *more->tableView();
    // Lists the open tool bars, "main" first and then reply ids in list order; empty means none
    // open.
    auto bars = [&] {
        QStringList out;
        if (more->mainAnswer->showToolView) out << "main";
        for (const auto& r : more->mainAnswer->answerSecondaryVos)
            if (r->showToolView) out << r->secondaryId;
        return out.join(",");
    };
    auto header = headerOf(*more);
    ASSERT_TRUE(header && header->tapBlock);
    header->tapBlock(*header);
    EXPECT_EQ(bars(), "main");
    // Opening the main bar records the header's expand path as (0,0) and sets its viewHeight to
    // -1.
    EXPECT_EQ(more->mainAnswerExpandIndexPath(), IndexPath(0, 0));
    EXPECT_EQ(more->mainAnswer->viewHeight, -1);
    // Row n holds reply "r<n>" because the children are built in order, so selecting row 3 opens
    // r3.
    more->didSelectRowAtIndexPath(table, IndexPath(0, 3));  // a reply closes the main answer's bar
    EXPECT_EQ(bars(), "r3");
    EXPECT_FALSE(more->mainAnswerExpandIndexPath());
    EXPECT_EQ(more->secondaryAnswerExpandIndexPath(), IndexPath(0, 3));
    more->didSelectRowAtIndexPath(table, IndexPath(0, 5));  // another reply
    EXPECT_EQ(bars(), "r5");
    shoot("question/more_replies_tool_bar.png");
    more->didSelectRowAtIndexPath(table, IndexPath(0, 5));  // the open one again closes it
    EXPECT_EQ(bars(), "");
    EXPECT_FALSE(more->secondaryAnswerExpandIndexPath());
    // Opens r1 first so the next header tap can show that it closes an open reply bar.
    more->didSelectRowAtIndexPath(table, IndexPath(0, 1));
    header->tapBlock(*header);  // the header closes an open reply bar
    EXPECT_EQ(bars(), "main");
    // resetExpandState closes every bar, the main answer's included.
    more->resetExpandState();
    EXPECT_EQ(bars(), "");
}

TEST_F(MoreQuestionDetailViewControllerTest, RendersTheHeaderAndRepliesWithOneBarOpen) {
    auto more = openReady(25, 25);
    auto header = headerOf(*more);
    header->tapBlock(*header);
    driver.settle();
    // The screenshot must show the header tall and inked and at least three fully visible rows
    // inked.
    const QImage image = shoot("question/more_replies_page.png");
    auto shownHeader =
        std::dynamic_pointer_cast<MainAnswerHeaderView>(more->tableView()->headerViewForSection(0));
    ASSERT_TRUE(shownHeader);
    const CGRect headerRect = inWindow(*shownHeader);
    EXPECT_GT(headerRect.size.height, 60);
    EXPECT_GT(widget_pixels::ink(image, headerRect, 160), 200) << "the main answer is drawn";
    const auto visible = more->tableView()->visibleCells();
    ASSERT_GE(visible.size(), 3u);
    int drawn = 0;
    for (const auto& cell : visible) {
        const CGRect rect = inWindow(*cell);
        // Rows wholly on screen, below the bar.
        if (rect.origin.y < 64 || rect.origin.y + rect.size.height > 667) continue;
        EXPECT_GT(widget_pixels::ink(image, rect, 200), 50);
        ++drawn;
    }
    EXPECT_GE(drawn, 3);
    const QStringList texts = driver.visibleTexts();
    EXPECT_TRUE(texts.contains("我是主回复"));
    EXPECT_TRUE(texts.join("|").contains("第 0 条回复"));
    // The handed-over copy shows no group title.
    EXPECT_FALSE(texts.contains("最新回复"));
}

// Praise is counted and marked locally before any reply. The praise path's connection is closed,
// yet no toast appears and the count stays raised.
TEST_F(MoreQuestionDetailViewControllerTest, PraiseIsLocalAtOnceAndNeverTold) {
    signIn("u1");
    auto more = openReady(25, 25);
    server.setReply(mq_kXiliPath, LoopbackServer::Reply::close());
    auto cell = cellOf(*more, 2);
    const auto reply = cell->secondaryAnswer();
    cell->xiliBlock(*cell);
    EXPECT_EQ(reply->secondaryXiliNum.toInt64(), 3);
    EXPECT_TRUE(reply->xilied());
    auto header = headerOf(*more);
    header->xiliBlock(*header);
    EXPECT_EQ(more->mainAnswer->mainXiliNum.toInt64(), 8);
    EXPECT_TRUE(more->mainAnswer->xilied());
    served();
    driver.advance(0.2);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(",").toStdString();
    EXPECT_EQ(reply->secondaryXiliNum.toInt64(), 3) << "kept after the failure";
    EXPECT_TRUE(reply->xilied());
    // Both praises are sent in tap order, reply first, keyed by "aid". The reply's form carries no
    // userId.
    const auto sent = server.requests(mq_kXiliPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].form().value("aid"), "r2");
    EXPECT_FALSE(sent[0].form().contains("userId"));
    EXPECT_EQ(sent[1].form().value("aid"), "a0");

    // Boring: sent with its ids, nothing shown.
    server.setReply(mq_kAnswerBadPath, LoopbackServer::Reply::json(mq_kOk));
    // Boring sends each answer's id and its author as operUserId, and shows nothing.
    cell->boringBlock(*cell);
    header->boringBlock(*header);
    served();
    driver.advance(0.1);
    EXPECT_TRUE(toasts().isEmpty());
    const auto bad = server.requests(mq_kAnswerBadPath);
    ASSERT_EQ(bad.size(), 2);
    EXPECT_EQ(bad[0].form().value("answerId"), "r2");
    EXPECT_EQ(bad[0].form().value("operUserId"), "u-r2");
    EXPECT_EQ(bad[1].form().value("answerId"), "a0");
    EXPECT_EQ(bad[1].form().value("operUserId"), "u-main");
    EXPECT_EQ(bad[1].form().value("userId"), "u1");
    // The wrong-head-image item has nothing to do here.
    EXPECT_FALSE(header->headerErrorBlock);
}

// A refused delete changes nothing. A reply deleted with success makes the question page reload at
// once and leaves the page in place. Deleting the main answer pops back once the toast has gone.
TEST_F(MoreQuestionDetailViewControllerTest, DeletingTheMainAnswerLeavesAfterTheToastARepliesStays) {
    signIn("u1");
    auto more = openReady(25, 25);
    // A refused deletion is silent.
    server.setReply(mq_kAnswerDeletePath, LoopbackServer::Reply::json(mq_kRefused));
    auto cell = cellOf(*more, 4);
    cell->deleteBlock(*cell);
    served();
    driver.advance(1);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(more->mainAnswer->answerSecondaryVos.size(), 25);

    // A reply, deleted from its open tool bar: gone after the toast; the
    // page stays, the count does not drop.
    more->didSelectRowAtIndexPath(*more->tableView(), IndexPath(0, 4));
    server.setReply(mq_kAnswerDeletePath, LoopbackServer::Reply::json(mq_kOk));
    auto details = server.requests(mq_kDetailPath).size();
    cell = cellOf(*more, 4);
    cell->deleteBlock(*cell);
    served();
    // The question page's detail request goes out before the toast, which is why the count rises
    // right after serving.
    EXPECT_EQ(server.requests(mq_kDetailPath).size(), details + 1) << "the question page loads at once";
    EXPECT_TRUE(toasts().contains("删除成功"));
    driver.advance(2);
    // The reply leaves the list only after the toast's two seconds, and showChildCount stays at 25
    // while rows drop to 24.
    EXPECT_EQ(more->mainAnswer->answerSecondaryVos.size(), 24);
    EXPECT_FALSE(more->mainAnswer->answerSecondaryVos.contains(cell->secondaryAnswer()));
    EXPECT_EQ(more->mainAnswer->showChildCount, 25);
    EXPECT_EQ(more->tableView()->numberOfRowsInSection(0), 24);
    EXPECT_EQ(nav->topViewController(), more);
    // The reply that moved up into the row keeps its bar closed.
    more->didSelectRowAtIndexPath(*more->tableView(), IndexPath(0, 2));
    QStringList open;
    for (const auto& r : more->mainAnswer->answerSecondaryVos)
        if (r->showToolView) open << r->secondaryId;
    EXPECT_EQ(open, QStringList{"r2"});
    // The delete form uses qid, aid and a lower-case userid.
    auto form = server.requests(mq_kAnswerDeletePath).last().form();
    EXPECT_EQ(form.value("qid"), "q1");
    EXPECT_EQ(form.value("aid"), "r4");
    EXPECT_EQ(form.value("userid"), "u1");

    // The main answer: the page leaves once the toast has gone.
    details = server.requests(mq_kDetailPath).size();
    auto header = headerOf(*more);
    header->deleteBlock(*header);
    served();
    EXPECT_EQ(server.requests(mq_kDetailPath).size(), details + 1);
    EXPECT_TRUE(toasts().contains("删除成功"));
    // Right after the success toast the page is still on top; two seconds later the question page
    // is.
    EXPECT_EQ(nav->topViewController(), more) << "still there while the toast shows";
    driver.advance(2);
    EXPECT_EQ(nav->topViewController(), question);
    EXPECT_EQ(server.requests(mq_kAnswerDeletePath).last().form().value("aid"), "a0");
}

TEST_F(MoreQuestionDetailViewControllerTest, ComposerBanAndTheSavedAnswerReachTheQuestionPage) {
    // Banned: the ban's text instead of the composer.
    auto more = openReady(25, 25);
    // With isGag set, the composer tap shows banTimeStr as a toast and pushes nothing.
    more->isGag = true;
    more->banTimeStr = "您在该类别禁言中 [ 2小时后 解禁 ]";
    auto header = headerOf(*more);
    header->toAnswerBlock(*header);
    driver.advance(0.1);
    EXPECT_TRUE(toasts().contains(more->banTimeStr));
    EXPECT_EQ(nav->topViewController(), more);
    // Three seconds let the ban toast go before the composer is opened.
    driver.advance(3);

    // Otherwise the composer answers the reply, with the question page's roles.
    more->isGag = false;
    more->cosplayName = "娜美";
    // Answering a reply gives the composer the reply as `answer` and no question. The cosplay
    // name, the question page's roles and the question page as sourceVC come along too, and the
    // reply is marked read in the home cache.
    auto cell = cellOf(*more, 3);
    cell->toAnswerBlock(*cell);
    driver.advance(1);
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->question);
    ASSERT_TRUE(composer->answer);
    EXPECT_EQ(composer->answer->id, "r3");
    EXPECT_EQ(composer->answer->userid, "u-r3");
    EXPECT_EQ(composer->cosplayName, "娜美");
    ASSERT_EQ(composer->roleArray.size(), 1);
    EXPECT_EQ(composer->sourceVC.lock(), question);
    EXPECT_TRUE(HomeCacheTool::isReadWithId("r3"));

    // Saved: back to the question page, which loads again.
    const auto details = server.requests(mq_kDetailPath).size();
    // A saved answer makes the question page reload and returns to it, leaving neither the
    // composer nor the replies page on top.
    composer->coplaySuccessBlock(composer, std::make_shared<SaveAnswerResult>());
    served();
    driver.advance(1);
    EXPECT_EQ(server.requests(mq_kDetailPath).size(), details + 1);
    EXPECT_EQ(nav->topViewController(), question);
}

TEST_F(MoreQuestionDetailViewControllerTest, ReachedFromTheQuestionPagesStrip) {
    // With 21 replies the question page's row 1 carries the load-more strip. Tapping its view
    // opens the replies page showing all 21 rows.
    question = openQuestion(21);
    auto& table = *question->tableView();
    auto strip = std::dynamic_pointer_cast<SecondaryAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(strip && strip->secondaryAnswer()->showLoadMore);
    driver.tapView(*strip->loadMoreView());
    driver.advance(1);
    auto more = std::dynamic_pointer_cast<MoreQuestionDetailViewController>(nav->topViewController());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->tableView()->numberOfRowsInSection(0), 21);
}

TEST_F(MoreQuestionDetailViewControllerTest, ReportCardAndGuide) {
    signIn("u1");
    registerSocialTypes();
    // Guide requests are recorded as log lines by registering MqGuideLog under the guide view's
    // name.
    registerType<MqGuideLog, UIView>("HonourGuideView", "UIView");
    MqGuideLog::log().clear();
    auto more = openReady(25, 25);

    // The report of a reply goes under the reply's own id; the popover goes first.
    server.setReply(mq_kReportPath, LoopbackServer::Reply::json(mq_kOk));
    // A reply's report sends the reply's author as ruserid and the reply's id as qid. The popover
    // exists but is not showing when the report alert appears.
    auto cell = cellOf(*more, 6);
    cell->reportBlock(*cell);
    driver.advance(0.5);
    ASSERT_TRUE(more->popoverView());
    EXPECT_FALSE(more->popoverView()->isShowing());
    auto alert = more->answerActions()->reportAlert();
    ASSERT_TRUE(alert && alert->superview());
    auto sheet = std::dynamic_pointer_cast<ReportView>(alert->contentView());
    ASSERT_TRUE(sheet);
    // Tapping the first reason button sends the report.
    driver.tapView(*sheet->reasonButtons().front());
    served();
    auto form = server.requests(mq_kReportPath).last().form();
    EXPECT_EQ(form.value("ruserid"), "u-r6");
    EXPECT_EQ(form.value("qid"), "r6");
    auto header = headerOf(*more);
    header->reportBlock(*header);
    driver.advance(0.5);
    driver.tapView(*std::dynamic_pointer_cast<ReportView>(more->answerActions()->reportAlert()->contentView())
                        ->reasonButtons()
                        .front());
    served();
    form = server.requests(mq_kReportPath).last().form();
    EXPECT_EQ(form.value("ruserid"), "u-main");
    // The header's report sends the main author and the question id q1.
    EXPECT_EQ(form.value("qid"), "q1");
    driver.advance(1);

    // A shown popover is dismissed by the report and then forgotten.
    auto popover = more->popoverView();
    // Showing the popover and then reporting must dismiss it and clear the controller's reference
    // to it.
    popover->showAtPoint(CGPoint(100, 100), nullptr, QStringList{"举报"});
    driver.settle();
    more->reportWithTheUserId("u-x", "q1");
    driver.advance(1);
    EXPECT_FALSE(popover->isShowing());
    EXPECT_FALSE(more->popoverView());
    // The alert is hidden so it does not cover the guide checks that follow.
    more->answerActions()->reportAlert()->hide();

    // Guides of types 0, 1 and 7: the last is an empty guide, no picture, no title.
    AnswerModel badge;
    badge.userName = "乔巴";
    // Type 0 gives one picture in black on white and type 1 a second picture in white on black.
    // Type 7 gives an empty picture and text with black on black.
    for (const qint64 type : {0, 1, 7}) {
        badge.honour_type = type;
        more->alertGuideViewWithAnswer(badge);
    }
    EXPECT_EQ(MqGuideLog::log(),
              QStringList({"honour_about|获得【乔巴】徽章指南|#000000|#ffffff",
                           "honour_about02|获得【乔巴】特殊徽章指南|#ffffff|#000000", "||#000000|#000000"}));
    // The header's badge asks the same builder with the author's name.
    more->mainAnswer->mainHonourType = 1;
    header->honorTapBlock(*header);
    EXPECT_EQ(MqGuideLog::log().last(), "honour_about02|获得【答主】特殊徽章指南|#ffffff|#000000");

    // A refused lookup shows no card.
    server.setReply(mq_kGetAttentionPath, LoopbackServer::Reply::json(mq_kRefused));
    cell->seeAuthorBlock(*cell);
    served();
    EXPECT_FALSE(more->alertView() && more->alertView()->superview());
    EXPECT_EQ(server.requests(mq_kGetAttentionPath).last().form().value("attention_user"), "u-r6");
}

// Signed out, the card from the main answer looks up the author with the answer's role id.
// Following asks for login each time, and only a platform login followed by sign-in sends the
// follow.
TEST_F(MoreQuestionDetailViewControllerTest, CardFollowAndChatSignedOut) {
    registerSocialTypes();
    registerType<MoreChatDouble, UIViewController>("ChatViewController", "UIViewController");
    HomeCacheTool::SaveOpenAuthenticState(true);
    auto more = openReady(25, 25);
    server.setReply(mq_kGetAttentionPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},
        "id":"u-main","user_name":"艾斯","attention":false})"));
    server.setReply(mq_kFollowUserPath, LoopbackServer::Reply::json(mq_kOk));
    auto header = headerOf(*more);
    header->seeAuthorBlock(*header);
    served();
    auto card = more->otherUserInfoView();
    ASSERT_TRUE(card && more->alertView() && more->alertView()->superview());
    EXPECT_EQ(server.requests(mq_kGetAttentionPath).last().form().value("roleId"), "role-5");
    // The login screen is presented modally, so it is read from presentedViewController rather
    // than the top of the stack.
    auto login = [&] {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    };

    struct Case {
        const char* what;
        LoginOutcome loginType;
        qsizetype follows;
    };
    for (const Case& c :
         {Case{"anonymous", LoginOutcome::anonymous, 0}, Case{"QQ", LoginOutcome::platform, 1}}) {
        SCOPED_TRACE(c.what);
        // attentionBlock(false) is the follow tap on a not-yet-followed user.
        card->attentionBlock(false);
        driver.advance(1);
        auto screen = login();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->tipsText(), QStringLiteral("登录可关注该用户"));
        if (c.loginType == LoginOutcome::platform) signIn("u1");
        screen->loginSuccessBlock()(screen, c.loginType);
        served();
        driver.advance(1);
        EXPECT_EQ(server.requests(mq_kFollowUserPath).size(), c.follows);
        // Clearing the account returns to signed out for the next case and for the chat check.
        UserAccountTool::clearAccount();
    }

    // Chat also asks for login, but even an anonymous login pushes the chat screen with the main
    // author as target and type 1.
    card->chatBlock();
    driver.advance(1);
    auto screen = login();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tipsText(), QStringLiteral("登陆后可以私信"));
    screen->loginSuccessBlock()(screen, LoginOutcome::anonymous);
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<MoreChatDouble>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->target, "u-main");
    EXPECT_EQ(chat->type, 1);
}

// The type 1 guide renders for real: its title text is visible, the page corner is dark, and the
// band at y 45 has bright ink.
TEST_F(MoreQuestionDetailViewControllerTest, TheTypeOneGuideRenders) {
    auto more = openReady(25, 25);
    ASSERT_TRUE(more);
    registerType<HonourGuideView, UIView>("HonourGuideView", "UIView");
    AnswerModel badge;
    badge.userName = "乔巴";
    badge.honour_type = 1;
    more->alertGuideViewWithAnswer(badge);
    driver.advance(1);
    const QImage image = shoot("question/more_replies_guide_type1.png");
    EXPECT_TRUE(driver.visibleTexts().contains("获得【乔巴】特殊徽章指南"));
    // Black page, white title band at 45.
    const QColor corner = image.pixelColor(10, image.height() - 10);
    EXPECT_LT(corner.lightness(), 40);
    EXPECT_GT(widget_pixels::ink(image, CGRect(0, 45, 375, 20), 250), 0);
}

namespace {
template <class T>
T* mqFirstShown(UIView& view) {
    if (auto* hit = dynamic_cast<T*>(&view)) return hit;
    for (const auto& sub : view.subviews())
        if (auto* found = mqFirstShown<T>(*sub)) return found;
    return nullptr;
}
}  // namespace

// Any other badge type shows a guide with no text containing the guide word, and no ink in the
// title band or picture area. Its close button removes it from the window.
TEST_F(MoreQuestionDetailViewControllerTest, AnotherBadgeTypeShowsAnEmptyGuideThatCloses) {
    auto more = openReady(25, 25);
    ASSERT_TRUE(more);
    registerType<HonourGuideView, UIView>("HonourGuideView", "UIView");
    AnswerModel badge;
    badge.userName = "乔巴";
    badge.honour_type = 7;
    more->alertGuideViewWithAnswer(badge);
    driver.advance(1);
    const QImage image = shoot("question/more_replies_guide_other_type.png");
    GuideView* guide = mqFirstShown<GuideView>(*window);
    ASSERT_TRUE(guide) << "an empty guide is shown";
    for (const QString& text : driver.visibleTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("指南"))) << text.toStdString();
    // A blank page under the close button: no title band, no picture.
    EXPECT_EQ(widget_pixels::ink(image, CGRect(0, 45, 375, 20), 200), 0);
    EXPECT_EQ(widget_pixels::ink(image, CGRect(0, 100, 375, 400), 200), 0);
    ASSERT_TRUE(guide->closeButton());
    driver.tapView(*guide->closeButton());
    driver.advance(1);
    EXPECT_FALSE(mqFirstShown<GuideView>(*window)) << "closed";
}

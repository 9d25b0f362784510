/*
 * Tests the invitation sheet a question page shows. It is made by name, given a question, added as
 * a child of the page and shown in the shared QuillonPopupView bottom sheet. It loads candidates
 * from the loopback server, lets rows be picked against the user's points and sends one invitation
 * a day per device. The fixture starts virtual time at 21:00 UTC so the daily limit can be crossed
 * exactly. It signs in "u7" and tears the shared bottom sheet down after each test.
 */
#include "api/records/CosplayerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/InviteReplayParam.h"
#include "ask/AskRegistration.h"
#include "ask/InviteCosplayerViewController.h"
#include "ask/cells/InviteCosplayerCell.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/InviteCosplayerScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/QuillonPopupView.h"

#include <gtest/gtest.h>

#include <QtCore/QTimeZone>
#include <QtGui/QImage>

namespace {

const char* const kInviteListPath = "v163/answer/getUserListByRoleName.htm";
const char* const kInvitePath = "invite/inviteReplay.htm";

// Row i gets userid "c<i+1>", rolenum i*3 and xilinum 10+i; only the third row is followed. With
// oneWithoutId the second row's id is empty. The tests expect each pick to cost 4 points, so three
// picks from 12 leave 0.
QByteArray inviteListReply(int score, int rows, bool oneWithoutId = false) {
    QByteArray data;
    for (int i = 0; i < rows; ++i) {
        const QByteArray id = (oneWithoutId && i == 1) ? "" : "c" + QByteArray::number(i + 1);
        data += (i ? "," : "") + QByteArray(R"({"userid":")") + id + R"(","username":"扮演者)" +
                QByteArray::number(i + 1) + R"(","iconurl":"","rolenum":)" + QByteArray::number(i * 3) +
                R"(,"xilinum":)" + QByteArray::number(10 + i) + R"(,"isguanzhu":)" +
                (i == 2 ? "true" : "false") + "}";
    }
    return R"({"sysResp":{"code":"000000","msg":""},"score":)" + QByteArray::number(score) + R"(,"data":[)" +
           data + "]}";
}

// The invitation sheet as the question page shows it: a child of the page,
// its view in the shared bottom sheet.
struct InviteSheetFixture : ::testing::Test {
    TestSandbox sandbox;
    // 21:00 is the moment the daily invitation limit is checked against.
    VirtualTime time{QDateTime(QDate(2024, 3, 1), QTime(21, 0), Qt::UTC)};
    LoopbackServer server;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<BaseViewController> page;
    std::shared_ptr<InviteCosplayerViewController> sheet;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerAskTypes();
        // The login gate is on: signed out means signed out.
        HomeCacheTool::SaveOpenAuthenticState(true);
        // Points the app's requests at this test's loopback server.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kInvitePath,
                        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
        signIn(QStringLiteral("u7"));
        // The page sits in a navigation controller as the window's root, as it does in the app.
        page = BaseViewController::create();
        nav = BaseNavigationController::create(page);
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        UIDriver().settle();
    }
    void TearDown() override {
        // The bottom sheet is one for the run: leave it empty and at rest.
        QuillonPopupView::dismissWithCompleteHandler({});
        UIDriver().advance(2);
        if (window) window->setRootViewController(nullptr);
        Settings::reset();
    }
    void signIn(const QString& id) {
        auto me = std::make_shared<UserModel>();
        me->userid = id;
        UserAccountTool::saveUserAccount(me);
    }
    std::shared_ptr<QuestionModel> questionFor(const QString& id) {
        auto q = std::make_shared<QuestionModel>();
        q->id = id;
        q->title = QStringLiteral("路飞");
        q->roleId = QStringLiteral("r9");
        return q;
    }
    // Made by name, as the question page makes it.
    void open(const QByteArray& listReply, const QString& questionId = QStringLiteral("q1")) {
        server.setReply(kInviteListPath, LoopbackServer::Reply::json(listReply));
        // Counts earlier list requests so the wait below ends only on this sheet's own request.
        const qsizetype before = server.requests(kInviteListPath).size();
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("InviteCosplayerViewController"));
        // The question is set through the screen contract, the way the question page sets it.
        auto screen = std::dynamic_pointer_cast<InviteCosplayerScreen>(made);
        ASSERT_NE(screen, nullptr);
        screen->setQuestion(questionFor(questionId));
        sheet = std::dynamic_pointer_cast<InviteCosplayerViewController>(made);
        page->addChildViewController(sheet);
        const CGRect pageBounds = page->view()->bounds();
        auto v = sheet->view();
        // Inset 30 points on each side, 305 points high and centred vertically in the page.
        v->setFrame(CGRect(30, (pageBounds.height() - 305) / 2, pageBounds.width() - 60, 305));
        v->layer()->setCornerRadius(10);
        v->setClipsToBounds(true);
        QuillonPopupView::showInSupperView(page->view(), v, nullptr, 0.3, 0.2,
                                           [weak = std::weak_ptr(sheet)](quint64) {
                                               if (auto s = weak.lock()) s->removeFromParentViewController();
                                           });
        ASSERT_TRUE(waitUntil([&] {
            UIDriver().settle();
            return server.requests(kInviteListPath).size() > before && server.allHandled() &&
                   sheet->getUserListByRoleNameResult();
        }));
        // Lets the 0.3 s show animation finish.
        UIDriver().advance(0.5);
    }
    QString titleLine() const {
        const auto& t = sheet->topTileLabel()->attributedText();
        // The title may be attributed or plain text; the attributed string wins when set.
        return t ? t->string() : sheet->topTileLabel()->text();
    }
    void tapRow(qint64 row) {
        auto table = sheet->tableView();
        // Scrolls the row in first, because cells exist only for visible rows.
        table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), UITableViewScrollPosition::none, false);
        UIDriver().settle();
        auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        ASSERT_NE(cell, nullptr) << row;
        UIDriver().tapView(*cell);
    }
    // Taps "邀请"; when a request is expected, waits for its reply.
    void invite(bool expectRequest = true) {
        const qsizetype before = server.requestCount();
        UIDriver().tapView(*sheet->inviteButton());
        if (expectRequest) {
            EXPECT_TRUE(waitUntil([&] {
                UIDriver().settle();
                // The invite button becoming enabled again marks the reply as fully handled.
                return server.requestCount() > before && server.allHandled() &&
                       sheet->inviteButton()->isUserInteractionEnabled();
            }));
        }
        UIDriver().settle();
    }
    bool toastShows(const QString& text) const { return UIDriver().visibleTexts().contains(text); }
};

}  // namespace

TEST_F(InviteSheetFixture, PointsAgainstPicksDecideWhetherTheInvitationGoes) {
    const struct {
        int score;
        const char* title;
        bool sent;
    } cases[] = {{12, "我和 路飞 亲密度 0", true}, {10, "我和 路飞 亲密度 -2", false}};
    for (const auto& c : cases) {
        // Removes the stored day mark so each case starts able to invite.
        KeyValueCache::shared()->remove(InviteCosplayerViewController::inviteStateKey());
        open(inviteListReply(c.score, 3));
        EXPECT_EQ(titleLine(), QStringLiteral("我和 路飞 亲密度 %1").arg(c.score));
        // Picked out of order, yet the ids below follow the list order c1,c2,c3.
        for (int row : {2, 0, 1}) tapRow(row);
        EXPECT_EQ(titleLine(), QString::fromUtf8(c.title));
        server.clearRequests();
        invite(c.sent);
        const auto sent = server.requests(kInvitePath);
        ASSERT_EQ(sent.size(), c.sent ? 1 : 0) << c.score;
        if (c.sent) {
            const auto form = sent.front().form();
            EXPECT_EQ(form.value("inviteIds"), QStringLiteral("c1,c2,c3"));
            // scoreCount is the total cost of the picks, 3 × 4.
            EXPECT_EQ(form.value("scoreCount"), QStringLiteral("12"));
            EXPECT_EQ(form.value("userId"), QStringLiteral("u7"));
            EXPECT_EQ(form.value("roleId"), QStringLiteral("r9"));
            EXPECT_EQ(form.value("roleName"), QStringLiteral("路飞"));
            EXPECT_EQ(form.value("questionId"), QStringLiteral("q1"));
        } else {
            EXPECT_TRUE(toastShows(QStringLiteral("亲密度不够")));
        }
        UIDriver().advance(2);
        // Removes the sheet and dismisses the bottom sheet before the next case opens another.
        if (sheet->parentViewController()) sheet->removeFromParentViewController();
        QuillonPopupView::dismissWithCompleteHandler({});
        UIDriver().advance(1);
    }
}

TEST_F(InviteSheetFixture, IdsFollowTheListOrderAndUnpickingRestores) {
    open(inviteListReply(20, 4, true));
    tapRow(3);
    tapRow(0);
    EXPECT_EQ(sheet->inviteReplayParam()->inviteIds, QStringLiteral("c1,c4"));
    // Two picks cost 8, so the title shows 20 - 8 = 12.
    EXPECT_EQ(sheet->inviteReplayParam()->scoreCount, 8);
    EXPECT_EQ(titleLine(), QStringLiteral("我和 路飞 亲密度 12"));
    // The row without an id cannot be chosen.
    tapRow(1);
    // The row without an id stays unpicked and adds no cost.
    EXPECT_FALSE(sheet->cosplayers().at(1)->selected);
    EXPECT_EQ(sheet->inviteReplayParam()->scoreCount, 8);
    // Unpicking everything gives the empty list, no cost and the full points.
    tapRow(3);
    tapRow(0);
    EXPECT_EQ(sheet->inviteReplayParam()->inviteIds, QStringLiteral(""));
    EXPECT_EQ(sheet->inviteReplayParam()->scoreCount, 0);
    EXPECT_EQ(titleLine(), QStringLiteral("我和 路飞 亲密度 20"));
    // Nobody chosen: refused before any request.
    server.clearRequests();
    invite(false);
    EXPECT_TRUE(server.requests(kInvitePath).isEmpty());
    EXPECT_TRUE(toastShows(QStringLiteral("请选择邀请人")));
}

TEST_F(InviteSheetFixture, ASuccessBlocksTheDeviceForADayAndClosesTheSheet) {
    open(inviteListReply(40, 3));
    // The note says no invitation was sent today.
    EXPECT_EQ(sheet->inviteStaleLabel()->text(), QStringLiteral("一天只能邀请1次\n今天您没有邀请过"));
    tapRow(0);
    invite();
    EXPECT_TRUE(toastShows(QStringLiteral("邀请成功")));
    EXPECT_TRUE(InviteCosplayerViewController::hasInvitedToday());
    EXPECT_TRUE(sheet->parentViewController());
    // 0.25 s after success the note shows today's invitation. By 0.75 s the sheet has left the
    // page.
    UIDriver().advance(0.25);
    EXPECT_EQ(sheet->inviteStaleLabel()->text(), QStringLiteral("一天只能邀请1次\n今天您已邀请过"));
    UIDriver().advance(0.5);
    EXPECT_EQ(sheet->parentViewController(), nullptr);
    EXPECT_TRUE(page->childViewControllers().empty());

    // Another question, another account, just before 21:00 the next day: refused.
    signIn(QStringLiteral("u8"));
    // Nearly a day later the clock is 2 s short of 21:00. A different user and question are still
    // refused, so the limit holds for the device.
    UIDriver().advance(86400 - 2);
    open(inviteListReply(40, 3), QStringLiteral("q2"));
    EXPECT_EQ(sheet->inviteStaleLabel()->text(), QStringLiteral("一天只能邀请1次\n今天您已邀请过"));
    tapRow(1);
    server.clearRequests();
    invite(false);
    EXPECT_TRUE(server.requests(kInvitePath).isEmpty());
    EXPECT_TRUE(toastShows(QStringLiteral("一天只能邀请1次\n今天您已邀请过")));
    QuillonPopupView::dismissWithCompleteHandler({});
    UIDriver().advance(5);

    // From 21:00 on it goes again.
    open(inviteListReply(40, 3), QStringLiteral("q3"));
    EXPECT_EQ(sheet->inviteStaleLabel()->text(), QStringLiteral("一天只能邀请1次\n今天您没有邀请过"));
    tapRow(1);
    server.clearRequests();
    invite();
    EXPECT_EQ(server.requests(kInvitePath).size(), 1);
}

TEST_F(InviteSheetFixture, RefusalsAndFailuresLeaveTheSheetUsable) {
    const struct {
        LoopbackServer::Reply reply;
        const char* toast;
    } cases[] = {
        {LoopbackServer::Reply::json(R"({"sysResp":{"code":"100009","msg":"对方今天已被邀请"}})"),
         "对方今天已被邀请"},
        {LoopbackServer::Reply::json(R"({"success":false,"msg":"邀请人数已满"})"), "邀请人数已满"},
        {LoopbackServer::Reply::text("<html>busy</html>", 500), "邀请失败"},
        {LoopbackServer::Reply::reset(), "邀请失败"},
    };
    open(inviteListReply(40, 3));
    tapRow(0);
    for (const auto& c : cases) {
        server.setReply(kInvitePath, c.reply);
        invite();
        EXPECT_TRUE(toastShows(QString::fromUtf8(c.toast))) << c.toast;
        EXPECT_TRUE(sheet->inviteButton()->isUserInteractionEnabled());
        EXPECT_FALSE(InviteCosplayerViewController::hasInvitedToday());
        UIDriver().advance(2);
        EXPECT_TRUE(sheet->parentViewController());
    }
}

TEST_F(InviteSheetFixture, TheSeventhOfTenIsReachedByScrollingAndAGoneSheetDoesNothing) {
    open(inviteListReply(40, 10));
    auto table = sheet->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 10);
    // The seventh row has no cell before scrolling.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(6, 0)), nullptr);
    const CGPoint centre = UIDriver().centerOf(*table);
    // An upward swipe of 200 points brings the seventh row into view.
    UIDriver().swipe(CGPoint(centre.x, centre.y + 90), CGPoint(centre.x, centre.y - 110));
    UIDriver().advance(3);
    auto seventh = table->cellForRowAtIndexPath(IndexPath::forRow(6, 0));
    ASSERT_NE(seventh, nullptr);
    UIDriver().tapView(*seventh);
    EXPECT_TRUE(sheet->cosplayers().at(6)->selected);
    EXPECT_EQ(sheet->inviteReplayParam()->inviteIds, QStringLiteral("c7"));

    // Success, then the sheet goes before its 0.2 s step: nothing happens then.
    invite();
    // After success the sheet is dropped before its 0.2 s close step. That step must find no sheet
    // and do nothing.
    std::weak_ptr<InviteCosplayerViewController> weak = sheet;
    sheet->removeFromParentViewController();
    sheet->view()->removeFromSuperview();
    sheet.reset();
    EXPECT_TRUE(weak.expired());
    UIDriver().advance(1);
    EXPECT_TRUE(page->childViewControllers().empty());
}

TEST_F(InviteSheetFixture, RendersTitleRowsAndNote) {
    open(inviteListReply(30, 3));
    tapRow(0);
    auto cells = sheet->tableView()->visibleCells();
    ASSERT_EQ(cells.size(), 3u);
    auto first = std::dynamic_pointer_cast<InviteCosplayerCell>(cells[0]);
    auto third = std::dynamic_pointer_cast<InviteCosplayerCell>(cells[2]);
    // Each row shows its cost as "-4 亲密值".
    EXPECT_EQ(first->scoreLabel()->text(), QStringLiteral("-4 亲密值"));
    EXPECT_EQ(first->userHeaderImageView()->layer()->borderWidth(), 1);
    EXPECT_TRUE(third->attentionButton()->isSelected());
    EXPECT_EQ(third->attentionButton()->currentTitle(), QStringLiteral("已关注"));
    EXPECT_EQ(std::dynamic_pointer_cast<InviteCosplayerCell>(cells[1])->attentionButton()->currentTitle(),
              QStringLiteral("关注"));
    UIDriver().advance(1);  // the refresh header's inset has gone back
    const QImage shot = UIDriver().screenshot();
    saveTestImage(shot, QStringLiteral("invite-sheet.png"));
    saveTestImage(view_snapshot::render(*sheet->view()), QStringLiteral("invite-sheet-alone.png"));
    // The note lies over the button's left part, the table between title and button.
    const CGRect note = sheet->inviteStaleLabel()->frame();
    const CGRect button = sheet->inviteButton()->frame();
    // The note is centred on the button vertically and starts 10 points in.
    EXPECT_NEAR(note.midY(), button.midY(), 1);
    EXPECT_NEAR(note.minX(), 10, 0.5);
    // The table fills 240 of the sheet's 305 points, below the title that starts 5 points down.
    EXPECT_NEAR(sheet->tableView()->frame().height(), 240, 0.5);
    EXPECT_NEAR(sheet->topTileLabel()->frame().minY(), 5, 0.5);
}

TEST_F(InviteSheetFixture, FollowingARowAlwaysFollowsAndMarksTheRow) {
    server.setReply("unituser/attentionUser.htm",
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    open(inviteListReply(30, 3));
    auto cell = std::dynamic_pointer_cast<InviteCosplayerCell>(
        sheet->tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
    ASSERT_NE(cell, nullptr);
    UIDriver().tapView(*cell->attentionButton());
    ASSERT_TRUE(waitUntil([&] {
        UIDriver().settle();
        return server.requests("unituser/attentionUser.htm").size() == 1 && server.allHandled() &&
               sheet->cosplayers().at(1)->isguanzhu;
    }));
    EXPECT_EQ(cell->attentionButton()->currentTitle(), QStringLiteral("已关注"));
    EXPECT_FALSE(sheet->cosplayers().at(1)->selected);
}

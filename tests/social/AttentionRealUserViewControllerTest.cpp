/*
 * Tests the followed-users list screen against a loopback server. FollowedUsersServer answers the
 * list path with generated pages, and any queued reply is served before them. Its State sits
 * behind a shared_ptr, so the handler lambda and the setters read and write the same rows, page
 * size, id shift, empty rows and queue under one mutex. The fixture saves a signed-in account (u7)
 * and registers a double for another user's space. Each test opens the screen by type name, drives
 * pulls, check taps and unfollows, and then waits until the table's pulls close before it checks
 * rows, request forms, toasts, layout and pixels.
 */
#include "api/records/AttentionUserModel.h"
#include "api/records/UserModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "social/AttentionRealUserViewController.h"
#include "social/SocialRegistration.h"
#include "social/cells/AttentionRealUserCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <QtCore/QBuffer>

namespace {

// Paths the loopback server routes by. The tests read recorded request forms back by these same
// keys: the list fetch, the batch unfollow and the single unfollow.
const QString kFollowListPath = QStringLiteral("unituser/attentionUserList.htm");
const QString kBatchPath = QStringLiteral("v144/unituser/cancelAttentionUser.htm");
const QString kSinglePath = QStringLiteral("unituser/attentionUser.htm");

// The sysResp code defaults to the one the tests treat as success. page.count carries the number
// of pages, which the screen uses to tell the last page; 90 rows at 30 per page are sent with
// count 3.
QByteArray followReplyBody(const QJsonArray& data, qint64 size, qint64 pages,
                           const QString& code = QStringLiteral("000000")) {
    const QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}},
                           {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
                           {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// A reply holding only sysResp. The unfollow paths need nothing more, and the tests vary only its
// code.
LoopbackServer::Reply followCode(const QString& code) {
    return LoopbackServer::Reply::json(
        QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}}).toJson());
}

// Users "用户N" (id "uN", every third following back), in pages; a row
// number listed in `emptyIds` has no user id. Queued replies go first.
class FollowedUsersServer {
public:
    explicit FollowedUsersServer(LoopbackServer& server) : server_(server) {
        // The lambda copies the shared_ptr, so State stays alive for as long as the server keeps
        // the handler. A queued reply answers the next request whatever page it asks for, in
        // first-in first-out order, and generated pages resume once the queue is empty.
        server_.setHandler(kFollowListPath, [state = state_](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (!state->queued.empty()) {
                auto reply = state->queued.front();
                state->queued.pop_front();
                return reply;
            }
            const qint64 page = request.form().value(QStringLiteral("str_num")).toLongLong();
            QJsonArray data;
            // Ceiling division: 90 rows at 30 give 3 pages, 4 rows give 1, and 0 rows give 0.
            const qint64 pages = (state->rows + state->pageSize - 1) / state->pageSize;
            // Page p covers row numbers (p-1)*pageSize+1 through min(rows, p*pageSize). Page 2 of
            // 90 gives rows 31..60. A page below 1 or past the end yields empty data.
            for (qint64 n = (page - 1) * state->pageSize + 1;
                 page >= 1 && n <= qMin(state->rows, page * state->pageSize); ++n) {
                // The shift moves ids but not row numbers: with a shift of 10, row 1 becomes id
                // 11, user u11 named 用户11.
                const qint64 id = n + state->idShift;
                data.append(QJsonObject{
                    {"id", QStringLiteral("f%1").arg(id)},
                    {"fk_user_id", state->emptyIds.contains(n) ? QString() : QStringLiteral("u%1").arg(id)},
                    {"user_name", QStringLiteral("用户%1").arg(id)},
                    {"icon_url", QStringLiteral("http://img.test/u%1.png").arg(id)},
                    {"attentionnum", QString::number(id * 3)},
                    {"xilinum", QString::number(id * 7)},
                    {"attented", id % 3 == 1}});
            }
            // The size field carries pageSize, not the number of entries in data.
            return LoopbackServer::Reply::json(followReplyBody(data, state->pageSize, pages));
        });
    }
    // The page size falls back to 30 whenever it is left out, so every call sets both values.
    void setRows(qint64 rows, qint64 pageSize = 30) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->rows = rows;
        state_->pageSize = pageSize;
    }
    // Later replies number their users from shift + 1.
    void setIdShift(qint64 shift) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->idShift = shift;
    }
    void setEmptyIds(QList<qint64> rows) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->emptyIds = std::move(rows);
    }
    void queue(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queued.push_back(reply);
    }
    // The str_num of every recorded list request, in arrival order. server.clearRequests() empties
    // it, so a test clears first to see only the pages asked after that point.
    QStringList askedPages() const {
        QStringList pages;
        for (const auto& r : server_.requests(kFollowListPath))
            pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> queued;
        // Three rows per page size of 30 until a test calls setRows.
        qint64 rows = 3;
        qint64 pageSize = 30;
        qint64 idShift = 0;
        QList<qint64> emptyIds;
    };
    LoopbackServer& server_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Another user's space as the list opens it by name.
class FollowSpaceDouble : public BaseViewController, public OtherUserInfoScreen {
public:
    // The constructor is private, so this is the only way to make one.
    static std::shared_ptr<FollowSpaceDouble> create() {
        return std::shared_ptr<FollowSpaceDouble>(new FollowSpaceDouble());
    }
    QString otherUserId() const override { return id_; }
    // Stores the id the list passes when it opens a user's space; the avatar test reads it back.
    void setOtherUserId(const QString& userId) override { id_ = userId; }

private:
    FollowSpaceDouble() = default;
    QString id_;
};

class AttentionRealUserTest : public ListScreenTest {
protected:
    // Registering the double under "OtherUserInfoViewController" after the social types makes an
    // avatar tap push FollowSpaceDouble. The saved account's id and key are the values the tests
    // expect in the request forms.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSocialTypes();
        registerType<FollowSpaceDouble, BaseViewController>("OtherUserInfoViewController",
                                                            "BaseViewController");
        ImageLoader::setShared(loader);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
        me->qq_key = QStringLiteral("qq-key-7");
        UserAccountTool::saveUserAccount(me);
    }
    void TearDown() override {
        // The shared loader is unset before the base teardown, so no later test keeps this
        // fixture's fake image source.
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // Created by its registered name, like the app does. If the cast fails the EXPECT records it
    // and the null is returned to the caller.
    std::shared_ptr<AttentionRealUserViewController> open() {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("AttentionRealUserViewController"));
        auto list = std::dynamic_pointer_cast<AttentionRealUserViewController>(made);
        EXPECT_NE(list, nullptr);
        show(list);
        settle();
        return list;
    }
    bool settle() {
        // If the top screen is not this list, there is nothing to wait for. Returns settleWhen's
        // result, which the tests assert on.
        auto list = std::dynamic_pointer_cast<AttentionRealUserViewController>(nav->topViewController());
        return settleWhen([&] { return (!list || !loading(*list->tableView())); });
    }
    // Until `count` requests to `path` were answered and the answers taken in.
    bool awaitRequests(const QString& path, int count) {
        // The wait for answers runs first; settle then lets the screen take the replies in. Settle
        // runs even if the wait failed, and both must succeed.
        const bool ok = awaitAnswered(path, count);
        return settle() && ok;
    }
    // A pull header or footer still open counts as loading.
    static bool loading(UITableView& table) { return !pullsClosed(table); }
    static qint64 rows(AttentionRealUserViewController& list) { return list.userArray().size(); }
    static std::shared_ptr<AttentionRealUserCell> cellAt(AttentionRealUserViewController& list, qint64 row) {
        // Scrolling the row to the middle and laying out makes the table build the cell before it
        // is looked up. Rows scrolled away may have no cell.
        list.tableView()->scrollToRowAtIndexPath(IndexPath(0, row), UITableViewScrollPosition::middle, false);
        list.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<AttentionRealUserCell>(
            list.tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
    }
    void tapCheck(AttentionRealUserViewController& list, qint64 row) {
        auto cell = cellAt(list, row);
        ASSERT_NE(cell, nullptr);
        driver.tapView(*cell->checkButton());
        driver.settle();
    }
    void tapEdit(AttentionRealUserViewController& list) {
        driver.tapView(*list.navigationEditButton());
        driver.settle();
    }
    void clearToasts() {
        // Advances 3 seconds so toasts shown so far expire, then asserts none remain, so later
        // toast checks see only new ones.
        driver.advance(3);
        ASSERT_TRUE(windowToasts().isEmpty());
    }

    // Built on the base fixture's server, so its handler is installed before any test opens the
    // screen.
    FollowedUsersServer follows{server};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(AttentionRealUserTest, PagesEndAtTheLastPageAndFailuresAskTheSamePageAgain) {
    // One full page of one is the last; so is an empty first page.
    const struct {
        qint64 rows;
        qint64 expected;
    } lastPages[] = {{30, 30}, {0, 0}};
    for (const auto& c : lastPages) {
        SCOPED_TRACE(c.rows);
        follows.setRows(c.rows);
        // Cleared so first() below is this pass's own request.
        server.clearRequests();
        auto list = open();
        EXPECT_EQ(rows(*list), c.expected);
        EXPECT_TRUE(list->isLastPage());
        const auto form = server.requests(kFollowListPath).first().form();
        EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        // At the end a pull-up only toasts.
        server.clearRequests();
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(server.requests(kFollowListPath).isEmpty());
        EXPECT_TRUE(windowToasts().contains(QStringLiteral("已到最后一页")));
        clearToasts();
        // Emptying the stack closes this pass's screen before the next one opens.
        nav->setViewControllers({}, false);
    }

    // 90 rows make 3 pages, so after opening, page 2 is still to come.
    follows.setRows(90);
    auto list = open();
    ASSERT_EQ(rows(*list), 30);
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
    } failures[] = {
        {"refused", LoopbackServer::Reply::json(followReplyBody({}, 30, 3, QStringLiteral("100001")))},
        {"transport", LoopbackServer::Reply::close()},
    };
    // The queued failure answers the first pull-up, which asks page 2, and rows stay 30. The
    // second pull-up asks page 2 again and gets generated rows, giving pages "2","2" and 60 rows.
    // The pull-down then reloads page 1 back to 30 rows, so the next case starts from the same
    // state.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        follows.queue(f.reply);
        server.clearRequests();
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(rows(*list), 30);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(follows.askedPages(), (QStringList{"2", "2"}));
        EXPECT_EQ(rows(*list), 60);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle());
        ASSERT_EQ(rows(*list), 30);
    }

    // A refused pull-down empties the list, quietly.
    clearToasts();
    // This queued refusal answers the pull-down itself, not a later page.
    follows.queue(LoopbackServer::Reply::json(followReplyBody({}, 30, 3, QStringLiteral("100001"))));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(*list), 0);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(windowToasts().isEmpty());
}

TEST_F(AttentionRealUserTest, EditModeMarksCountOnlyRowsWithAUserId) {
    follows.setRows(4);
    // The row numbers passed here count from 1.
    follows.setEmptyIds({3});  // the third row has no user id
    auto list = open();
    ASSERT_EQ(rows(*list), 4);
    // Two right bar items are present outside edit mode.
    EXPECT_EQ(list->navigationItem()->rightBarButtonItems().size(), 2u);
    EXPECT_TRUE(list->bottonView()->isHidden());
    EXPECT_EQ(list->tableView()->contentInset().bottom, 0);
    EXPECT_TRUE(cellAt(*list, 0)->checkButton()->isHidden());
    // The avatar's leading constant is 10 outside edit mode and 50 in it, which leaves room for
    // the check button.
    EXPECT_EQ(cellAt(*list, 0)->iconLeading()->constant(), 10);

    tapEdit(*list);
    ASSERT_TRUE(list->edit());
    EXPECT_EQ(list->navigationEditButton()->currentTitle(), QStringLiteral("取消"));
    EXPECT_FALSE(list->bottonView()->isHidden());
    // The bottom bar ends at the view's bottom edge, and the 40-point table inset keeps the last
    // rows clear of it.
    EXPECT_EQ(list->bottonView()->frame().maxY(), list->view()->bounds().height());
    EXPECT_EQ(list->tableView()->contentInset().bottom, 40);
    EXPECT_FALSE(cellAt(*list, 0)->checkButton()->isHidden());
    EXPECT_EQ(cellAt(*list, 0)->iconLeading()->constant(), 50);

    // Row order of marks: 2, 3 (no id), 0.
    for (qint64 row : {1, 2, 0}) tapCheck(*list, row);
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("2"));
    // The same button toggles, so a second tap unmarks and a third marks again.
    tapCheck(*list, 1);  // unmarked again
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("1"));
    tapCheck(*list, 1);
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("2"));

    // Leaving clears every mark, and entering again starts with none.
    tapEdit(*list);
    EXPECT_FALSE(list->edit());
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("0"));
    for (const auto& model : list->userArray()) EXPECT_FALSE(model->checked);
    tapEdit(*list);
    EXPECT_TRUE(list->edit());
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("0"));
    for (qint64 row = 0; row < 4; ++row) EXPECT_FALSE(cellAt(*list, row)->checkButton()->isSelected());

    // The batch sends the marked ids in row order, leaving out the one without.
    for (qint64 row : {3, 2, 0}) tapCheck(*list, row);
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("2"));
    // A refusal code on the batch path; the asserts below expect a toast while edit mode and the
    // marks stay.
    server.setReply(kBatchPath, followCode(QStringLiteral("100001")));
    driver.tapView(*list->barButton());
    ASSERT_TRUE(awaitRequests(kBatchPath, 1));
    const auto form = server.requests(kBatchPath).first().form();
    EXPECT_EQ(form.value("ids"), QStringLiteral("u1,u4"));
    EXPECT_EQ(form.value("userId"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("userKey"), QStringLiteral("qq-key-7"));
    // Refused: a toast, and the marks stay.
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("取消关注失败")));
    EXPECT_TRUE(list->edit());
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("2"));
}

TEST_F(AttentionRealUserTest, BatchUnfollowOutcomes) {
    follows.setRows(90);
    auto list = open();
    // Two pull-ups load pages 2 and 3, giving all 90 rows.
    for (int i = 0; i < 2; ++i) {
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
    }
    ASSERT_EQ(rows(*list), 90);
    tapEdit(*list);

    // Nothing marked and the connection cut: nothing happens.
    server.setReply(kBatchPath, LoopbackServer::Reply::close());
    driver.tapView(*list->barButton());
    ASSERT_TRUE(awaitRequests(kBatchPath, 1));
    EXPECT_EQ(server.requests(kBatchPath).first().form().value("ids"), QString(""));
    EXPECT_TRUE(list->edit());
    EXPECT_TRUE(windowToasts().isEmpty());
    EXPECT_EQ(rows(*list), 90);

    tapCheck(*list, 1);
    server.clearRequests();
    // On success the screen leaves edit mode and reloads from page 1 only. askedPages is {"1"} and
    // rows drop from 90 to 30.
    server.setReply(kBatchPath, followCode(QStringLiteral("000000")));
    driver.tapView(*list->barButton());
    ASSERT_TRUE(awaitRequests(kBatchPath, 1));
    // Waits for the reload to land, not just for the batch reply.
    ASSERT_TRUE(settleWhen([&] { return rows(*list) == 30 && !loading(*list->tableView()); }));
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("取消关注成功")));
    EXPECT_FALSE(list->edit());
    EXPECT_EQ(list->navigationEditButton()->currentTitle(), QStringLiteral("编辑"));
    EXPECT_TRUE(list->bottonView()->isHidden());
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(follows.askedPages(), QStringList{"1"});
    EXPECT_EQ(rows(*list), 30);

    server.clearRequests();
    // The next pull-up asks page 2, so paging restarted at 1 after the reload.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(follows.askedPages(), QStringList{"2"});
}

TEST_F(AttentionRealUserTest, MutualMarkAvatarAndSingleUnfollow) {
    follows.setRows(4);
    auto list = open();
    // Every third user follows back (ids 1 and 4).
    for (qint64 row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Only ids 1 and 4 (rows 0 and 3) follow back, so only those rows show the mark. No row
        // offers swipe buttons.
        EXPECT_EQ(cellAt(*list, row)->attentionButton()->isHidden(), row != 0 && row != 3);
        EXPECT_TRUE(cellAt(*list, row)->rightSwipeButtons().empty());
    }
    const auto before = list->userArray();
    // Tapping the mark only toasts: the rows are unchanged and nothing is pushed.
    driver.tapView(*cellAt(*list, 0)->attentionButton());
    driver.settle();
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("相互关注的朋友")});
    EXPECT_EQ(list->userArray(), before);
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // In edit mode the avatar still opens the user's space.
    tapEdit(*list);
    driver.tapView(*cellAt(*list, 1)->iconImageView());
    // Advances past the push so the new top screen is the double.
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<FollowSpaceDouble>(nav->topViewController());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->otherUserId(), QStringLiteral("u2"));
    nav->popViewControllerAnimated(false);
    driver.settle();
    tapEdit(*list);

    // Two single unfollows in flight: each reply removes its own record,
    // not whatever sits at its old row by then.
    server.setReply(kSinglePath, followCode(QStringLiteral("000000")));
    // Both requests are in flight before either reply lands. After 用户2 is removed, 用户3 moves up to
    // row 1, so a removal by the passed row alone would take 用户4 next. The expected 用户1, 用户4 shows
    // each reply removes its own record.
    list->cancelAttentionUser(list->userArray()[1], IndexPath(0, 1));  // 用户2
    list->cancelAttentionUser(list->userArray()[2], IndexPath(0, 2));  // 用户3
    ASSERT_TRUE(awaitRequests(kSinglePath, 2));
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return list->userArray().size() == 2; }));
    const auto forms = server.requests(kSinglePath);
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0].form().value("userid"), QStringLiteral("u2"));
    // useriid carries the signed-in user and userid the user being unfollowed, with state "false".
    EXPECT_EQ(forms[0].form().value("useriid"), QStringLiteral("u7"));
    EXPECT_EQ(forms[0].form().value("state"), QStringLiteral("false"));
    EXPECT_EQ(forms[1].form().value("userid"), QStringLiteral("u3"));
    auto names = [&] {
        QStringList out;
        for (const auto& m : list->userArray()) out << m->user_name;
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"用户1", "用户4"}));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("取消关注成功")));

    // A reload in between: the rows the server sent stay whole.
    follows.setIdShift(10);
    list->cancelAttentionUser(list->userArray()[0], IndexPath(0, 0));
    pullDown(*list->tableView());
    // Requests are never cleared in this test, so the counts 3 and 4 are cumulative.
    ASSERT_TRUE(awaitRequests(kSinglePath, 3));
    EXPECT_EQ(names(), (QStringList{"用户11", "用户12", "用户13", "用户14"}));

    // Refused: a toast and the rows unchanged.
    clearToasts();
    server.setReply(kSinglePath, followCode(QStringLiteral("100001")));
    list->cancelAttentionUser(list->userArray()[0], IndexPath(0, 0));
    ASSERT_TRUE(awaitRequests(kSinglePath, 4));
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return !windowToasts().isEmpty(); }));
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("取消关注失败")});
}

TEST_F(AttentionRealUserTest, RendersMutualMarksAndEditModeWithTwoMarked) {
    follows.setRows(5);
    // Avatars for users 1..5 are PNGs served by the fake source, coloured by n % 3, so user 1 gets
    // avatarColours[1].
    const QColor avatarColours[] = {QColor(90, 150, 220), QColor(110, 180, 120), QColor(240, 150, 60)};
    for (int n = 1; n <= 5; ++n) {
        QImage avatar(90, 90, QImage::Format_ARGB32);
        avatar.fill(avatarColours[n % 3]);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        avatar.save(&buffer, "PNG");
        source->setReply(QStringLiteral("http://img.test/u%1.png").arg(n), bytes);
    }
    auto list = open();
    ASSERT_EQ(rows(*list), 5);
    // A further second lets the images load before the shot.
    driver.advance(1);
    const QImage plain = driver.screenshot();
    saveTestImage(plain, "attention_real_users.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("关注的用户")));
    EXPECT_TRUE(driver.findView(QStringLiteral("编辑")));
    int marks = 0;
    // Only visible labels count; other views carrying the mark text are ignored. Users 1 and 4
    // follow back.
    for (const auto& view : driver.findViews(QStringLiteral("互相关注")))
        marks += dynamic_cast<UILabel*>(view.get()) && driver.isVisible(*view) ? 1 : 0;
    EXPECT_EQ(marks, 2);  // users 1 and 4
    const qreal s = plain.devicePixelRatio();
    // Converts a point in the view to window coordinates, then scales by the device pixel ratio to
    // an image pixel.
    auto pixel = [&](const QImage& shot, const UIView& view, CGFloat dx, CGFloat dy) {
        const CGPoint p = view.convertPointToView(CGPoint(dx, dy), nullptr);
        return shot.pixelColor(int(p.x * s), int(p.y * s));
    };
    {
        auto cell = cellAt(*list, 0);
        EXPECT_EQ(cell->iconImageView()->convertPointToView(CGPoint(), cell.get()).x, 10);
        // The point (22,22) lies inside the avatar of user 1, whose colour is avatarColours[1].
        EXPECT_EQ(pixel(plain, *cell->iconImageView(), 22, 22), avatarColours[1]);
        // The mark's red border and text.
        const CGRect mark =
            cell->attentionButton()->convertRectToView(cell->attentionButton()->bounds(), nullptr);
        int red = 0;
        // Counts reddish pixels (red above 200, green below 150) inside the mark's window rect.
        // More than 40 shows a red border and text are drawn.
        for (int y = int(mark.minY() * s); y < int(mark.maxY() * s); ++y)
            for (int x = int(mark.minX() * s); x < int(mark.maxX() * s); ++x) {
                const QColor c = plain.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 150 ? 1 : 0;
            }
        EXPECT_GT(red, 40);
    }

    tapEdit(*list);
    tapCheck(*list, 0);
    tapCheck(*list, 2);
    driver.advance(1);
    const QImage edit = driver.screenshot();
    saveTestImage(edit, "attention_real_users_edit.png");
    auto cell = cellAt(*list, 0);
    // In edit mode the avatar sits 50 points in, matching the constraint checked in the edit-mode
    // test.
    EXPECT_EQ(cell->iconImageView()->convertPointToView(CGPoint(), cell.get()).x, 50);
    EXPECT_TRUE(cell->checkButton()->isSelected());
    EXPECT_FALSE(cellAt(*list, 1)->checkButton()->isSelected());
    // The bar: white, with the red button reading a trash icon, "X" and "2".
    UIButton& bar = *list->barButton();
    EXPECT_EQ(pixel(edit, *list->bottonView(), 3, 20), QColor(Qt::white));
    EXPECT_EQ(pixel(edit, bar, 4, 15), palette::accent().toQColor());
    // The button is 60% of a 375-point width, centred in it.
    EXPECT_EQ(bar.frame().width(), 375 * 0.6);
    EXPECT_EQ(bar.frame().midX(), 375 / 2.0);
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("2"));
    EXPECT_TRUE(driver.findView(QStringLiteral("X")));
    // 30 points left of the button's centre is not the accent colour, so the trash icon is drawn
    // there.
    EXPECT_NE(pixel(edit, bar, bar.bounds().width() / 2 - 30, 15),
              palette::accent().toQColor());  // the trash icon
    EXPECT_EQ(list->bottonView()->frame().maxY(), list->view()->bounds().height());
}

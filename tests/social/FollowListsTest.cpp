/*
 * Tests the followed-role, fan and followed-user lists and the container that hosts all three,
 * against a loopback server that serves paged JSON replies per endpoint. The fixture registers
 * doubles under the screen names the lists open on a tap, saves an account with user id u7,
 * installs a shared image loader over a fake image source, and answers the unfollow endpoint from
 * a queue that falls back to a success reply. Each test opens a screen by its registered name and
 * waits until no pull header or footer is refreshing. It then checks rows, request forms, toasts,
 * the pushed screen or screenshot pixels.
 */
#include "api/records/DefaultAvatar.h"
#include "api/records/InvitationModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Random.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISegmentedControl.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "social/AttentionRealUserViewController.h"
#include "social/AttentionVirtualRoleViewController.h"
#include "social/MineAttentionViewController.h"
#include "social/MineFansViewController.h"
#include "social/SocialRegistration.h"
#include "social/cells/AttentionVirtualRoleCell.h"
#include "social/cells/MineFansCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"

#include <QtCore/QBuffer>

namespace {

// Each endpoint path is used twice: to install a reply source on the server and to look up the
// requests sent there, so their forms can be read.
const QString kRolesPath = QStringLiteral("virtualrole/virtualRoleList.htm");
const QString kUnfollowRolePath = QStringLiteral("virtualrole/attentionVirtualRole.htm");
const QString kFansPath = QStringLiteral("invitation/invitationList.htm");
const QString kUsersPath = QStringLiteral("unituser/attentionUserList.htm");

// Row n of the role list: for n = 3 the id is r3, the name is 角色3 and rolenum is the string "12"
// (n * 4). The photo URL follows the same pattern that RendersTheContainerOnEverySegment registers
// images for.
QJsonObject followedRoleItem(int n) {
    return {{"id", QStringLiteral("r%1").arg(n)},
            {"rolename", QStringLiteral("角色%1").arg(n)},
            {"photourl", QStringLiteral("http://img.test/r%1.png").arg(n)},
            {"rolenum", QString::number(n * 4)}};
}
// For n = 2 this gives id fan2, name 粉丝2 and xilinum "18". FansKeepTheirRows checks exactly these
// values on row 1.
QJsonObject fanItem(int n) {
    return {{"id", QStringLiteral("fan%1").arg(n)},
            {"user_name", QStringLiteral("粉丝%1").arg(n)},
            {"icon_url", QStringLiteral("http://img.test/fan%1.png").arg(n)},
            {"xilinum", QString::number(n * 9)}};
}
// The row id fN differs from fk_user_id uN, so a test can tell which of the two a list reads.
QJsonObject followedUserItem(int n) {
    return {{"id", QStringLiteral("f%1").arg(n)},
            {"fk_user_id", QStringLiteral("u%1").arg(n)},
            {"user_name", QStringLiteral("用户%1").arg(n)},
            {"icon_url", QStringLiteral("http://img.test/u%1.png").arg(n)},
            {"attentionnum", QString::number(n)},
            {"xilinum", QString::number(n * 2)}};
}
// Wraps the rows with pagedReplyBody, passing 30, the page count and the reply code. Tests pass
// the code 100001 to get a refusal, and an empty array with 2 pages to refuse a page without
// ending the list.
LoopbackServer::Reply followPageOf(const QJsonArray& data, qint64 pages = 1, const QString& code = "000000") {
    return LoopbackServer::Reply::json(pagedReplyBody(data, 30, pages, code));
}
// A reply that carries only sysResp with the given code and an empty msg, and no data. It is used
// for the unfollow endpoint.
LoopbackServer::Reply followCodeReply(const QString& code) {
    return LoopbackServer::Reply::json(
        QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}}).toJson());
}

// The role page and another user's space as the lists open them by name.
class FollowRolePageDouble : public BaseViewController, public VirtualRoleInfoScreen {
public:
    // The constructor is private, so instances are built with new inside create rather than with
    // make_shared.
    static std::shared_ptr<FollowRolePageDouble> create() {
        return std::shared_ptr<FollowRolePageDouble>(new FollowRolePageDouble());
    }
    void setVirtualRoleId(const QString& roleId) override { roleId_ = roleId; }
    void setVirtualRoleName(const QString& roleName) override { roleName_ = roleName; }
    // These are public so a test can read the role id and name that the list set before pushing
    // this screen.
    QString roleId_, roleName_;

private:
    FollowRolePageDouble() = default;
};
// Stands in for another user's space: it stores the id the fans list sets, and the test reads it
// back through otherUserId.
class FollowFanSpaceDouble : public BaseViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<FollowFanSpaceDouble> create() {
        return std::shared_ptr<FollowFanSpaceDouble>(new FollowFanSpaceDouble());
    }
    QString otherUserId() const override { return id_; }
    void setOtherUserId(const QString& userId) override { id_ = userId; }

private:
    FollowFanSpaceDouble() = default;
    QString id_;
};

class FollowListsTest : public ListScreenTest {
protected:
    // The base SetUp runs first. The doubles are then registered under the names the lists look
    // up, so a tap lands on a double rather than on a real screen.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSocialTypes();
        registerType<FollowRolePageDouble, BaseViewController>("VirtualRoleInfoViewController",
                                                               "BaseViewController");
        registerType<FollowFanSpaceDouble, BaseViewController>("OtherUserInfoViewController",
                                                               "BaseViewController");
        // This is set before any screen is opened, so every cell's image request reaches the fake
        // source.
        ImageLoader::setShared(loader);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        // A QQ account with a key. BatchUnfollow still expects no userKey field in the unfollow
        // form.
        me->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
        me->qq_key = QStringLiteral("qq-key-7");
        UserAccountTool::saveUserAccount(me);
        // The lambda holds its own shared_ptr to the queue. The mutex guards it because
        // queueUnfollow pushes from the test while this handler pops. With the queue empty it
        // answers 000000, which the tests treat as success, so only other outcomes need to be
        // queued. Each queued reply is used once, in order.
        server.setHandler(kUnfollowRolePath, [state = unfollowReplies_](const LoopbackServer::Request&) {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->replies.empty()) return followCodeReply(QStringLiteral("000000"));
            auto reply = state->replies.front();
            state->replies.pop_front();
            return reply;
        });
    }
    // The shared loader is cleared before the base teardown, so nothing torn down later keeps
    // using this fixture's loader.
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // Builds the screen through the type registry, so registered doubles and real types are
    // reached the same way. A wrong type or a failed creation records a failure and yields
    // nullptr, which callers then ASSERT on. It shows the screen and waits for its first load.
    template <class T>
    std::shared_ptr<T> openByName(const char* name) {
        auto screen =
            std::dynamic_pointer_cast<T>(TypeRegistry::create<UIViewController>(QString::fromLatin1(name)));
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        show(screen);
        settle();
        return screen;
    }
    // Returns whatever settleWhen reports. Tests ASSERT_TRUE on it, so a load that never ends
    // fails the test instead of letting later checks run on stale rows.
    bool settle() {
        return settleWhen([&] { return !anyLoading(); });
    }
    // Looks at the navigation stack and one level of children, which is where the container keeps
    // its three lists. Lists whose view is not loaded are skipped, so their table views are never
    // touched here.
    bool anyLoading() const {
        std::vector<UIViewController*> screens;
        for (const auto& top : nav->viewControllers()) {
            screens.push_back(top.get());
            for (const auto& child : top->childViewControllers()) screens.push_back(child.get());
        }
        for (UIViewController* screen : screens)
            if (auto* list = dynamic_cast<BaseTableViewController*>(screen); list && list->isViewLoaded()) {
                auto header = UIScrollViewPullwick::header(*list->tableView());
                auto footer = UIScrollViewPullwick::footer(*list->tableView());
                if ((header && header->isRefreshing()) || (footer && footer->isRefreshing())) return true;
            }
        return false;
    }
    // Scrolls the row to the middle and lays out first, so the table has a cell for it before the
    // lookup. A cell of another type comes back as nullptr.
    template <class Cell>
    static std::shared_ptr<Cell> cellAt(BaseTableViewController& list, qint64 row) {
        list.tableView()->scrollToRowAtIndexPath(IndexPath(0, row), UITableViewScrollPosition::middle, false);
        list.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(list.tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
    }
    // Replies are served in the order queued, and each one is used once.
    void queueUnfollow(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(unfollowReplies_->mutex);
        unfollowReplies_->replies.push_back(reply);
    }
    // Produces PNG bytes of a 90 by 90 square in one colour, for the fake image source to serve.
    static QByteArray pngOf(const QColor& colour) {
        QImage picture(90, 90, QImage::Format_ARGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

    // Roles and fans are set up with 30 and 2 and users with 30 and 1. The tests expect 30 rows
    // per page, and a second page on pull-up only for roles and fans.
    PagedReplies roles{server, kRolesPath, followedRoleItem, 30, 2};
    PagedReplies fans{server, kFansPath, fanItem, 30, 2};
    PagedReplies users{server, kUsersPath, followedUserItem, 30, 1};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);

private:
    // Owned through a shared_ptr, so the fixture and the server handler share one queue and one
    // lock.
    struct Replies {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> replies;
    };
    std::shared_ptr<Replies> unfollowReplies_ = std::make_shared<Replies>();
};

}  // namespace

// ---- Followed roles.

TEST_F(FollowListsTest, RoleSubtitlesShowTheTopicCountInRed) {
    // The three rows cover the count sources in turn: rolenum "12", then only roleCount 3, then
    // neither. The cases below expect 12, 3 and 0 topics.
    roles.queue(followPageOf(QJsonArray{
        QJsonObject{{"id", "r1"}, {"rolename", "有数"}, {"rolenum", "12"}},
        QJsonObject{{"id", "r2"}, {"rolename", "只有题数"}, {"roleCount", 3}},
        QJsonObject{{"id", "r3"}, {"rolename", "都没有"}},
    }));
    auto list = openByName<AttentionVirtualRoleViewController>("AttentionVirtualRoleViewController");
    ASSERT_EQ(list->virtualRoleArray().size(), 3);
    // This title is checked on the list shown alone. The container test expects it to be absent.
    EXPECT_TRUE(driver.findView(QStringLiteral("关注的虚拟角色")));
    const struct {
        qint64 row;
        QString text;
        int redLength;
    } cases[] = {{0, "12个话题", 2}, {1, "3个话题", 1}, {2, "0个话题", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto cell = cellAt<AttentionVirtualRoleCell>(*list, c.row);
        ASSERT_NE(cell, nullptr);
        const auto& text = cell->subTitleLabel()->attributedText();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->string(), c.text);
        EXPECT_EQ(text->attributesAtIndex(0).foregroundColor, palette::accent());
        EXPECT_EQ(text->attributesAtIndex(c.redLength - 1).foregroundColor, palette::accent());
        EXPECT_EQ(text->attributesAtIndex(c.redLength).foregroundColor, cell->subTitleLabel()->textColor());
        EXPECT_EQ(cell->subTitleLabel()->font().pointSize(), 14);
        EXPECT_EQ(cell->iconImageView()->layer()->cornerRadius(), 22.5);
    }
    // Only the first request to the roles path is read; it must carry the saved user id and
    // str_num 1.
    const auto form = server.requests(kRolesPath).first().form();
    EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
}

TEST_F(FollowListsTest, BatchUnfollowSendsMarkedIdsAndComesBackToPageOne) {
    // The second row has an empty id, and the page claims two pages. This lets the test mark an
    // id-less row and see how the unfollow request treats it.
    roles.queue(followPageOf(QJsonArray{followedRoleItem(1), QJsonObject{{"id", ""}, {"rolename", "无名"}},
                                        followedRoleItem(3), followedRoleItem(4)},
                             2));
    auto list = openByName<AttentionVirtualRoleViewController>("AttentionVirtualRoleViewController");
    ASSERT_EQ(list->virtualRoleArray().size(), 4);
    driver.tapView(*list->navigationEditButton());
    driver.settle();
    ASSERT_TRUE(list->edit());
    EXPECT_EQ(cellAt<AttentionVirtualRoleCell>(*list, 0)->iconLeading()->constant(), 50);
    for (qint64 row : {0, 1, 3}) {
        driver.tapView(*cellAt<AttentionVirtualRoleCell>(*list, row)->checkButton());
        driver.settle();
    }
    // The role without an id counts.
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("3"));

    // A refusal keeps edit mode and the marks.
    queueUnfollow(followCodeReply(QStringLiteral("100001")));
    // Only this first tap gets the queued 100001. The second tap finds the queue empty and gets
    // the handler's 000000.
    driver.tapView(*list->barButton());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("取消关注失败")));
    EXPECT_TRUE(list->edit());

    // Requests are cleared here so the checks below see only what the successful unfollow caused.
    server.clearRequests();
    driver.tapView(*list->barButton());
    ASSERT_TRUE(settle());
    const auto requests = server.requests(kUnfollowRolePath);
    ASSERT_EQ(requests.size(), 1);
    const auto form = requests.first().form();
    EXPECT_EQ(form.value("virtualroleid"), QStringLiteral("r1,r4"));
    EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("state"), QStringLiteral("false"));
    EXPECT_FALSE(form.contains("userKey"));
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("取消关注成功")));
    EXPECT_FALSE(list->edit());
    EXPECT_EQ(list->numberLabel()->text(), QStringLiteral("0"));
    // After success the list leaves edit mode, resets the counter to 0 and asks for page 1 only.
    // With nothing queued it gets a full page starting at r1.
    EXPECT_EQ(roles.askedPages(), QStringList{"1"});
    ASSERT_EQ(list->virtualRoleArray().size(), 30);
    EXPECT_EQ(list->virtualRoleArray().first()->id, QStringLiteral("r1"));
    EXPECT_EQ(cellAt<AttentionVirtualRoleCell>(*list, 0)->iconLeading()->constant(), 10);
}

TEST_F(FollowListsTest, AnAvatarOpensTheRoleItShowsAfterTheRowsChange) {
    auto list = openByName<AttentionVirtualRoleViewController>("AttentionVirtualRoleViewController");
    ASSERT_EQ(list->virtualRoleArray().size(), 30);
    // A cell taken before the reload, showing r3 on row 2.
    auto stale = cellAt<AttentionVirtualRoleCell>(*list, 2);
    ASSERT_NE(stale, nullptr);
    // The rows shrink to one: a tap on the old row still opens its own role.
    roles.queue(followPageOf(QJsonArray{followedRoleItem(40)}));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    ASSERT_EQ(list->virtualRoleArray().size(), 1);
    const struct {
        std::shared_ptr<AttentionVirtualRoleCell> cell;
        QString id, name;
    } taps[] = {{stale, "r3", "角色3"}, {cellAt<AttentionVirtualRoleCell>(*list, 0), "r40", "角色40"}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.id.toStdString());
        // The stack is reset to the list alone before each tap, so the screen on top afterwards
        // can only be the one that tap pushed.
        nav->setViewControllers({list}, false);
        driver.settle();
        // The old cell still opens r3 and 角色3 after the rows shrink to r40, so the tap uses the
        // role the cell was filled with, not the role now at that row.
        t.cell->iconTap();
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<FollowRolePageDouble>(nav->topViewController());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->roleId_, t.id);
        EXPECT_EQ(page->roleName_, t.name);
    }
}

// The table is scrolled to the top and the shared generator is seeded before reloadData. A second
// generator with the same seed then predicts one uniform draw over DefaultAvatar::kCount per row,
// for rows 0, 1 and 2 in that order. Any other order or count of draws would fail the comparison.
TEST_F(FollowListsTest, RolePlaceholdersAreDrawnAnewOnEveryFill) {
    auto list = openByName<AttentionVirtualRoleViewController>("AttentionVirtualRoleViewController");
    ASSERT_GE(list->virtualRoleArray().size(), 3);
    auto iconOf = [&](qint64 row) {
        return cellAt<AttentionVirtualRoleCell>(*list, row)->iconImageView()->image();
    };
    for (quint64 seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        list->tableView()->setContentOffset(CGPoint());
        Random::shared().seed(seed);
        list->tableView()->reloadData();
        list->tableView()->layoutIfNeeded();
        Random predicted(seed);
        for (qint64 row = 0; row < 3; ++row) {
            const QString name =
                DefaultAvatar::imageNameForTag(QString::number(predicted.uniform(DefaultAvatar::kCount)));
            EXPECT_EQ(iconOf(row), UIImage::imageNamed(name)) << row << " " << name.toStdString();
        }
    }
}

// Two failures are tried: a refusal whose body is an empty page with code 100001, and a closed
// connection. After each one the rows stay at 30, and the next pull-up asks for page 2 again and
// reaches 60. The pull-down then restores 30 for the next round.
TEST_F(FollowListsTest, AFailedRolePullUpAsksTheSamePageAgain) {
    auto list = openByName<AttentionVirtualRoleViewController>("AttentionVirtualRoleViewController");
    ASSERT_EQ(list->virtualRoleArray().size(), 30);
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
    } failures[] = {{"refused", followPageOf({}, 2, QStringLiteral("100001"))},
                    {"cut", LoopbackServer::Reply::close()}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // Cleared each round so askedPages shows only this round's two page-2 requests.
        server.clearRequests();
        roles.queue(f.reply);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(list->virtualRoleArray().size(), 30);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(roles.askedPages(), (QStringList{"2", "2"}));
        EXPECT_EQ(list->virtualRoleArray().size(), 60);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle());
    }
    // A refused pull-down empties the roles.
    roles.queue(followPageOf({}, 2, QStringLiteral("100001")));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(list->virtualRoleArray().isEmpty());
}

// ---- Fans.

TEST_F(FollowListsTest, FansKeepTheirRowsOnARefusalAndOpenTheFansSpace) {
    // Shown alone, the fans list has no title view and no right bar buttons.
    auto list = openByName<MineFansViewController>("MineFansViewController");
    ASSERT_EQ(list->fansArray().size(), 30);
    EXPECT_FALSE(list->navigationItem()->titleView());
    EXPECT_TRUE(list->navigationItem()->rightBarButtonItems().empty());
    EXPECT_EQ(server.requests(kFansPath).first().form().value("userid"), QStringLiteral("u7"));

    // A refused pull-down keeps what is shown; a failed pull-up asks again.
    fans.queue(followPageOf({}, 2, QStringLiteral("100001")));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->fansArray().size(), 30);
    server.clearRequests();
    fans.queue(LoopbackServer::Reply::close());
    pullUp(*list->tableView());
    ASSERT_TRUE(settle());
    pullUp(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(fans.askedPages(), (QStringList{"2", "2"}));
    EXPECT_EQ(list->fansArray().size(), 60);

    // Row 1 is fanItem(2). Its xilinum "18" shows as the button title, and the row is 64 high with
    // no swipe buttons.
    auto cell = cellAt<MineFansCell>(*list, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->rightSwipeButtons().empty());
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(IndexPath(0, 1)).height(), 64);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("粉丝2"));
    EXPECT_EQ(cell->xiliButton()->titleForState(UIControlState::normal), QStringLiteral("18"));

    // The mutual button only says so.
    driver.tapView(*cell->attentionButton());
    driver.settle();
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("相互关注的朋友")});
    EXPECT_EQ(nav->topViewController(), list);

    driver.tapView(*cell->iconImageView());
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<FollowFanSpaceDouble>(nav->topViewController());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->otherUserId(), QStringLiteral("fan2"));
}

// ---- Replies the lists cannot read.

// Whatever each list does with a refused reply, one it cannot read is a
// failed load: the rows stay on a pull-down and on a pull-up, the pull ends,
// the list says the load failed, and the next pull-up asks the page again.
TEST_F(FollowListsTest, RepliesTheListsCannotReadKeepTheirRowsAndSayTheLoadFailed) {
    // Each entry pairs a screen with its reply source, a row counter and whether a second page
    // exists. The followed-user list has a single page, so its pull-up part is skipped.
    const struct {
        const char* screen;
        PagedReplies* replies;
        std::function<qsizetype(UIViewController&)> rows;
        bool morePages;
    } lists[] = {
        {"AttentionVirtualRoleViewController", &roles,
         [](UIViewController& s) {
             return dynamic_cast<AttentionVirtualRoleViewController&>(s).virtualRoleArray().size();
         },
         true},
        {"MineFansViewController", &fans,
         [](UIViewController& s) { return dynamic_cast<MineFansViewController&>(s).fansArray().size(); },
         true},
        {"AttentionRealUserViewController", &users,
         [](UIViewController& s) {
             return dynamic_cast<AttentionRealUserViewController&>(s).userArray().size();
         },
         false},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.screen);
        auto screen = openByName<BaseTableViewController>(list.screen);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(list.rows(*screen), 30);
        // Each unreadable reply is tried on both a pull-down and a pull-up. The closing pull-down
        // brings the list back to 30 rows, so the next reply starts from the same state.
        for (const BadReply& bad : badReplies()) {
            SCOPED_TRACE(bad.name);
            list.replies->queue(bad.reply);
            pullDown(*screen->tableView());
            ASSERT_TRUE(settle());
            EXPECT_EQ(list.rows(*screen), 30);
            EXPECT_TRUE(windowToasts().contains(LoadFailedNotice::text()));
            driver.advance(3);
            if (!list.morePages) continue;
            server.clearRequests();
            list.replies->queue(bad.reply);
            pullUp(*screen->tableView());
            ASSERT_TRUE(settle());
            EXPECT_EQ(list.rows(*screen), 30);
            EXPECT_TRUE(windowToasts().contains(LoadFailedNotice::text()));
            driver.advance(3);
            pullUp(*screen->tableView());
            ASSERT_TRUE(settle());
            EXPECT_EQ(list.replies->askedPages(), (QStringList{"2", "2"}));
            EXPECT_EQ(list.rows(*screen), 60);
            pullDown(*screen->tableView());
            ASSERT_TRUE(settle());
            ASSERT_EQ(list.rows(*screen), 30);
        }
        // The stack is emptied so the next screen starts alone, and anyLoading only looks at that
        // screen.
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

// ---- The container.

TEST_F(FollowListsTest, TheContainerAsksAllThreeListsAtOnceAndSwitchesWithoutRequests) {
    // Opening the container alone has each of the three lists ask once for page 1, with the roles
    // list in front.
    auto screen = openByName<MineAttentionViewController>("MineAttentionViewController");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(roles.askedPages(), QStringList{"1"});
    EXPECT_EQ(users.askedPages(), QStringList{"1"});
    EXPECT_EQ(fans.askedPages(), QStringList{"1"});
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->frontChild(), screen->attentionVirtualRoleVC());
    // Only "说 友", no edit button of the lists.
    EXPECT_TRUE(driver.findView(QStringLiteral("说 友")));
    EXPECT_FALSE(driver.findView(QStringLiteral("编辑")));
    EXPECT_FALSE(driver.findView(QStringLiteral("关注的虚拟角色")));

    // Counts valueChanged events. Tapping the segment that is already selected (steps one and two)
    // does not raise one.
    int changes = 0;
    screen->segmentedControl()->addTarget(
        screen, [&changes](UIControl&) { ++changes; }, UIControlEvents(UIControlEvent::valueChanged));
    auto rolesTable = screen->attentionVirtualRoleVC()->tableView();
    rolesTable->setContentOffset(CGPoint(0, 400));
    server.clearRequests();
    const struct {
        const char* tap;
        std::shared_ptr<UIViewController> front;
        int changes;
    } steps[] = {{"我的粉丝", screen->mineFansVC(), 1},
                 {"我的粉丝", screen->mineFansVC(), 1},
                 {"关注的用户", screen->attentionRealUserVC(), 2},
                 {"关注的角色", screen->attentionVirtualRoleVC(), 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(driver.tap(QString::fromUtf8(s.tap)));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->frontChild(), s.front);
        EXPECT_EQ(changes, s.changes);
        EXPECT_TRUE(driver.findView(QStringLiteral("说 友")));
        EXPECT_FALSE(driver.findView(QStringLiteral("编辑")));
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(rolesTable->contentOffset().y, 400);
    EXPECT_EQ(screen->attentionVirtualRoleVC()->virtualRoleArray().size(), 30);

    // Shown again after 901 s, all three ask for their first page.
    auto other = BaseViewController::create();
    nav->pushViewController(other, false);
    driver.settle();
    driver.advance(901);
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(roles.askedPages(), QStringList{"1"});
    EXPECT_EQ(users.askedPages(), QStringList{"1"});
    EXPECT_EQ(fans.askedPages(), QStringList{"1"});
}

TEST_F(FollowListsTest, RendersTheContainerOnEverySegment) {
    // For n = 1 to 8, roles, fans and users get colours offset by one from each other. The r, fan
    // and u images for the same n therefore never share a colour.
    const QColor colours[] = {QColor(90, 150, 220), QColor(110, 180, 120), QColor(240, 150, 60)};
    for (int n = 1; n <= 8; ++n) {
        source->setReply(QStringLiteral("http://img.test/r%1.png").arg(n), pngOf(colours[n % 3]));
        source->setReply(QStringLiteral("http://img.test/fan%1.png").arg(n), pngOf(colours[(n + 1) % 3]));
        source->setReply(QStringLiteral("http://img.test/u%1.png").arg(n), pngOf(colours[(n + 2) % 3]));
    }
    auto screen = openByName<MineAttentionViewController>("MineAttentionViewController");
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* segment;
        const char* file;
        QString rowText;
    } shots[] = {{"关注的角色", "follow_container_roles.png", QStringLiteral("角色1")},
                 {"关注的用户", "follow_container_users.png", QStringLiteral("用户1")},
                 {"我的粉丝", "follow_container_fans.png", QStringLiteral("粉丝1")}};
    for (const auto& s : shots) {
        SCOPED_TRACE(s.segment);
        ASSERT_TRUE(driver.tap(QString::fromUtf8(s.segment)));
        driver.advance(1);
        const QImage shot = driver.screenshot();
        saveTestImage(shot, s.file);
        // Points are converted to window coordinates and multiplied by the device pixel ratio to
        // reach screenshot pixels. At scale 2, a segment whose left edge is at 100 points is
        // sampled at pixel 210.
        const qreal scale = shot.devicePixelRatio();
        auto control = screen->segmentedControl();
        const int index = control->selectedSegmentIndex();
        const CGRect selected = control->convertRectToView(control->segmentRect(index), nullptr);
        EXPECT_EQ(shot.pixelColor(int((selected.minX() + 5) * scale), int((selected.minY() + 5) * scale)),
                  palette::accent().toQColor());
        auto row = driver.findView(s.rowText);
        ASSERT_TRUE(row);
        EXPECT_TRUE(driver.isVisible(*row));
    }
    // A role row's topic count is red on screen.
    ASSERT_TRUE(driver.tap(QStringLiteral("关注的角色")));
    driver.advance(1);
    const QImage shot = driver.screenshot();
    const qreal scale = shot.devicePixelRatio();
    auto cell = cellAt<AttentionVirtualRoleCell>(*screen->attentionVirtualRoleVC(), 0);
    const CGRect count = cell->subTitleLabel()->convertRectToView(cell->subTitleLabel()->bounds(), nullptr);
    // Counts strongly red pixels over the first 10 points of the subtitle's width. Row 0 is r1,
    // whose rolenum "4" gives a one-digit red count, and more than 10 such pixels are expected.
    int red = 0;
    for (int y = int(count.minY() * scale); y < int(count.maxY() * scale); ++y)
        for (int x = int(count.minX() * scale); x < int((count.minX() + 10) * scale); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 140 ? 1 : 0;
        }
    EXPECT_GT(red, 10);
}

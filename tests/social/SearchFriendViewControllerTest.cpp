/*
 * Tests the search-friend screen: the invitation grid it shows before any search, the user search
 * and its results, the cover shown for an empty result, replies that are ignored, the progress
 * HUD, and following or opening a found user. The fixture signs in as u7, points the API at a
 * loopback server and pushes the screen under an opaque bar. It also registers SearchSpaceDouble
 * under the user-space screen's name, so a tap on a user's picture pushes the double and the test
 * can read the id it was given. searchFor drives the real field and return key, then waits for the
 * network with settleNetwork.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SearchFriendViewController.h"
#include "social/cells/SearchFriendResultCell.h"
#include "social/cells/ShareToFriendCell.h"
#include "tests/social/SocialTestKit.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

namespace {

const QString kSearchPath = QStringLiteral("v160/unituser/userList.htm");
const QString kFollowPath = QStringLiteral("unituser/attentionUser.htm");

// Takes the place of the user-space screen. It only stores the id set through OtherUserInfoScreen,
// and its private constructor leaves create() as the one way to make it.
class SearchSpaceDouble : public BaseViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<SearchSpaceDouble> create() {
        return std::shared_ptr<SearchSpaceDouble>(new SearchSpaceDouble());
    }
    QString otherUserId() const override { return id; }
    void setOtherUserId(const QString& userId) override { id = userId; }
    QString id;

private:
    SearchSpaceDouble() = default;
};

QByteArray foundUsers() {
    // Two users: id 11 is not followed and has 12 praises, and id 12 is already followed.
    return R"({"sysResp":{"code":"000000"},"data":[
        {"id":"11","userName":"鸣人","iconUrl":"","praiseNum":12,"attention":false},
        {"id":"12","userName":"佐助","iconUrl":"","praiseNum":3,"attention":true}]})";
}

class SearchFriendTest : public SocialShareTest {
protected:
    void SetUp() override {
        SocialShareTest::SetUp();
        BaseViewController::registerTypes();
        // Registering the double under the real screen's name makes the picture tap push the
        // double instead.
        registerType<SearchSpaceDouble, BaseViewController>("OtherUserInfoViewController",
                                                            "BaseViewController");
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        HomeCacheTool::SaveOpenAuthenticState(true);
        signIn();
        nav = UINavigationController::create(BaseViewController::create());
        // An opaque bar, as the app's screens have it.
        nav->navigationBar()->setTranslucent(false);
        window->setRootViewController(nav);
        search = SearchFriendViewController::create();
        nav->pushViewController(search, false);
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        UserAccountTool::clearAccount();
        driver.advance(2);
        Settings::reset();
        SocialShareTest::TearDown();
    }
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }
    // Unlike the card test's wait, this one needs no request to have been sent, so it also returns
    // when the screen asks nothing. The half-second advance then lets the reply's UI work finish.
    void settleNetwork() {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        driver.advance(0.5);
    }
    void searchFor(const QString& text) {
        driver.tapView(*search->searchTextFiled());
        driver.typeText(text);
        driver.pressReturn();
        settleNetwork();
    }
    // The screen's cover is the tip view placed after the collection view among the root view's
    // subviews, that is, drawn above it.
    bool coverShown() const {
        const auto& subs = search->view()->subviews();
        auto tip = std::find_if(subs.begin(), subs.end(),
                                [&](const auto& v) { return v.get() == search->tipView(); });
        auto grid = std::find_if(subs.begin(), subs.end(),
                                 [&](const auto& v) { return v.get() == search->collectionView(); });
        return tip > grid;
    }
    // Returns null when the item has no cell or the cell is not a result cell, so callers check it
    // first.
    std::shared_ptr<SearchFriendResultCell> resultCell(qint64 item) {
        return std::dynamic_pointer_cast<SearchFriendResultCell>(
            search->collectionView()->cellForItemAtIndexPath(IndexPath(0, item)));
    }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<SearchFriendViewController> search;
};

}  // namespace

TEST_F(SearchFriendTest, TheInvitationGridPostsTheDownloadInvitation) {
    setShareApps(false, false);
    // Built after the apps are switched off, so only the sina target is installed and the grid has
    // one item.
    auto fresh = SearchFriendViewController::create();
    nav->pushViewController(fresh, false);
    driver.settle();
    EXPECT_EQ(fresh->shareItems(), QStringList{"微博"});
    EXPECT_EQ(fresh->collectionView()->numberOfItemsInSection(0), 1);
    EXPECT_TRUE(driver.findView(QStringLiteral("邀请好友")));
    driver.tapView(*fresh->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0)));
    driver.settle();
    ASSERT_EQ(kit->posts.size(), 1);
    const auto& post = kit->posts.front();
    EXPECT_EQ(post.post.platform, QStringLiteral("sina"));
    EXPECT_EQ(post.post.text,
              QStringLiteral("脑洞大开，和二次元明星逗比问答的App:\n问趣岛,和逗比明星聊天!\n\n下载点这:\n") +
                  server.baseUrl() + "  " + server.baseUrl() + "?fromCode=3");
    EXPECT_EQ(post.presenter, fresh);

    // The types outside the five post nothing.
    for (quint64 type : {0, 6, 7}) fresh->shareWithClientType(type);
    // Types 0, 6 and 7 fall outside the five share types, so the post count stays at one.
    EXPECT_EQ(kit->posts.size(), 1);
    // Type 2 posts a link whose title is the bracketed prefix followed by inviteBody().
    fresh->shareWithClientType(2);
    EXPECT_EQ(kit->posts.last().post.link.title,
              QStringLiteral("【问趣岛】") + SearchFriendViewController::inviteBody());

    // Return with nothing typed keeps the keyboard and asks nothing; ending
    // editing empty asks nothing either.
    driver.tapView(*fresh->searchTextFiled());
    // With the field empty, return leaves it first responder and sends no search.
    driver.pressReturn();
    EXPECT_TRUE(fresh->searchTextFiled()->isFirstResponder());
    // Ending editing through doneClick drops the keyboard, and with no text it still sends nothing
    // and does not switch to results.
    fresh->doneClick();
    driver.settle();
    EXPECT_FALSE(fresh->searchTextFiled()->isFirstResponder());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(fresh->showsResults());
}

TEST_F(SearchFriendTest, FoundUsersThenNoneThenClear) {
    setShareApps(true, true);
    server.setReply(kSearchPath, LoopbackServer::Reply::json(foundUsers()));
    // The query carries & and =, so the form check below shows it arrives as one intact
    // attentionName value.
    searchFor(QStringLiteral("a&b=c"));
    ASSERT_EQ(server.requests(kSearchPath).size(), 1);
    EXPECT_EQ(server.requests(kSearchPath).front().form().value("attentionName"), QStringLiteral("a&b=c"));
    EXPECT_EQ(server.requests(kSearchPath).front().form().value("userId"), QStringLiteral("u7"));
    EXPECT_TRUE(search->showsResults());
    ASSERT_EQ(search->searchResult().size(), 2);
    EXPECT_FALSE(coverShown());
    auto first = resultCell(0);
    auto second = resultCell(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->userNameLabel()->text(), QStringLiteral("鸣人"));
    // The praise label shows the count followed by a space and the praise word: 12 becomes the
    // label checked here.
    EXPECT_EQ(first->praiseLabel()->text(), QStringLiteral("12 赞"));
    // An unfollowed user shows the follow title and a followed one shows the followed title.
    EXPECT_EQ(first->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+ 关注"));
    EXPECT_EQ(second->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("已关注"));
    EXPECT_EQ(first->frame().size, CGSize(375, 75));

    using namespace widget_pixels;
    QImage shot = driver.screenshot();
    saveTestImage(shot, "social/search_friend_results.png");
    // The red count is looked for at (75, 104): the 64-point bar plus 40 down from the top, inside
    // the first row.
    EXPECT_GT(count(shot, CGRect(75, 64 + 40, 20, 20), palette::accent(), 30), 5) << "the red count";
    EXPECT_EQ(accentNeighbours(shot, CGRect(75, 64 + 40, 20, 20)), 0);

    // Nobody of that name: the cover over the old list.
    server.setReply(kSearchPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"data":[]})"));
    // A second search returning an empty list keeps the old two results and raises the cover over
    // them.
    driver.tapView(*search->searchTextFiled());
    driver.typeText(QStringLiteral("x"));
    search->doneClick();
    settleNetwork();
    EXPECT_EQ(server.requests(kSearchPath).size(), 2);
    EXPECT_TRUE(coverShown());
    EXPECT_TRUE(search->showsResults());
    EXPECT_EQ(search->searchResult().size(), 2);
    shot = driver.screenshot();
    saveTestImage(shot, "social/search_friend_cover.png");
    EXPECT_TRUE(driver.isVisible(*search->tipView()));

    // A refused reply changes nothing.
    server.setReply(kSearchPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})"));
    // A refused code leaves both the cover and the two results as they were.
    driver.tapView(*search->searchTextFiled());
    driver.typeText(QStringLiteral("y"));
    search->doneClick();
    settleNetwork();
    EXPECT_TRUE(coverShown());
    EXPECT_EQ(search->searchResult().size(), 2);

    // The clear button: back to the invitation grid.
    driver.tapView(*search->searchTextFiled());
    // The clear button is found through the field's own clear rect and tapped at its centre in
    // window coordinates.
    auto* field = search->searchTextFiled();
    const CGRect clear = field->convertRectToView(field->clearButtonRectForBounds(field->bounds()), nullptr);
    driver.tapPoint(CGPoint(clear.midX(), clear.midY()));
    driver.settle();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(search->showsResults());
    EXPECT_FALSE(coverShown());
    // The targets installed when the screen was built: none then.
    EXPECT_EQ(search->collectionView()->numberOfItemsInSection(0), 1);
    shot = driver.screenshot();
    saveTestImage(shot, "social/search_friend_invitation.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("邀请好友")));
}

// A reply the client cannot read is no answer: the users found stay, and
// the "nobody of that name" cover does not come up over them.
TEST_F(SearchFriendTest, AReplyItCannotReadIsNotNobodyFound) {
    // A first search fills the list, so each bad reply can be checked against two shown results
    // and no cover.
    server.setReply(kSearchPath, LoopbackServer::Reply::json(foundUsers()));
    searchFor(QStringLiteral("鸣人"));
    ASSERT_EQ(search->searchResult().size(), 2);
    ASSERT_FALSE(coverShown());
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.setReply(kSearchPath, bad.reply);
        // Counting the requests before each try shows that every bad reply did go out as exactly
        // one request.
        const auto before = server.requests(kSearchPath).size();
        driver.tapView(*search->searchTextFiled());
        driver.typeText(QStringLiteral("x"));
        search->doneClick();
        settleNetwork();
        EXPECT_EQ(server.requests(kSearchPath).size(), before + 1);
        EXPECT_FALSE(coverShown());
        EXPECT_TRUE(search->showsResults());
        EXPECT_EQ(search->searchResult().size(), 2);
    }
}

TEST_F(SearchFriendTest, TheHudWaitsForTheServerAndLeavesWithTheScreen) {
    // A gated reply is held by the server until release(), so the HUD can be seen while the search
    // waits.
    LoopbackServer::Reply held = LoopbackServer::Reply::json(foundUsers());
    held.gate = QStringLiteral("search");
    server.setReply(kSearchPath, held);
    driver.tapView(*search->searchTextFiled());
    driver.typeText(QStringLiteral("鸣"));
    driver.pressReturn();
    // Waits until the held request has reached the server before looking for the HUD.
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return server.heldCount(QStringLiteral("search")) == 1;
    }));
    driver.advance(0.5);
    EXPECT_TRUE(driver.findView(QStringLiteral("正在搜索好友,请稍后")));
    server.release(QStringLiteral("search"));
    settleNetwork();
    // After release the reply is handled and two more seconds pass, and the HUD text is gone.
    driver.advance(2);
    EXPECT_FALSE(driver.findView(QStringLiteral("正在搜索好友,请稍后")));

    // A cut connection hides it as well.
    server.setReply(kSearchPath, LoopbackServer::Reply::close());
    // A closed connection also ends with the HUD gone and the old two results kept.
    searchFor(QStringLiteral("佐"));
    driver.advance(2);
    EXPECT_FALSE(driver.findView(QStringLiteral("正在搜索好友,请稍后")));
    EXPECT_EQ(search->searchResult().size(), 2);

    // Back with text in the field: no search starts and no HUD stays.
    server.clearRequests();
    // Typing and then going back must not start a search on the way out or leave a HUD behind.
    driver.tapView(*search->searchTextFiled());
    driver.typeText(QStringLiteral("卡"));
    EXPECT_TRUE(driver.goBack());
    driver.advance(1);
    settleNetwork();
    driver.advance(2);
    EXPECT_EQ(server.requests(kSearchPath).size(), 0);
    EXPECT_FALSE(driver.findView(QStringLiteral("正在搜索好友,请稍后")));
    // Only the root screen remains once back has popped the search screen.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(SearchFriendTest, FollowingAFoundUser) {
    server.setReply(kSearchPath, LoopbackServer::Reply::json(foundUsers()));
    searchFor(QStringLiteral("鸣"));
    auto cell = resultCell(0);
    ASSERT_TRUE(cell);

    // Refused: the button stays.
    server.setReply(kFollowPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})"));
    // Tapping follow on user 11 posts userid 11 from u7 with state true; the refused reply leaves
    // the follow title.
    driver.tapView(*cell->attentionButton());
    settleNetwork();
    ASSERT_EQ(server.requests(kFollowPath).size(), 1);
    const auto form = server.requests(kFollowPath).front().form();
    EXPECT_EQ(form.value("userid"), QStringLiteral("11"));
    EXPECT_EQ(form.value("useriid"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("state"), QStringLiteral("true"));
    EXPECT_EQ(cell->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+ 关注"));

    // Signed out: the login first; only a real login follows.
    UserAccountTool::clearAccount();
    // With no account the follow tap presents the login screen with its follow hint and no
    // anonymous option. Only outcome 1, after signing in, sends the follow, and outcome 0 sends
    // nothing.
    server.setReply(kFollowPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"));
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        server.clearRequests();
        driver.tapView(*cell->attentionButton());
        driver.advance(1);
        auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
        ASSERT_TRUE(login);
        EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可进行关注"));
        EXPECT_FALSE(login->showAnonymous());
        if (kind == 1) signIn();
        // Calls the login screen's success block by hand with the outcome, as the login flow
        // would.
        login->loginSuccessBlock()(login, LoginOutcome(kind));
        driver.advance(1);
        settleNetwork();
        EXPECT_EQ(server.requests(kFollowPath).size(), kind == 1 ? 1 : 0);
    }
    // The successful follow flips the model's attention and the button title without showing any
    // toast.
    EXPECT_TRUE(search->searchResult().front()->attention);
    EXPECT_EQ(cell->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("已关注"));
    EXPECT_TRUE(toasts().isEmpty());

    // "已关注" does nothing.
    server.clearRequests();
    // Both followed buttons are tapped, this row's just now and row 1's from the reply, and
    // neither sends a request.
    driver.tapView(*cell->attentionButton());
    driver.tapView(*resultCell(1)->attentionButton());
    driver.advance(1);
    EXPECT_EQ(server.requestCount(), 0);

    // The picture opens the user's space; the rest of the row does nothing.
    driver.tapPoint(cell->convertPointToView(CGPoint(200, 65), nullptr));
    // A tap at (200, 65) in cell coordinates misses the picture and pushes nothing. The picture
    // tap pushes the double with the row's user id 11.
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), search);
    driver.tapView(*cell->headerImageView());
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<SearchSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->id, QStringLiteral("11"));
}

// Another user's space header: look and counts, the follow cycle played by a
// small owner against a loopback server, callbacks, and the ringed avatar.
#include "api/client/SystemNetWorkTools.h"
#include "space/views/UserInfoHeaderView.h"

#include "api/client/APITools.h"
#include "api/records/UserInfoModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetOtherUserInfoCount.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/requests/AttentionUserParam.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "space/SpaceRegistration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// Builds a fresh reply on each call, with a fixed name, praise "0", the three counts, the follow
// state and an optional icon URL, so a test can flip isAttention without touching another test's
// reply.
std::shared_ptr<GetOtherUserInfoResult> otherUserReply(qint64 relate, qint64 honor, qint64 cos,
                                                       bool following, const QString& icon = QString()) {
    auto reply = std::make_shared<GetOtherUserInfoResult>();
    reply->userInfo = std::make_shared<UserInfoModel>();
    reply->userInfo->user_name = QStringLiteral("夏日橘子");
    reply->userInfo->praise_num = QStringLiteral("0");
    reply->userInfo->icon_url = icon;
    reply->count = std::make_shared<GetOtherUserInfoCount>();
    reply->count->relateCount = relate;
    reply->count->honorCount = honor;
    reply->count->cosCount = cos;
    reply->isAttention = following;
    return reply;
}

// The page's side of the follow cycle, as the space page plays it.
struct FollowOwner {
    // The header must be set before attach, which reads it to install the handler.
    std::shared_ptr<UserInfoHeaderView> header;
    // The object the header shows; a successful follow flips its isAttention in place.
    std::shared_ptr<GetOtherUserInfoResult> reply;
    // Messages the page would show, one for each success or refusal; a transport error adds none.
    QStringList toasts;

    // The handler captures this, so the owner must stay alive until every response it started has
    // been handled.
    void attach() {
        header->attentionHandler = [this] {
            // The state is read at tap time. Following sends "false" (unfollow) and not following
            // sends "true", which the cycle test finds in the request form.
            const bool following = reply->isAttention;
            auto param = AttentionUserParam::paramWithUserId(QStringLiteral("2002"), QStringLiteral("2001"),
                                                             following ? "false" : "true");
            // The callbacks keep the reply that was shown at tap time and update that object.
            auto current = reply;
            APITools::AttentionUserWithParam(
                param,
                [this, following, current](const std::shared_ptr<AttentionUserResult>& result) {
                    // A null or unsuccessful result gives a failure message and leaves isAttention
                    // as it was.
                    if (result && result->success()) {
                        toasts << (following ? "取消关注成功" : "关注成功");
                        current->isAttention = !following;
                    } else {
                        toasts << (following ? "取消关注失败" : "关注失败");
                    }
                    // setUserInfo runs on every outcome, including the error callback below, and
                    // the cycle test expects it to give the button back its title and its touches.
                    header->setUserInfo(current);
                },
                [this, current](const Error&) { header->setUserInfo(current); });
        };
    }
};

class UserInfoHeaderTest : public ::testing::Test {
protected:
    // Each test starts from a default screen and application, with the space types registered and
    // the API base URL pointed at this fixture's loopback server; TearDown resets the settings.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerSpaceTypes();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
    }
    void TearDown() override { Settings::reset(); }
    // The view goes into a key, visible window and the driver settles, so layout has run before
    // the driver taps it.
    void show(const std::shared_ptr<UIView>& view) {
        window = UIWindow::create();
        window->makeKeyAndVisible();
        window->addSubview(view);
        driver.settle();
    }
    // True only when settleNetwork succeeds and the server has recorded at least count requests.
    bool waitForHandled(int count) { return settleNetwork(server) && server.requestCount() >= count; }

    // Members are destroyed in reverse order, so the driver and window go before the server, time
    // and sandbox.
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

// Whatever frame is set, layout gives the full screen width, a height of 270 and y 0. The three
// boxes share w - 80: two 20-point side margins and 40 left between the boxes. At 320 each box is
// 80; at 375 each is 98.33, with the first at x 20 and the last ending at 355.
TEST_F(UserInfoHeaderTest, BoxesShareTheWidthAndTheFrameStays270High) {
    for (const CGFloat w : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(w);
        // Each width is paired with its screen height: 568 for 320, 667 for 375.
        UIScreen::mainScreen().setSize(CGSize(w, w == 320 ? 568 : 667));
        auto header = UserInfoHeaderView::userInfoHeaderView();
        ASSERT_TRUE(header);
        // A frame unlike the result, to show layout replaces it.
        header->setFrame(CGRect(0, 30, 100, 50));
        header->setUserInfo(otherUserReply(0, 0, 0, false));
        header->setNeedsLayout();
        header->layoutIfNeeded();
        EXPECT_EQ(header->frame(), CGRect(0, 0, w, 270));
        const CGFloat box = (w - 80) / 3;
        EXPECT_NEAR(header->friendView()->frame().size.width, box, 0.01);
        EXPECT_NEAR(header->honorView()->frame().size.width, box, 0.01);
        EXPECT_NEAR(header->cosplayView()->frame().size.width, box, 0.01);
        EXPECT_NEAR(header->friendView()->frame().origin.x, 20, 0.01);
        EXPECT_NEAR(header->cosplayView()->frame().maxX(), w - 20, 0.01);
        EXPECT_EQ(header->bottomLineView()->frame().size.height, 0.5);
    }
    // Checks the worked value itself.
    EXPECT_NEAR((375.0 - 80) / 3, 98.33, 0.01);
}

// Counts show as decimal text and praise comes from praise_num. The button title follows
// isAttention (true gives the unfollow title, false gives "+关注") until setAttentionTitle sets one
// directly.
TEST_F(UserInfoHeaderTest, ShowsCountsAndTheFollowTitle) {
    auto header = UserInfoHeaderView::userInfoHeaderView();
    header->setUserInfo(otherUserReply(0, 0, 0, true));
    EXPECT_EQ(header->friendLabel()->text(), "0");
    EXPECT_EQ(header->honorLabel()->text(), "0");
    EXPECT_EQ(header->cosplayLabel()->text(), "0");
    EXPECT_EQ(header->praiseLabel()->text(), "0");
    EXPECT_EQ(header->roleNameLabel()->text(), QStringLiteral("夏日橘子"));
    EXPECT_EQ(header->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("取消关注"));
    header->setUserInfo(otherUserReply(12345, 7, 88, false));
    EXPECT_EQ(header->friendLabel()->text(), "12345");
    EXPECT_EQ(header->cosplayLabel()->text(), "88");
    EXPECT_EQ(header->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+关注"));
    header->setAttentionTitle(QStringLiteral("关注TA"));
    EXPECT_EQ(header->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("关注TA"));
}

// In each case two quick taps give one request: the first tap shows the loading title and turns
// off touches, so the second tap does nothing. After the reply, the button takes touches again and
// shows the title and messages for that outcome.
TEST_F(UserInfoHeaderTest, FollowCycleSendsOneRequestAndEveryOutcomeReenables) {
    struct Case {
        const char* name;
        bool following;
        LoopbackServer::Reply reply;
        QString title;
        QStringList toasts;
    };
    // The cases expect ok to count as a success and refused as a failure. The cut connection goes
    // to the error callback: no message, and the title stays the one the case started with.
    const QByteArray ok = R"({"sysResp":{"code":"000000","msg":""},"popup":false})";
    const QByteArray refused = R"({"sysResp":{"code":"100001","msg":"no"}})";
    const Case cases[] = {
        {"follow succeeds", false, LoopbackServer::Reply::json(ok), "取消关注", {"关注成功"}},
        {"unfollow succeeds", true, LoopbackServer::Reply::json(ok), "+关注", {"取消关注成功"}},
        {"refused", false, LoopbackServer::Reply::json(refused), "+关注", {"关注失败"}},
        {"connection cut", true, LoopbackServer::Reply::close(), "取消关注", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the requests and setting this case's reply makes the request count start at
        // zero for each case.
        server.clearRequests();
        server.setReply("/unituser/attentionUser.htm", c.reply);
        // A fresh owner, header and reply for each case; the waits below keep the owner alive
        // until its responses are handled.
        FollowOwner owner;
        owner.header = UserInfoHeaderView::userInfoHeaderView();
        owner.reply = otherUserReply(1, 2, 3, c.following);
        owner.header->setUserInfo(owner.reply);
        owner.attach();
        show(owner.header);
        auto follow = owner.header->attentionButton();

        driver.tapView(*follow);
        driver.tapView(*follow);  // the second tap finds the button closed
        EXPECT_EQ(follow->titleForState(UIControlState::normal), QStringLiteral("加载中..."));
        EXPECT_FALSE(follow->isUserInteractionEnabled());
        ASSERT_TRUE(waitForHandled(1));
        // Drives virtual time until the button takes touches again.
        ASSERT_TRUE(waitUntil([&] {
            VirtualTime::runUntilIdle();
            return follow->isUserInteractionEnabled();
        }));
        // A second follow sent by the second tap lands after the button opens.
        ASSERT_TRUE(settleNetwork(server));
        EXPECT_EQ(server.requestCount(), 1);
        const auto form = server.requests().front().form();
        EXPECT_EQ(form.value("state"), c.following ? "false" : "true");
        EXPECT_EQ(follow->titleForState(UIControlState::normal), c.title);
        EXPECT_EQ(owner.toasts, c.toasts);
        // Hides this case's window before the next case shows a new one.
        window->setHidden(true);
    }
}

// With no callbacks set, taps on every control do nothing. Once set, each control calls only its
// own callback, so the record follows the tap order. The follow button only records here, because
// its handler is replaced.
TEST_F(UserInfoHeaderTest, EachControlCallsItsCallbackOnlyWhenSet) {
    auto header = UserInfoHeaderView::userInfoHeaderView();
    header->setUserInfo(otherUserReply(1, 2, 3, false));
    show(header);
    // Unset: taps do nothing (and do not crash).
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{
             header->backButton(), header->privateMessageButton(), header->friendView(), header->honorView(),
             header->cosplayView()})
        driver.tapView(*view);
    QStringList calls;
    header->backHandler = [&] { calls << "back"; };
    header->privateMessageHandler = [&] { calls << "message"; };
    header->friendHandler = [&] { calls << "friend"; };
    header->honorHandler = [&] { calls << "honor"; };
    header->cosplayHandler = [&] { calls << "cosplay"; };
    header->attentionHandler = [&] { calls << "follow"; };
    driver.tapView(*header->backButton());
    driver.tapView(*header->privateMessageButton());
    driver.tapView(*header->friendView());
    driver.tapView(*header->honorView());
    driver.tapView(*header->cosplayView());
    driver.tapView(*header->attentionButton());
    EXPECT_EQ(calls, (QStringList{"back", "message", "friend", "honor", "cosplay", "follow"}));
}

// A 120 by 120 blue PNG served from loopback becomes a 70 by 70 image with a white ring; a 404
// leaves the placeholder in place.
TEST_F(UserInfoHeaderTest, AvatarGetsAWhiteRingAndAFailureKeepsThePlaceholder) {
    server.setReply("/avatar.png",
                    LoopbackServer::Reply::text(solidPng({120, 120}, QColor(20, 60, 200)), 200, "image/png"));
    server.setReply("/broken.png", LoopbackServer::Reply::text("not found", 404));
    auto header = UserInfoHeaderView::userInfoHeaderView();
    header->setUserInfo(otherUserReply(1, 2, 3, false, server.url("/avatar.png")));
    show(header);
    auto avatar = header->roleHeaderView();
    const UIImage placeholder = UIImage::imageNamed("ic_answer_photo_default");
    // Waits until the loaded picture has replaced the placeholder and is not null.
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return avatar->image() != placeholder && !avatar->image().isNull();
    }));
    const UIImage ringed = avatar->image();
    EXPECT_EQ(ringed.size(), CGSize(70, 70));  // inner 66 plus a 2-pt ring each side
    const QImage pixels = ringed.displayImage();
    // Point positions are multiplied by the image scale to index displayImage's pixels.
    const qreal s = ringed.scale();
    const QColor centre = pixels.pixelColor(int(35 * s), int(35 * s));
    EXPECT_LT(centre.red(), 60);
    EXPECT_GT(centre.blue(), 160);
    // 0.9 points down from the top centre falls inside the 2-point ring.
    const QColor ring = pixels.pixelColor(int(35 * s), int(0.9 * s));
    EXPECT_GT(ring.red(), 230);
    EXPECT_GT(ring.green(), 230);
    EXPECT_GT(ring.blue(), 230);
    saveTestImage(view_snapshot::render(*header, 2), "user-header/header-375.png");

    auto failing = UserInfoHeaderView::userInfoHeaderView();
    failing->setUserInfo(otherUserReply(1, 2, 3, false, server.url("/broken.png")));
    // Settled when the picture's load has ended, not after a while.
    ASSERT_TRUE(settleUntilIdle(
        [&] { return server.allHandled() && ImageLoader::shared()->pendingLoadCount() == 0; }));
    // At least one request shows the load was tried, so the placeholder below is what a failed
    // load leaves, not the result of a load that never started.
    ASSERT_GE(server.requests("/broken.png").size(), 1);
    EXPECT_EQ(failing->roleHeaderView()->image(), placeholder);
}

// At scale 2 the 375 by 270 header renders to 750 by 540; the samples use a tolerance of 0, so the
// fill colours must match exactly.
TEST_F(UserInfoHeaderTest, RendersTheHeaderAt375) {
    auto header = UserInfoHeaderView::userInfoHeaderView();
    header->setUserInfo(otherUserReply(1288, 36, 7, false));
    header->roleNameLabel()->setText(QStringLiteral("夏日橘子"));
    header->praiseLabel()->setText(QStringLiteral("520"));
    show(header);
    const QImage image = view_snapshot::render(*header, 2);
    saveTestImage(image, "user-header/render-375.png");
    ASSERT_EQ(image.size(), QSize(750, 540));
    // Compares the pixel at twice the point position with c, channel by channel, within tol.
    auto near = [&](CGPoint p, QColor c, int tol) {
        const QColor px = image.pixelColor(int(p.x * 2), int(p.y * 2));
        return std::abs(px.red() - c.red()) <= tol && std::abs(px.green() - c.green()) <= tol &&
               std::abs(px.blue() - c.blue()) <= tol;
    };
    // A box's corner area is its light fill; the message button is red.
    const CGRect box = header->honorView()->frame();
    EXPECT_TRUE(near(CGPoint(box.minX() + 6, box.maxY() - 6), QColor(253, 253, 253), 0));
    const CGRect message = header->privateMessageButton()->frame();
    EXPECT_TRUE(near(CGPoint(message.minX() + 8, message.midY()), QColor(227, 88, 80), 0));
}

}  // namespace

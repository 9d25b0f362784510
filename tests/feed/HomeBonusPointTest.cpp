/*
 * Checks the home screen's tip request on the score path. The request must send the saved user's
 * id and key. A reply with code "000000" must show one BonusPointView along the bottom, which
 * counts up and closes from the backdrop. Refused codes and failed replies must show nothing. The
 * fixture saves a user, points the API at the loopback server and puts the home controller in a
 * key window before each test. Virtual time and the UI driver stand in for clocks and animation.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "feed/FeedRegistration.h"
#include "feed/HomeViewController.h"
#include "honor/HonorRegistration.h"
#include "honor/views/BonusPointView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UICountingLabel.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/FDAlertView.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kScorePath = "/score/lastestScore.htm";

// Depth-first over the whole subtree, so strips nested at any depth, including inside other
// strips, are collected.
std::vector<BonusPointView*> bonusStrips(UIView& root) {
    std::vector<BonusPointView*> found;
    for (const auto& v : root.subviews()) {
        if (auto* strip = dynamic_cast<BonusPointView*>(v.get())) found.push_back(strip);
        for (auto* inner : bonusStrips(*v)) found.push_back(inner);
    }
    return found;
}

class HomeBonusPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerFeedTypes();
        registerHonorTypes();
        // Set before HomeViewController::create so its requests go to the loopback server.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // The guide of the first start stays out of the way.
        HomeCacheTool::saveOneOpenCount();
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("2001");
        user->user_name = QStringLiteral("星野小葵");
        user->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
        user->qq_key = QStringLiteral("k2001");
        // This account supplies userId 2001, userKey k2001 and the name in the strip's greeting
        // that the tests check.
        UserAccountTool::saveUserAccount(user);
        window = UIWindow::create();
        home = HomeViewController::create();
        window->setRootViewController(BaseNavigationController::create(home));
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }

    void reply(const LoopbackServer::Reply& answer) {
        // Each call replaces the handler, and each request's form is appended to forms under the
        // mutex.
        server.setHandler(kScorePath, [this, answer](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(mutex);
            forms << request.form();
            return answer;
        });
    }
    // Each poll drains virtual timers, then stops once the server has handled everything and no
    // client request is in flight; settle then lays out what the replies caused.
    void letRepliesIn() {
        ASSERT_TRUE(waitUntil([&] {
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        driver.settle();
    }

    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    std::mutex mutex;
    QList<QMap<QString, QString>> forms;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<HomeViewController> home;
    UIDriver driver;
};

// Count and sum are sent as JSON strings, not numbers.
QByteArray scoreBody(const char* code, const char* count, const char* sum) {
    return QByteArray("{\"sysResp\":{\"code\":\"") + code + "\",\"msg\":\"\"},\"count\":\"" + count +
           "\",\"sum\":\"" + sum + "\"}";
}

}  // namespace

TEST_F(HomeBonusPointTest, ASuccessfulReplyShowsTheStripAlongTheBottom) {
    // forms is cleared each round so the single-request check applies to that round only.
    for (const char* code : {"000000", "100001"}) {
        SCOPED_TRACE(code);
        forms.clear();
        reply(LoopbackServer::Reply::json(scoreBody(code, "3", "128")));
        home->openAPPTip();
        letRepliesIn();
        ASSERT_EQ(forms.size(), 1);
        EXPECT_EQ(forms[0].value("userId"), QStringLiteral("2001"));
        EXPECT_EQ(forms[0].value("userKey"), QStringLiteral("k2001"));
        auto strips = bonusStrips(*window);
        // A refused reply's counts are not the user's: nothing shows.
        if (QByteArray(code) != "000000") {
            // One second gives a delayed strip time to appear before emptiness is checked.
            driver.advance(1);
            EXPECT_TRUE(bonusStrips(*window).empty());
            continue;
        }
        ASSERT_EQ(strips.size(), 1u);
        auto* strip = strips[0];
        EXPECT_EQ(strip->tipLabel()->attributedText()->string(), QStringLiteral("Hi 星野小葵, 你不在的期间"));
        const CGRect screen = UIScreen::mainScreen().bounds();
        // A nullptr target converts to window coordinates, so the strip must span the full width
        // and the bottom 150 points.
        EXPECT_EQ(strip->convertRectToView(strip->bounds(), nullptr),
                  CGRect(0, screen.height() - 150, screen.width(), 150));
        // 4.5 seconds lets the counting labels reach their final values "3" and "128".
        driver.advance(4.5);
        EXPECT_EQ(strip->roleNumberLabel()->text(), "3");
        EXPECT_EQ(strip->coinNumberLabel()->text(), "128");
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("home_bonus_point.png"))));
        // The backdrop closes it.
        driver.tapPoint(CGPoint(screen.width() / 2, 80));
        // Half a second lets the dismissal finish; the tap at y=80 lies above the strip's top edge
        // at height-150.
        driver.advance(0.5);
        EXPECT_TRUE(bonusStrips(*window).empty());
    }
}

TEST_F(HomeBonusPointTest, AFailedRequestShowsNothing) {
    // Covers a closed connection, an HTML 500, a JSON reply that does not parse and an empty body.
    for (const auto& answer :
         {LoopbackServer::Reply::close(), LoopbackServer::Reply::text("<html>oops</html>", 500),
          LoopbackServer::Reply::json("not json"), LoopbackServer::Reply::json("")}) {
        reply(answer);
        home->openAPPTip();
        letRepliesIn();
        driver.advance(1);
        EXPECT_TRUE(bonusStrips(*window).empty());
        // The greeting text must be absent from the whole window, not only from BonusPointView
        // instances.
        EXPECT_FALSE(driver.findView(QStringLiteral("Hi 星野小葵, 你不在的期间")));
    }
}

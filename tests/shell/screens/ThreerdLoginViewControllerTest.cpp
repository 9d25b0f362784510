/*
 * Exercises the third-party login screen: its layout and drawing, the blurred backdrop, the
 * avatar, and the login flow through a fake share kit and a loopback server. A platform tap asks
 * the kit for an account, the account is posted to the login path, and an accepted reply stores
 * the user, calls the success block and posts a login-state change. When answer or question ids
 * were saved earlier, a question first asks whether to merge them; a yes sends both merge requests
 * and clears the lists once they succeed. The fixture records block calls and notifications in one
 * list, so tests check both what happened and in what order, and it pumps the virtual clock and
 * the network until replies land.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Paths on the loopback server; requests are looked up with a leading slash, as "/" + path.
const QString kLoginPath = "unituser/thirdPartyLogin.htm";
const QString kAnswerMergePath = "answer/answerMerger.htm";
const QString kQuestionMergePath = "question/questionMerger.htm";

// An accepted login: the success code plus the user fields that end up in the stored account.
QByteArray loginScreenLoginReplyOk() {
    return R"({"sysResp":{"code":"000000","msg":""},"userid":"u9","user_name":"九尾","icon_url":"http://img.example/u9.png"})";
}
// The success code with no user fields. A merge accepts it, while the login treats it as a
// failure, as FailuresLeaveTheAccountAndTheScreen shows.
QByteArray loginScreenReplyOk() {
    return R"({"sysResp":{"code":"000000","msg":""}})";
}
// A non-success code, used both for a refused login and for refused merges.
QByteArray loginScreenReplyRefused() {
    return R"({"sysResp":{"code":"100001","msg":"busy"}})";
}

// The stored account file as raw bytes, or empty when no file exists; comparing the bytes before
// and after shows a failed login left the stored account as it was.
QByteArray loginScreenAccountBytes() {
    QFile f(Sandbox::documentPath("account.data"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A login screen presented over a plain screen in a key window, with the fake
// kit, a loopback server and the virtual clock. Events records the success
// block's calls and the login-state posts in the order they came.
class LoginScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every API request goes to the fixture's loopback server.
        Settings::set("api.baseUrl", server.baseUrl());
        ShareKit::setShared(kit);
        ImageLoader::setShared(ImageLoader::create(images));
        // Each login-state change is logged as note plus its numeric value, e.g. note1 or note0,
        // in the same list as the block's calls, so the order between them can be checked; the
        // observer lives as long as life.
        NotificationCenter::defaultCenter().addObserver(
            life, kLoginStateChangeNotification, [this](const Notification& n) {
                if (auto change = login_state::changeOf(n))
                    events << QString("note%1").arg(unsigned(*change));
            });
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Alerts still open are closed with button 0, so a question left open by one test is not
        // among the next test's visible alerts.
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        // The shared kit and loader are cleared so later suites don't get this fixture's fakes.
        ShareKit::setShared(nullptr);
        ImageLoader::setShared(nullptr);
        Settings::reset();
    }

    std::shared_ptr<ThreerdLoginViewController> present() {
        auto screen = ThreerdLoginViewController::create();
        screen->setTipsText("登录后才能回答问题");
        // The block logs block plus the outcome's numeric value; the screen it is handed must not
        // be null.
        screen->setLoginSuccessBlock(
            [this](const std::shared_ptr<ThreerdLoginViewController>& s, LoginOutcome type) {
                EXPECT_TRUE(s);
                events << QString("block%1").arg(quint64(type));
            });
        // Presented unanimated and settled, so the screen's buttons can be tapped at once.
        root->present(screen, false);
        driver.settle();
        return screen;
    }

    // Runs main-queue work and network replies until `done` holds.
    bool pump(const std::function<bool()>& done) {
        // waitUntil evaluates the lambda repeatedly; each pass first runs queued main-queue work,
        // so replies the network delivered are handled before done is checked.
        return waitUntil([&] {
            VirtualTime::runUntilIdle();
            return done();
        });
    }
    // Lets every reply the server has sent arrive, to see that nothing more
    // happens.
    void pumpAWhile() {
        // Waits until the server has handled every request and none is in flight, then drains
        // events and the main queue, so any late callback has run before a test checks that
        // nothing changed.
        ASSERT_TRUE(
            waitUntil([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; }));
        processPendingEvents();
        VirtualTime::runUntilIdle();
    }

    // Taps QQ and waits for the server login to be answered.
    void loginWithQQ(const LoopbackServer::Reply& reply) {
        // The reply is set before the tap because the login request goes out as soon as the kit
        // answers.
        server.setReply(kLoginPath, reply);
        ASSERT_TRUE(driver.tap("QQ"));
        // A stored login always ends in the broadcast.
        ASSERT_TRUE(pump([&] { return events.contains("note1"); }));
    }

    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    std::shared_ptr<FakeShareKit> kit = std::make_shared<FakeShareKit>();
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
    // The window and the root are made when the fixture is built and are put on screen in SetUp.
    std::shared_ptr<UIWindow> window = UIWindow::create();
    std::shared_ptr<UIViewController> root = UIViewController::create();
    UIDriver driver;  // the key window: the merge question shows in a window of its own
    Lifetime life;
    // block<N> and note<N> entries in arrival order; tests that loop clear it between cases.
    QStringList events;
};

class LoginFlowTest : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        // With QQ marked installed, the screen offers a QQ button beside the other platform's.
        Settings::set("share.qqInstalled", true);
        // The account the fake kit hands back on the next login; the request form and the stored
        // account are checked against these fields.
        kit->nextAccount.openId = "qq-open-1";
        kit->nextAccount.userId = "qq-user-1";
        kit->nextAccount.unionId = "union-1";
        kit->nextAccount.userName = "阿狸";
        kit->nextAccount.iconURL = "http://img.example/qq.png";
    }
};

// Texts of the toasts on the window, oldest first.
QStringList loginScreenToasts(const UIWindow& window) {
    QStringList texts;
    // Only direct subviews of the window are read, in subview order, so toasts placed anywhere
    // else are not counted.
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

// Pixels of a 2x screenshot inside a rectangle in points that are clearly
// not white.
int loginScreenInk(const QImage& shot, const CGRect& r) {
    int ink = 0;
    // Points are doubled to pixels, toAlignedRect widens to whole pixels and & clips to the image;
    // e.g. a 1×1 point rect at (0, 0) covers pixels 0–1 in x and y, four pixels.
    const QRect px =
        QRectF(r.minX() * 2, r.minY() * 2, r.width() * 2, r.height() * 2).toAlignedRect() & shot.rect();
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // A pixel counts as ink when any channel is below 200, so pale tints are ignored.
            if (std::min({c.red(), c.green(), c.blue()}) < 200) ++ink;
        }
    return ink;
}

// Sum of differences between horizontal neighbours: a blur lowers it.
double loginScreenRoughness(const QImage& image) {
    // Converting to RGB32 makes pixel() return plain RGB whatever the source format; only every
    // second row is summed.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 1; x < img.width(); ++x)
            sum += std::abs(qGray(img.pixel(x, y)) - qGray(img.pixel(x - 1, y)));
    return sum;
}

// A tab screen like the app's: a red bar with a title, a few rows, the tab bar.
UIImage loginScreenDrawnTabScreen() {
    auto window = UIWindow::create();
    auto tabs = UITabBarController::create();
    std::vector<std::shared_ptr<UIViewController>> pages;
    for (const QString& title : {QString("主页君"), QString("精华"), QString("发现"), QString("我的")}) {
        auto page = UIViewController::create();
        page->setTabBarItem(UITabBarItem::create(title));
        pages.push_back(page);
    }
    tabs->setViewControllers(pages);
    auto home = pages[0]->view();
    home->setBackgroundColor(UIColor::whiteColor());
    auto bar = UILabel::create(CGRect(0, 0, 375, 64));
    bar->setBackgroundColor(palette::accent());
    bar->setTextColor(UIColor::whiteColor());
    bar->setTextAlignment(NSTextAlignment::center);
    bar->setText("主页君");
    home->addSubview(bar);
    for (int i = 0; i < 5; ++i) {
        auto row = UILabel::create(CGRect(15, 80 + 100 * i, 345, 80));
        row->setBackgroundColor(i % 2 ? palette::pageBackground() : palette::outline());
        row->setText(QString("路飞的第%1个问题").arg(i + 1));
        home->addSubview(row);
    }
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // A display pass lays out and draws the window before it is rendered at scale 2; hiding it
    // afterwards keeps it from staying visible beside the fixture's window.
    UIWindow::displayPass();
    const QImage shot = window->renderImage(2);
    window->setHidden(true);
    return UIImage(shot, 2);
}

}  // namespace

TEST_F(LoginScreenTest, PlatformButtonsAreSpreadEvenlyUnderThePanel) {
    struct Case {
        bool qqInstalled;
        QStringList titles;
        QList<CGFloat> xs;
        const char* png;
    };
    // The x positions spread 55-point buttons evenly over the 375-point width: one button sits at
    // (375 − 55) / 2 = 160, while two leave three gaps of (375 − 110) / 3 = 88.333, so the second
    // starts at 88.333 + 55 + 88.333 = 231.667.
    const Case cases[] = {
        {false, {"微博"}, {160}, "login_one_platform.png"},
        {true, {"QQ", "微博"}, {88.333, 231.667}, "login_two_platforms.png"},
    };
    // Button top: 667 × 2.7 / 5 + 10 = 370.18 points.
    const CGFloat top = 667 * 2.7 / 5 + 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        Settings::set("share.qqInstalled", c.qqInstalled);
        auto screen = present();
        auto view = screen->view();
        for (int i = 0; i < c.titles.size(); ++i) {
            // Buttons carry tags from 2000 upwards in order; the tag after the last one must be
            // absent.
            auto* button = dynamic_cast<UIButton*>(view->viewWithTag(2000 + i));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->titleForState(UIControlState::normal), c.titles[i]);
            EXPECT_NEAR(button->frame().minX(), c.xs[i], 0.01);
            EXPECT_NEAR(button->frame().minY(), top, 0.01);
            EXPECT_EQ(button->frame().width(), 55);
            EXPECT_GT(loginScreenInk(driver.screenshot(), button->frame()), 0);
        }
        EXPECT_FALSE(view->viewWithTag(2000 + int(c.titles.size())));
        const QImage shot = driver.screenshot();
        saveTestImage(shot, c.png);
        // Nothing is drawn between and beside the buttons.
        EXPECT_EQ(loginScreenInk(shot, CGRect(0, top, c.xs[0] - 5, 90)), 0);
        // Dismissed so the next case presents a fresh screen built with the new setting.
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginScreenTest, AnonymousEntryAndHintFollowTheirSwitches) {
    struct Case {
        bool showAnonymous;
        bool openAuthentic;
        const char* png;
    };
    const Case cases[] = {
        {true, false, "login_anonymous_hint.png"},
        {false, true, "login_plain_no_hint.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        // The authentic switch decides the hint: with it off, the hint text shows in the
        // bottom-right corner.
        HomeCacheTool::SaveOpenAuthenticState(c.openAuthentic);
        auto screen = ThreerdLoginViewController::create();
        screen->setTipsText("登录后才能提问");
        screen->setShowAnonymous(c.showAnonymous);
        root->present(screen, false);
        driver.settle();
        const QImage shot = driver.screenshot();
        saveTestImage(shot, c.png);

        EXPECT_EQ(bool(driver.findView("匿名回复")), c.showAnonymous);
        EXPECT_EQ(bool(driver.findView("不登陆也可以正常使用哦")), !c.openAuthentic);
        EXPECT_TRUE(driver.findView("登录后才能提问"));
        // The hint area: x 375 − 210 = 165, y 667 − 30 = 637, 200 × 30 points, in the screen's
        // bottom-right corner.
        const CGRect hint(375 - 210, 667 - 30, 200, 30);
        EXPECT_EQ(loginScreenInk(shot, hint) > 0, !c.openAuthentic);
        const CGRect tip = screen->tipsLabel()->frame();
        // A 175-point strip centred on the 375-point screen (100 + 175 + 100), just below the tips
        // label, where the anonymous button is drawn.
        const CGRect anonymous(100, tip.maxY(), 175, 20);
        EXPECT_EQ(loginScreenInk(shot, anonymous) > 0, c.showAnonymous);
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginScreenTest, AnonymousTitleIsAccentWithAllButTheLastCharacterUnderlined) {
    auto screen = ThreerdLoginViewController::create();
    screen->setShowAnonymous(true);
    root->present(screen, false);
    driver.settle();
    // The driver finds the title's label; the button is its parent.
    auto label = driver.findView("匿名回复");
    ASSERT_TRUE(label);
    auto* button = dynamic_cast<UIButton*>(label->superview());
    ASSERT_TRUE(button);
    const auto title = button->attributedTitleForState(UIControlState::normal);
    ASSERT_TRUE(title);
    // Four characters: indices 0–2 are underlined and index 3 is not.
    ASSERT_EQ(title->length(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const NSTextAttributes a = title->attributesAtIndex(i);
        // The second colour range covers the first, so all of it is the accent.
        EXPECT_EQ(a.foregroundColor, palette::accent());
        ASSERT_TRUE(a.font);
        EXPECT_EQ(a.font->pointSize(), 18);
        EXPECT_EQ(a.underlineStyle.value_or(NSUnderlineStyle::none),
                  i < 3 ? NSUnderlineStyle::single : NSUnderlineStyle::none);
    }
}

TEST_F(LoginScreenTest, TheBackdropIsTheBlurredStillOfThePresenter) {
    const UIImage still = loginScreenDrawnTabScreen();
    // The still's own window was just shown and then hidden, so the fixture's window is made key
    // again before presenting.
    window->makeKeyAndVisible();
    saveTestImage(still.cgImage(), "login_backdrop_source.png");
    auto screen = ThreerdLoginViewController::create();
    screen->setTipsText("登录后才能回答问题");
    screen->setBackgroundImage(still);
    root->present(screen, false);
    driver.settle();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "login_blurred_backdrop.png");

    const UIImage shown = screen->backImageView()->image();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), CGSize(375, 667));
    EXPECT_EQ(screen->backImageView()->frame(), CGRect(0, 0, 375, 667));
    // The sum of neighbour differences falls below a third of the still's, showing the backdrop
    // was blurred and not just copied.
    EXPECT_LT(loginScreenRoughness(shown.cgImage()), loginScreenRoughness(still.cgImage()) / 3);
    // The red bar still shows through, softened and veiled.
    const QColor bar = shot.pixelColor(375, 40);
    // Pixel (375, 40) of the 2× shot is point (187.5, 20), inside the 64-point red bar; red must
    // lead green by more than 40.
    EXPECT_GT(bar.red(), bar.green() + 40);

    // Without a still the backdrop is plain white.
    root->dismiss(false);
    driver.settle();
    auto plain = present();
    EXPECT_TRUE(plain->backImageView()->image().isNull());
    // Pixel (10, 1000) of the 2× shot is point (5, 500), near the left edge.
    EXPECT_EQ(driver.screenshot().pixelColor(10, 1000), QColor(Qt::white));
}

TEST_F(LoginScreenTest, TheAvatarShowsTheAccountPictureOnlyWhenLoggedIn) {
    QByteArray png;
    {
        // A solid blue picture, so the loaded avatar can be recognised by its centre pixel.
        QImage face(100, 100, QImage::Format_ARGB32);
        face.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
    }
    const QString url = "http://img.example/me.png";
    images->setReply(url, png);
    struct Case {
        const char* what;
        bool openAuthentic;
        QString iconUrl;  // null: no account stored
        enum { placeholder, loaded, cleared } shows;
    };
    // A null iconUrl stores no account, while an empty but non-null one stores an account without
    // a picture, which clears the avatar instead of showing the placeholder.
    const Case cases[] = {
        {"logged out", true, QString(), Case::placeholder},
        {"logged in", true, url, Case::loaded},
        {"switch off, no account", false, QString(), Case::cleared},
        {"account without picture", true, "", Case::cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses its own TestSandbox, so an account stored by one case is not found by the
        // next.
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(c.openAuthentic);
        if (!c.iconUrl.isNull()) {
            auto me = std::make_shared<UserModel>();
            me->userid = "u9";
            me->icon_url = c.iconUrl;
            UserAccountTool::saveUserAccount(me);
        }
        auto screen = present();
        // Main-queue work is drained so an image load started by presenting can finish before the
        // avatar is read.
        VirtualTime::runUntilIdle();
        driver.settle();
        auto avatar = screen->headIconImageView();
        const CGRect frame = avatar->frame();
        // Avatar geometry: x 375 × 3/8 = 140.625, centre y 667 × 0.27 = 180.09, width 375/4 =
        // 93.75, and a corner radius of half that width, 46.875, which with clipping makes it
        // round.
        EXPECT_NEAR(frame.minX(), 375 * 3 / 8.0, 1e-6);
        EXPECT_NEAR(frame.midY(), 667 * 2.7 / 10, 1e-6);
        EXPECT_NEAR(frame.width(), 375 / 4.0, 1e-6);
        EXPECT_NEAR(avatar->layer()->cornerRadius(), 375 / 8.0, 1e-6);
        EXPECT_TRUE(avatar->clipsToBounds());
        switch (c.shows) {
            case Case::placeholder:
                EXPECT_EQ(avatar->image().cgImage(), UIImage::imageNamed("PlaceHolderImage").cgImage());
                break;
            case Case::loaded:
                ASSERT_FALSE(avatar->image().isNull());
                EXPECT_EQ(avatar->image().cgImage().pixelColor(50, 50), QColor(Qt::blue));
                break;
            case Case::cleared:
                EXPECT_TRUE(avatar->image().isNull());
                break;
        }
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginFlowTest, EachPlatformSendsItsKeyAndSourceAndStoresTheAccount) {
    struct Case {
        QString button;
        QString platform;
        QString source;
        QString key;
    };
    // QQ sends source 2 with the account's openId, the other platform source 1 with its userId;
    // both cases use the same kit account.
    const Case cases[] = {
        {"QQ", "qq", "2", "qq-open-1"},
        {"微博", "sina", "1", "qq-user-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        TestSandbox fresh;
        server.clearRequests();
        events.clear();
        auto screen = present();
        server.setReply(kLoginPath, LoopbackServer::Reply::json(loginScreenLoginReplyOk()));
        ASSERT_TRUE(driver.tap(c.button));
        // The kit is asked for that platform's login, with the login screen as presenter.
        ASSERT_EQ(kit->logins.last().platform, c.platform);
        EXPECT_EQ(kit->logins.last().presenter, screen);
        // Waits for the first event; the whole list is checked below.
        ASSERT_TRUE(pump([&] { return !events.isEmpty(); }));

        const auto sent = server.requests("/" + kLoginPath);
        ASSERT_EQ(sent.size(), 1);
        const auto form = sent[0].form();
        EXPECT_EQ(form.value("source"), c.source);
        EXPECT_EQ(form.value("userKey"), c.key);
        EXPECT_EQ(form.value("user_name"), "阿狸");
        EXPECT_EQ(form.value("icon_url"), "http://img.example/qq.png");

        auto stored = UserAccountTool::userAccount();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->userid, "u9");
        EXPECT_EQ(stored->user_name, "九尾");
        EXPECT_EQ(stored->icon_url, "http://img.example/u9.png");
        EXPECT_EQ(stored->platformType, c.platform);
        EXPECT_EQ(stored->userKey(), c.key);
        // Without anonymous work: the block first, then the broadcast.
        EXPECT_EQ(events, (QStringList{"block1", "note1"}));
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginFlowTest, TheWeChatAccountMapsToItsUnionId) {
    // No button offers WeChat; the mapping is reached by a direct call.
    auto screen = present();
    server.setReply(kLoginPath, LoopbackServer::Reply::json(loginScreenLoginReplyOk()));
    // Starts from the fixture's account and changes only the platform name, so only the mapping
    // differs.
    SnsAccount account = kit->nextAccount;
    account.platformName = "wxsession";
    screen->logginWithSNSAccount(account);
    ASSERT_TRUE(pump([&] { return !events.isEmpty(); }));
    const auto form = server.requests("/" + kLoginPath).value(0).form();
    EXPECT_EQ(form.value("source"), "3");
    EXPECT_EQ(form.value("userKey"), "union-1");
    auto stored = UserAccountTool::userAccount();
    ASSERT_TRUE(stored);
    // For this platform the union id is stored in qq_key.
    EXPECT_EQ(stored->qq_key, "union-1");
    EXPECT_EQ(stored->platformType, "wxsession");
}

TEST_F(LoginFlowTest, FailuresLeaveTheAccountAndTheScreen) {
    struct Case {
        const char* what;
        int kitCode;
        std::optional<LoopbackServer::Reply> reply;  // none: the kit stops it
    };
    // Kit failures end before any request is sent; the other cases reach the server, and a reply
    // with the success code but no userid also counts as a failure.
    const Case cases[] = {
        {"cancelled in the kit", share_code::cancelled, std::nullopt},
        {"failed in the kit", 500, std::nullopt},
        {"refused by the server", share_code::success,
         LoopbackServer::Reply::json(loginScreenReplyRefused())},
        {"not JSON", share_code::success, LoopbackServer::Reply::text("<html>oops</html>")},
        {"success without a user id", share_code::success, LoopbackServer::Reply::json(loginScreenReplyOk())},
        {"connection dropped", share_code::success, LoopbackServer::Reply::close()},
    };
    // Someone logged in before: a failed login must not touch that account.
    auto before = std::make_shared<UserModel>();
    before->userid = "old";
    before->qq_key = "old-key";
    before->platformType = "qq";
    UserAccountTool::saveUserAccount(before);
    const QByteArray stored = loginScreenAccountBytes();
    // A saved answer id means a successful login would open the merge question, so an empty alert
    // list also shows that no login went through.
    HomeCacheTool::saveAnswerId("a1");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        auto screen = present();
        // The kit's result code for this case's next login.
        kit->nextCode = c.kitCode;
        if (c.reply) server.setReply(kLoginPath, *c.reply);
        ASSERT_TRUE(driver.tap("QQ"));
        if (c.reply) {
            // In server cases the request must have arrived before pumpAWhile waits for quiet.
            ASSERT_TRUE(pump([&] { return server.requests("/" + kLoginPath).size() == 1; }));
        }
        pumpAWhile();
        if (!c.reply) {
            EXPECT_EQ(server.requestCount(), 0);
        }
        EXPECT_EQ(loginScreenAccountBytes(), stored);
        EXPECT_TRUE(events.isEmpty()) << events.join(",").toStdString();
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
        EXPECT_EQ(root->presentedViewController(), screen);
        // The buttons still work: the user may try again.
        EXPECT_TRUE(driver.findView("微博"));
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginFlowTest, AnonymousWorkAsksBeforeTheBlockAndBroadcastsAtOnce) {
    const struct {
        const char* answer;
        bool merge;
    } cases[] = {{"取消", false}, {"确定", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TestSandbox fresh;
        events.clear();
        server.clearRequests();
        // Saved answer and question ids make a successful login ask whether to merge them.
        HomeCacheTool::saveAnswerId("a1");
        HomeCacheTool::saveQuestionId("q1");
        // The merge replies are set in both cases; after a no they must stay unused.
        server.setReply(kAnswerMergePath, LoopbackServer::Reply::json(loginScreenReplyOk()));
        server.setReply(kQuestionMergePath, LoopbackServer::Reply::json(loginScreenReplyOk()));
        present();
        loginWithQQ(LoopbackServer::Reply::json(loginScreenLoginReplyOk()));

        ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
        auto alert = UIAlertView::visibleAlerts().front();
        EXPECT_TRUE(alert->title().isEmpty());
        EXPECT_EQ(alert->message(), "是否把缓存数据合并到该用户");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
        // Posted while the question is open; the block waits for the answer.
        EXPECT_EQ(events, QStringList{"note1"});
        ASSERT_TRUE(UserAccountTool::userAccount());

        ASSERT_TRUE(driver.tap(c.answer));
        // The answer calls the block right away, whichever button was tapped.
        EXPECT_EQ(events, (QStringList{"note1", "block1"}));
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
        if (c.merge) {
            // Both replies must have landed: a late one would clear the
            // next test's lists.
            ASSERT_TRUE(pump([&] {
                return HomeCacheTool::answerIds().isEmpty() && HomeCacheTool::questionIds().isEmpty();
            }));
        } else {
            pumpAWhile();
            EXPECT_EQ(server.requests("/" + kAnswerMergePath).size(), 0);
            EXPECT_EQ(server.requests("/" + kQuestionMergePath).size(), 0);
            EXPECT_EQ(HomeCacheTool::answerIds(), QStringList{"a1"});
            EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{"q1"});
        }
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginFlowTest, MergeSendsBothListsAndClearsThemOnSuccess) {
    HomeCacheTool::saveAnswerId("a");
    HomeCacheTool::saveAnswerId("b");
    HomeCacheTool::saveQuestionId("q1");
    HomeCacheTool::saveQuestionId("q2");
    // The answer merge carries the saved role names as name; the question merge carries none, yet
    // the anonymity list and the role names are cleared along with the other lists.
    HomeCacheTool::saveQuestionIdForAnonymity("q7");
    HomeCacheTool::saveShareRoleName("鸣人");
    HomeCacheTool::saveShareRoleName("佐助");
    server.setReply(kAnswerMergePath, LoopbackServer::Reply::json(loginScreenReplyOk()));
    server.setReply(kQuestionMergePath, LoopbackServer::Reply::json(loginScreenReplyOk()));
    present();
    loginWithQQ(LoopbackServer::Reply::json(loginScreenLoginReplyOk()));
    ASSERT_TRUE(driver.tap("确定"));
    ASSERT_TRUE(
        pump([&] { return HomeCacheTool::answerIds().isEmpty() && HomeCacheTool::questionIds().isEmpty(); }));

    const auto answers = server.requests("/" + kAnswerMergePath);
    const auto questions = server.requests("/" + kQuestionMergePath);
    ASSERT_EQ(answers.size(), 1);
    ASSERT_EQ(questions.size(), 1);
    // IOS and version are copied from the request itself, so the map comparison pins every other
    // field and shows no extra key was sent; user_key is the kit's openId, and the lists are
    // joined with commas in the order they were saved.
    const QMap<QString, QString> expectedAnswers{{"userid", "u9"},
                                                 {"user_key", "qq-open-1"},
                                                 {"ids", "a,b"},
                                                 {"name", "鸣人,佐助"},
                                                 {"IOS", answers[0].form().value("IOS")},
                                                 {"version", answers[0].form().value("version")},
                                                 {"scoreCount", "0"}};
    EXPECT_EQ(answers[0].form(), expectedAnswers);
    const QMap<QString, QString> form = questions[0].form();
    EXPECT_EQ(form.value("userid"), "u9");
    EXPECT_EQ(form.value("ids"), "q1,q2");
    EXPECT_FALSE(form.contains("user_key"));
    EXPECT_FALSE(form.contains("name"));
    EXPECT_TRUE(HomeCacheTool::questionIdsForAnonymity().isEmpty());
    EXPECT_TRUE(HomeCacheTool::shareRoleNames().isEmpty());
}

TEST_F(LoginFlowTest, FailedMergesKeepTheLists) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        QStringList toasts;
    };
    const QString syncing = "数据同步中，请稍后...";
    // A refused reply gives one failure toast per merge beside the login's syncing toast; a
    // dropped connection gives only the syncing toast.
    const Case cases[] = {
        {"refused",
         LoopbackServer::Reply::json(loginScreenReplyRefused()),
         {syncing, "合并回复数据失败", "合并提问数据失败"}},
        {"connection dropped", LoopbackServer::Reply::close(), {syncing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSandbox fresh;
        server.clearRequests();
        events.clear();
        HomeCacheTool::saveAnswerId("a");
        HomeCacheTool::saveQuestionId("q1");
        HomeCacheTool::saveQuestionIdForAnonymity("q7");
        HomeCacheTool::saveShareRoleName("鸣人");
        server.setReply(kAnswerMergePath, c.reply);
        server.setReply(kQuestionMergePath, c.reply);
        present();
        loginWithQQ(LoopbackServer::Reply::json(loginScreenLoginReplyOk()));
        ASSERT_TRUE(driver.tap("确定"));
        ASSERT_TRUE(pump([&] {
            return server.requests("/" + kAnswerMergePath).size() == 1 &&
                   server.requests("/" + kQuestionMergePath).size() == 1;
        }));
        ASSERT_TRUE(pump([&] { return loginScreenToasts(*window).size() == c.toasts.size(); }));
        pumpAWhile();
        QStringList toasts = loginScreenToasts(*window);
        // Sorted because the two merge replies may land in either order.
        toasts.sort();
        QStringList expected = c.toasts;
        expected.sort();
        EXPECT_EQ(toasts, expected);
        // The failure toasts stay 0.3 s, then fade out (0.4 s); the login's stays 2 s.
        driver.advance(0.25);
        EXPECT_EQ(loginScreenToasts(*window).size(), c.toasts.size());
        // 0.25 + 0.5 = 0.75 s is past 0.3 + 0.4 = 0.7 s, so only the syncing toast is left; 2 s
        // more, 2.75 s in all, is past its 2 s.
        driver.advance(0.5);
        EXPECT_EQ(loginScreenToasts(*window), QStringList{syncing});
        driver.advance(2);
        EXPECT_TRUE(loginScreenToasts(*window).isEmpty());
        // Nothing is cleared when a merge fails, not even the anonymity list or the role names.
        EXPECT_EQ(HomeCacheTool::answerIds(), QStringList{"a"});
        EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{"q1"});
        EXPECT_EQ(HomeCacheTool::questionIdsForAnonymity(), QStringList{"q7"});
        EXPECT_EQ(HomeCacheTool::shareRoleNames(), QStringList{"鸣人"});
        root->dismiss(false);
        driver.settle();
    }
}

TEST_F(LoginFlowTest, AnonymousEntryCallsTheBlockWithZeroThenBroadcastsAndStoresNothing) {
    auto before = std::make_shared<UserModel>();
    before->userid = "old";
    UserAccountTool::saveUserAccount(before);
    const QByteArray stored = loginScreenAccountBytes();
    auto screen = ThreerdLoginViewController::create();
    screen->setShowAnonymous(true);
    screen->setLoginSuccessBlock(
        [this](const auto&, LoginOutcome type) { events << QString("block%1").arg(quint64(type)); });
    root->present(screen, false);
    driver.settle();
    ASSERT_TRUE(driver.tap("匿名回复"));
    // The anonymous entry calls the block with 0 before posting change 0, sends no request and
    // leaves the stored account as it was.
    EXPECT_EQ(events, (QStringList{"block0", "note0"}));
    EXPECT_EQ(loginScreenAccountBytes(), stored);
    EXPECT_EQ(server.requestCount(), 0);

    // Without a block only the broadcast goes.
    events.clear();
    screen->setLoginSuccessBlock(nullptr);
    ASSERT_TRUE(driver.tap("匿名回复"));
    EXPECT_EQ(events, QStringList{"note0"});
}

TEST_F(LoginFlowTest, BackDismissesThenCallsTheBackBlock) {
    auto screen = present();
    int backs = 0;
    bool dismissingFirst = false;
    screen->setBackBlock([&] {
        ++backs;
        // True when, at the moment the block runs, the screen is being dismissed or is already
        // gone.
        dismissingFirst = screen->isBeingDismissed() || !root->presentedViewController();
    });
    screen->backAction();
    driver.advance(1);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(dismissingFirst);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // Backing out calls neither the success block nor the broadcast.
    EXPECT_TRUE(events.isEmpty());
}

// Offered from a screen deep in a stack, the login lies over it; back
// takes it away and leaves the stack as it was: the user is where they
// started, not a screen further back.
TEST_F(LoginFlowTest, BackFromALoginOfferedDeepInAStackLeavesTheStack) {
    auto first = BaseViewController::create();
    auto between = BaseViewController::create();
    auto screen = BaseViewController::create();
    auto nav = BaseNavigationController::create(first);
    nav->pushViewController(between, false);
    nav->pushViewController(screen, false);
    window->setRootViewController(nav);
    driver.settle();
    int backs = 0;
    // Called from the top screen of the stack; the login is then presented by the navigation
    // controller, as the lookup below expects.
    screen->loginWithTipText(QStringLiteral("登录后可直接回复"), true, {}, {}, [&backs] { ++backs; });
    driver.advance(1);
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    ASSERT_TRUE(login);
    login->backAction();
    driver.advance(1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(nav->viewControllers(),
              (std::vector<std::shared_ptr<UIViewController>>{first, between, screen}));
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(LoginFlowTest, AScreenGoneBeforeTheReplyIsNotTouched) {
    HomeCacheTool::saveAnswerId("a1");
    std::weak_ptr<ThreerdLoginViewController> weak;
    {
        auto screen = present();
        weak = screen;
        server.setReply(kLoginPath, LoopbackServer::Reply::json(loginScreenLoginReplyOk()));
        ASSERT_TRUE(driver.tap("QQ"));
        VirtualTime::runUntilIdle();  // the kit answers; the request is on its way
        root->dismiss(false);
        driver.settle();
    }
    kit->logins.clear();  // the fake keeps the presenter it was given
    // With the kit's reference dropped and the screen dismissed, nothing holds the screen any
    // more.
    ASSERT_TRUE(weak.expired());
    ASSERT_TRUE(pump([&] { return server.requests("/" + kLoginPath).size() == 1; }));
    pumpAWhile();
    // The server accepted the login, yet with its screen gone nothing was stored, no block or
    // broadcast ran, and no merge question opened despite the saved answer id.
    EXPECT_EQ(UserAccountTool::userAccount(), nullptr);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
}

TEST_F(LoginFlowTest, AScreenGoneBeforeTheKitAnswersIsNotTouched) {
    std::weak_ptr<ThreerdLoginViewController> weak;
    {
        auto screen = present();
        weak = screen;
        screen->loginWithPlatformType("qq");  // the kit answers on the next turn
        // Drops the fake kit's reference to the screen as presenter, so the screen can be
        // released.
        kit->logins.clear();
        root->dismiss(false);
    }
    ASSERT_TRUE(weak.expired());
    VirtualTime::runUntilIdle();
    pumpAWhile();
    // The kit's answer found no screen, so no login request was sent.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(LoginFlowTest, ButtonsOtherThanThePlatformsDoNothing) {
    auto screen = present();
    auto other = UIButton::create();
    // A button whose title matches no platform starts no kit login.
    other->setTitle("微信", UIControlState::normal);
    screen->shareButtonClick(*other);
    EXPECT_TRUE(kit->logins.isEmpty());
}

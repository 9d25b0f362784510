// The user card and the user options card: what they show for a person and
// for an anonymous one, the card's follow request, and an owner's flow.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/SysResponse.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "shell/UserCardFlow.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/MoreOptionCard.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/OtherUserSpaceScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "social/views/MoreOptionView.h"
#include "social/views/OtherUserInfoView.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <functional>

namespace {

// The follow endpoint: each follow case sets its reply on this path, and requests are counted by
// it.
const QString kUserCardFollowPath = QStringLiteral("unituser/attentionUser.htm");

// Another user's space as the card's owner opens it by name.
class CardSpaceDouble : public BaseViewController, public OtherUserSpaceScreen {
public:
    // The constructor is private, so every instance comes from here already owned by a shared_ptr.
    static std::shared_ptr<CardSpaceDouble> create() {
        return std::shared_ptr<CardSpaceDouble>(new CardSpaceDouble());
    }
    // Keeps the id the card's flow hands over, so the space test can check that it is "u2".
    void setOtherUserId(const QString& userId) override { id = userId; }
    QString id;

private:
    CardSpaceDouble() = default;
};

// Person u2 with counts 12 and 345. An empty relation tests the card without its relation line.
// The attention flag is the starting follow state, and it decides whether the follow request sends
// state "true" or "false".
std::shared_ptr<GetAttentionResult> cardPerson(const QString& relation, bool attention = false) {
    auto person = std::make_shared<GetAttentionResult>();
    person->id = "u2";
    person->user_name = "夏日橘子";
    person->icon_url = "http://img.test/u2.png";
    person->relation = relation;
    person->participate = qint64(12);
    person->praise_num = qint64(345);
    person->attention = attention;
    return person;
}

// The same person as a lookup that succeeded.
std::shared_ptr<GetAttentionResult> answeredCardPerson(const QString& relation) {
    // Attaches a response with code "000000", the code the follow replies also use for success.
    // The flow tests pass this form to showResult; cardPerson alone has no response attached.
    auto person = cardPerson(relation);
    auto answered = std::make_shared<SysResponse>();
    answered->code = QStringLiteral("000000");
    person->setSysResp(answered);
    return person;
}

class UserCardsTest : public ::testing::Test {
protected:
    // Resets screen and app, registers types, points the API at the loopback server and signs in
    // as u7, all before any window or card exists. After that it builds window, navigation
    // controller and a grey host.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        BaseViewController::registerTypes();
        registerSocialTypes();
        // Anything created by the name "OtherUserInfoViewController" is now a CardSpaceDouble, so
        // an avatar tap that opens a user's space lands on the double.
        registerType<CardSpaceDouble, BaseViewController>("OtherUserInfoViewController",
                                                          "BaseViewController");
        // Every request in these tests goes to the loopback server, which can refuse it or cut it
        // per path.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        HomeCacheTool::SaveOpenAuthenticState(true);
        // u7 is the signed-in user that every follow form must carry as useriid.
        signIn();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::grayColor());
        nav = UINavigationController::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        host = BaseViewController::create();
        nav->setViewControllers({host}, false);
        host->view()->setBackgroundColor(UIColor::grayColor());
        driver.settle();
    }
    void TearDown() override {
        // The root is detached before the account is cleared, so no card or flow outlives the
        // signed-in user. Two virtual seconds then let pending animations and delayed steps finish
        // inside this test.
        window->setRootViewController(nullptr);
        UserAccountTool::clearAccount();
        driver.advance(2);
        Settings::reset();
    }
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }
    // Adds a fresh card to the window, centred at (187.5, 300). If the factory returns none, it
    // records a failure and returns nullptr, which is why callers ASSERT_TRUE the result.
    std::shared_ptr<OtherUserInfoView> shownCard() {
        auto card = OtherUserInfoView::otherUserInfoView();
        EXPECT_TRUE(card);
        if (!card) return nullptr;
        card->setCenter(CGPoint(187.5, 300));
        window->addSubview(card);
        return card;
    }
    // The owner's step: the card at its fitting height.
    static void fit(UIView& card) {
        CGRect frame = card.frame();
        frame.size.height = card.fittingSizeAtWidth(frame.width()).height;
        card.setFrame(frame);
        card.layoutIfNeeded();
    }
    // Spins events and virtual time until the server has seen at least one request, has answered
    // all of them, and none is left in flight. The requestCount() > 0 term stops it returning
    // before the request has even gone out. The last runUntilIdle runs whatever the final reply
    // queued.
    void settleNetwork() {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.requestCount() > 0 && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
    }
    // Toasts are checked by their text among all visible texts, not by view type.
    QStringList toasts() const { return driver.visibleTexts(); }

    // Members are built in declaration order and destroyed in reverse, so the driver and the
    // server go before the virtual clock and the sandbox.
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<BaseViewController> host;
};

}  // namespace

TEST_F(UserCardsTest, TheCardShowsRelationCountsAndGetsItsRelationLineBack) {
    auto card = shownCard();
    ASSERT_TRUE(card);
    // The third case comes after the empty one, so it checks that the relation line and the full
    // height come back after being hidden.
    const struct {
        const char* label;
        QString relation;
        bool line;
    } cases[] = {{"with", "挚友", true}, {"without", QString(), false}, {"with again", "师徒", true}};
    // Holds the first fitted height with a relation line. Later cases with a line must match it,
    // and the case without one must be shorter.
    CGFloat withHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto person = cardPerson(c.relation);
        card->setAttentionResult(person);
        card->setAnonymous(false);
        fit(*card);
        UIButton& relation = *card->relationButton();
        EXPECT_EQ(!relation.isHidden(), c.line);
        if (c.line) {
            const auto title = relation.attributedTitleForState(UIControlState::normal);
            ASSERT_TRUE(title.has_value());
            // The title is the name, a space, U+FFFC (the text attachment's placeholder), a space,
            // then the relation.
            EXPECT_EQ(title->string(),
                      QStringLiteral("夏日橘子 ") + QChar(0xFFFC) + QStringLiteral(" ") + c.relation);
            // Checks the first and last characters, so both the name and the relation carry the
            // mention colour at 15 pt.
            for (qsizetype at : {qsizetype(0), title->length() - 1}) {
                EXPECT_EQ(title->attributesAtIndex(at).foregroundColor, palette::mention());
                EXPECT_EQ(title->attributesAtIndex(at).font->pointSize(), 15);
            }
            // Index 5 is the attachment: the four-character name fills 0–3 and the space is at 4.
            EXPECT_TRUE(title->attributesAtIndex(5).attachment.has_value());
            EXPECT_GT(relation.frame().height(), 20);
            if (withHeight == 0) withHeight = card->frame().height();
            EXPECT_EQ(card->frame().height(), withHeight);
            saveTestImage(driver.screenshot(), "user_card.png");
        } else {
            // A hidden line collapses to zero height, which is what makes the card shorter than
            // withHeight.
            EXPECT_EQ(relation.frame().height(), 0);
            EXPECT_LT(card->frame().height(), withHeight);
        }
        // Counts show as plain decimals, 12 and 345 for cardPerson.
        EXPECT_EQ(card->attendNumberLabel()->text(), QStringLiteral("12"));
        EXPECT_EQ(card->praiseNumberLabel()->text(), QStringLiteral("345"));
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("关注")));
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("私信")));
    }
    // Missing counts read 0.
    auto blank = std::make_shared<GetAttentionResult>();
    blank->user_name = "无数";
    card->setAttentionResult(blank);
    EXPECT_EQ(card->attendNumberLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(card->praiseNumberLabel()->text(), QStringLiteral("0"));
}

TEST_F(UserCardsTest, TheCardLooksAsStyled) {
    auto card = shownCard();
    ASSERT_TRUE(card);
    card->setAttentionResult(cardPerson("挚友"));
    fit(*card);
    driver.settle();
    const QImage shot = driver.screenshot();
    // Points become window coordinates, then pixels at this ratio. At ratio 2, the view point (10,
    // 5) at the window origin reads pixel (20, 10).
    const qreal s = shot.devicePixelRatio();
    auto colourAt = [&](UIView& view, CGFloat x, CGFloat y) {
        const CGPoint p = view.convertPointToView(CGPoint(x, y), nullptr);
        return shot.pixelColor(int(p.x * s), int(p.y * s));
    };
    // Counts the pixels inside the view's window rect that pass the test. The colour thresholds
    // are loose, so antialiased glyph edges still count.
    auto countPixels = [&](UIView& view, auto test) {
        const CGRect r = view.convertRectToView(view.bounds(), nullptr);
        int n = 0;
        for (int y = int(r.minY() * s); y < int(r.maxY() * s); ++y)
            for (int x = int(r.minX() * s); x < int(r.maxX() * s); ++x)
                n += test(shot.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // Green participation, red praise, the blue relation text.
    EXPECT_GT(
        countPixels(*card->attendNumberLabel(), [](QColor c) { return c.green() > 150 && c.red() < 150; }),
        50);
    EXPECT_GT(
        countPixels(*card->praiseNumberLabel(), [](QColor c) { return c.red() > 200 && c.green() < 130; }),
        50);
    EXPECT_GT(countPixels(*card->relationButton(), [](QColor c) { return c.blue() > 200 && c.red() < 170; }),
              20);
    // The pills' grey border at their left middle, the rounded card corner.
    EXPECT_EQ(card->attentionButton()->layer()->cornerRadius(),
              card->attentionButton()->frame().height() / 2);
    // The rounded corner lets the window show through.
    EXPECT_EQ(colourAt(*card, 1, 1), colourAt(*card, -3, 1));
    EXPECT_NE(colourAt(*card, -3, 1), QColor(Qt::white));
    // Half-way along the top edge, away from the corners, the card itself is white.
    EXPECT_EQ(colourAt(*card, card->bounds().width() / 2, 5), QColor(Qt::white));
    EXPECT_EQ(card->chatButton()->titleColorForState(UIControlState::normal), palette::chatBlue());
    EXPECT_EQ(card->userNameLabel()->font().pointSize(), 18);
}

TEST_F(UserCardsTest, FollowRequestsFlipTheStateOrLeaveIt) {
    // followed is the starting attention. state is the form value sent, always the opposite. toast
    // is the one expected text, empty for none. button, colour and after are the title, title
    // colour and attention afterwards.
    struct Case {
        const char* label;
        bool followed;
        LoopbackServer::Reply reply;
        QString state, toast, button;
        UIColor colour;
        bool after;
    };
    // "000000" is success; "100001" is a refusal.
    const LoopbackServer::Reply ok = LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})");
    const LoopbackServer::Reply refused = LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})");
    // Only an ok reply flips title, colour and attention. A refusal shows its failure toast and
    // leaves them. A cut connection shows no toast and also leaves them.
    const Case cases[] = {
        {"follow", false, ok, "true", "关注成功", "已关注", palette::followedTitle(), true},
        {"unfollow", true, ok, "false", "取消关注成功", "关注", palette::accent(), false},
        {"follow refused", false, refused, "true", "关注失败", "关注", palette::accent(), false},
        {"unfollow refused", true, refused, "false", "取消关注失败", "已关注", palette::followedTitle(),
         true},
        {"follow cut", false, LoopbackServer::Reply::close(), "true", QString(), "关注", palette::accent(),
         false},
        {"unfollow cut", true, LoopbackServer::Reply::close(), "false", QString(), "已关注",
         palette::followedTitle(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared per case, so the single request asserted below is this case's.
        server.clearRequests();
        server.setReply(kUserCardFollowPath, c.reply);
        // A fresh card per case, removed at the end, so no loading state carries over.
        auto card = shownCard();
        ASSERT_TRUE(card);
        auto person = cardPerson("挚友", c.followed);
        card->setAttentionResult(person);
        // Sends the request and sets the "加载中..." title while the request is out.
        card->attentionTheUserWithId(QStringLiteral("u2"));
        EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), "加载中...");
        // A second tap while the first is out sends nothing.
        driver.tapView(*card->attentionButton());
        settleNetwork();
        driver.settle();
        const auto requests = server.requests(kUserCardFollowPath);
        // Exactly one request, so the tap while loading sent nothing.
        ASSERT_EQ(requests.size(), 1);
        // userid is the person being followed; useriid is the signed-in u7.
        EXPECT_EQ(requests[0].form().value("userid"), "u2");
        EXPECT_EQ(requests[0].form().value("useriid"), "u7");
        EXPECT_EQ(requests[0].form().value("state"), c.state);
        // Each of the four toasts may show only in its own case. An empty expected toast means
        // none of them shows.
        for (const QString t : {"关注成功", "取消关注成功", "关注失败", "取消关注失败"})
            EXPECT_EQ(toasts().contains(t), t == c.toast) << t.toStdString();
        EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), c.button);
        EXPECT_EQ(card->attentionButton()->titleColorForState(UIControlState::normal), c.colour);
        EXPECT_EQ(person->attention, c.after);
        // The button takes taps again after every outcome, including a cut connection.
        EXPECT_TRUE(card->attentionButton()->isUserInteractionEnabled());
        card->removeFromSuperview();
        // Time runs on so this case's toast and animations end before the next case reads the
        // visible texts.
        driver.advance(2);
    }
}

TEST_F(UserCardsTest, AnAnonymousCardShowsOnlyItsTextAndTakesNoTap) {
    auto card = shownCard();
    ASSERT_TRUE(card);
    // All three blocks bump the same counter, so any one of them firing is caught.
    int taps = 0;
    card->headerBlock = [&] { ++taps; };
    card->chatBlock = [&] { ++taps; };
    card->attentionBlock = [&](bool) { ++taps; };
    card->setAttentionResult(cardPerson("挚友"));
    fit(*card);
    // Full height with a person, used first for the anonymous comparison and then for the return.
    const CGFloat full = card->frame().height();
    card->setAnonymous(true);
    fit(*card);
    driver.settle();
    saveTestImage(driver.screenshot(), "user_card_anonymous.png");
    QStringList shown;
    // Empty strings are dropped, so only the anonymous text must remain.
    for (const QString& t : driver.visibleTexts())
        if (!t.isEmpty()) shown << t;
    EXPECT_EQ(shown, QStringList{QStringLiteral("该用户匿名")});
    EXPECT_LT(card->frame().height(), full / 2);
    // The handlers are called directly as well as tapped, so the card must ignore them while
    // anonymous, not just hide the buttons.
    card->headerClick();
    card->attentionClick(*card->attentionButton());
    card->chatClick(*card->chatButton());
    driver.tapView(*card);
    EXPECT_EQ(taps, 0);

    // Back to a person: everything shows again.
    card->setAttentionResult(cardPerson("挚友"));
    card->setAnonymous(false);
    fit(*card);
    driver.settle();
    EXPECT_EQ(card->frame().height(), full);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("私信")));
    // An avatar tap fires headerBlock alone, so the count goes to exactly 1.
    driver.tapView(*card->userHeaderImageView());
    EXPECT_EQ(taps, 1);
}

TEST_F(UserCardsTest, AnOwnerLogsInBeforeFollowingAndOpensTheSpaceAfterHiding) {
    // A successful reply, so the follow sent after login flips attention.
    server.setReply(kUserCardFollowPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"));
    // The flow hangs off the host. Its id provider returns "u2", the id the opened space must
    // receive.
    auto flow = UserCardFlow::create(host, [] { return QStringLiteral("u2"); });
    auto person = answeredCardPerson("挚友");
    flow->showResult(person);
    flow->present();
    driver.advance(0.5);
    auto card = std::dynamic_pointer_cast<OtherUserInfoView>(flow->card());
    ASSERT_TRUE(card);
    // Over 200 points tall shows the card was fitted with its full content.
    EXPECT_GT(card->frame().height(), 200);

    // Signed out, a follow tap must ask for login first.
    UserAccountTool::clearAccount();
    // Outcome 0 sends no follow. Outcome 1, with the user signed in just before, sends exactly
    // one.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        server.clearRequests();
        driver.tapView(*card->attentionButton());
        driver.advance(1);
        auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
        ASSERT_TRUE(login);
        EXPECT_EQ(login->tipsText(), QStringLiteral("登录可关注该用户"));
        EXPECT_FALSE(login->showAnonymous());
        // Signing in before the success block runs gives the follow its useriid.
        if (kind == 1) signIn();
        login->loginSuccessBlock()(login, LoginOutcome(kind));
        driver.advance(1);
        // Waited only for outcome 1: settleNetwork needs at least one request and would time out
        // when none is sent.
        if (kind == 1) settleNetwork();
        EXPECT_EQ(server.requests(kUserCardFollowPath).size(), kind == 1 ? 1 : 0);
    }
    // Set by the successful follow after the second login.
    EXPECT_TRUE(person->attention);

    // The avatar: the card goes, and 0.1 s later the space comes.
    driver.tapView(*card->userHeaderImageView());
    driver.settle();
    EXPECT_EQ(nav->topViewController(), host);
    // 0.11 s passes the delay; the further second lets the push end before the top controller is
    // read.
    driver.advance(0.11);
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<CardSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->id, QStringLiteral("u2"));
}

// A lookup answered after the user went on from the screen that asked shows
// no card over what the user looks at now; on that screen it does.
TEST_F(UserCardsTest, ACardShowsOnlyWhileTheScreenThatAskedIsTheOneLookedAt) {
    const struct {
        const char* what;
        // Each goOn moves the user away from the asker, or not, before the lookup answers. Only
        // "still on it" should show a card.
        std::function<void(UITabBarController&, UINavigationController&, UIViewController& asker)> goOn;
        bool shown;
    } cases[] = {
        {"still on it", [](UITabBarController&, UINavigationController&, UIViewController&) {}, true},
        {"a screen pushed over it",
         [](UITabBarController&, UINavigationController& stack, UIViewController&) {
             stack.pushViewController(UIViewController::create(), true);
         },
         false},
        {"a screen presented over it, the asker behind",
         [](UITabBarController&, UINavigationController&, UIViewController& asker) {
             auto over = UIViewController::create();
             over->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
             asker.present(over, true);
         },
         false},
        {"a screen presented full screen",
         [](UITabBarController&, UINavigationController&, UIViewController& asker) {
             asker.present(UIViewController::create(), true);
         },
         false},
        {"another tab",
         [](UITabBarController& tabs, UINavigationController&, UIViewController&) {
             tabs.setSelectedIndex(1);
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Fresh asker, stack and tabs per case. The second tab is a plain controller, so selecting
        // index 1 leaves the asker's tab.
        auto asker = BaseViewController::create();
        auto stack = UINavigationController::create(asker);
        auto tabs = UITabBarController::create();
        tabs->setViewControllers({stack, UIViewController::create()});
        window->setRootViewController(tabs);
        driver.settle();
        // The flow is made for the asker before the user moves on, so it belongs to the screen
        // that asked.
        auto flow = UserCardFlow::create(asker, [] { return QStringLiteral("u2"); });
        each.goOn(*tabs, *stack, *asker);
        // Lets push, present and tab changes finish before the answer arrives.
        driver.advance(1);

        auto person = answeredCardPerson("挚友");
        flow->showResult(person);
        flow->present();
        driver.settle();
        // Shown means an alert exists and sits in a window. An alert that was made but never
        // attached counts as not shown.
        const bool shown = flow->alertView() && flow->alertView()->window();
        EXPECT_EQ(shown, each.shown);
        if (shown) {
            EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("夏日橘子")));
        }
        // Hidden and detached before the next case, so no alert or presented screen carries over.
        if (flow->alertView()) flow->alertView()->hide();
        window->setRootViewController(nullptr);
        driver.advance(1);
    }
}

// ---- The options card.

TEST_F(UserCardsTest, TheOptionsCardFollowLookAnonymousAndReset) {
    auto card = MoreOptionView::moreOptionView();
    ASSERT_TRUE(card);
    // Hidden first, so the check that "举报" is absent tests the hidden button.
    card->reportButton()->setHidden(true);
    card->setCenter(CGPoint(187.5, 300));
    window->addSubview(card);
    int follows = 0;
    // Starts true, so the later EXPECT_FALSE proves the block received false.
    bool selectedArg = true;
    card->attentionBlock = [&](bool selected) {
        ++follows;
        selectedArg = selected;
    };
    // The owner's fill of a person.
    auto fill = [&](bool following) {
        card->centerLabel()->setText(QStringLiteral("夏日橘子"));
        card->headerButton()->setBackgroundImage(UIImage::imageNamed(QStringLiteral("headicon_3")),
                                                 UIControlState::normal);
        card->setAnonymous(false);
        card->partakeLabel()->setAttributedText(
            MoreOptionCard::countLine(QStringLiteral("参与"), QStringLiteral("12"), palette::partakeGreen()));
        card->praiseLabel()->setAttributedText(
            MoreOptionCard::countLine(QStringLiteral("被赞"), QStringLiteral("345"), palette::accent()));
        card->setAttentionState(following);
    };
    const struct {
        bool following;
        QString title;
        UIColor background;
        const char* file;
    } looks[] = {{true, "取消关注", palette::outline(), "options_card_following.png"},
                 {false, "关注", palette::accent(), "options_card.png"}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.file);
        fill(l.following);
        driver.settle();
        const QImage shot = driver.screenshot();
        saveTestImage(shot, l.file);
        EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), l.title);
        // The point (3, 3) lies inside the button near its top-left. It is converted to window
        // points and scaled to pixels, so it reads the fill colour.
        const CGPoint p = card->attentionButton()->convertPointToView(CGPoint(3, 3), nullptr);
        EXPECT_EQ(shot.pixelColor(int(p.x * shot.devicePixelRatio()), int(p.y * shot.devicePixelRatio())),
                  l.background.toQColor());
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("夏日橘子")));
        EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("举报")));
    }
    // The participation line: "参与" grey at 14, "12" green at 16.
    const auto line = card->partakeLabel()->attributedText();
    ASSERT_TRUE(line.has_value());
    // "参与" fills indices 0–1 and "12" fills 2–3. Index 1 is the grey label part; indices 2 and 3
    // are the green number.
    EXPECT_EQ(line->string(), QStringLiteral("参与12"));
    EXPECT_EQ(line->attributesAtIndex(1).foregroundColor, palette::secondaryText());
    EXPECT_EQ(line->attributesAtIndex(1).font->pointSize(), 14);
    EXPECT_EQ(line->attributesAtIndex(2).foregroundColor, palette::partakeGreen());
    EXPECT_EQ(line->attributesAtIndex(3).font->pointSize(), 16);
    // The last look left the card not following, so the single tap passes false.
    driver.tapView(*card->attentionButton());
    EXPECT_EQ(follows, 1);
    EXPECT_FALSE(selectedArg);
    // After an empty result, attentionResult() reads as false.
    card->setAttentionResult(std::make_shared<GetAttentionResult>());
    EXPECT_FALSE(card->attentionResult());

    // Anonymous hides the lines and the follow button, keeps name and avatar.
    card->setAnonymous(true);
    EXPECT_TRUE(card->partakeLabel()->isHidden());
    EXPECT_TRUE(card->praiseLabel()->isHidden());
    EXPECT_TRUE(card->attentionButton()->isHidden());
    EXPECT_FALSE(card->centerLabel()->isHidden());
    EXPECT_FALSE(card->headerButton()->isHidden());
    card->setAnonymous(false);
    EXPECT_FALSE(card->attentionButton()->isHidden());

    // Cleared for the next user: a lookup that never answers leaves no
    // follow button acting on the previous user.
    card->resetForNextUser();
    driver.settle();
    EXPECT_TRUE(card->centerLabel()->text().isEmpty());
    EXPECT_TRUE(card->attentionButton()->isHidden());
    EXPECT_TRUE(card->headerButton()->backgroundImageForState(UIControlState::normal).isNull());
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("关注")));
    driver.tapView(*card);
    EXPECT_EQ(follows, 1);
}

TEST_F(UserCardsTest, TheFollowTitleSetterChangesOnlyTheNormalTitle) {
    auto card = shownCard();
    ASSERT_TRUE(card);
    auto person = cardPerson("挚友");
    person->attention = true;
    card->setAttentionResult(person);
    // Only the normal-state title changes. The attention flag, the person and the title colour
    // keep the followed state.
    card->setAttentionStateTitle(QStringLiteral("互相关注"));
    EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("互相关注"));
    // The follow state and its colour stay as they were.
    EXPECT_TRUE(card->attentionState());
    EXPECT_TRUE(person->attention);
    EXPECT_EQ(card->attentionButton()->titleColorForState(UIControlState::normal), palette::followedTitle());
    // The next state change writes its own title again.
    card->setAttentionState(false);
    EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("关注"));
}

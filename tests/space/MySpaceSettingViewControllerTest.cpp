/*
 * Drives the space settings screen against a loopback server and checks its two switches, for
 * showing recent answers and recent questions, along with its state button and the login path for
 * signed-out users. The fixture registers the space types and maps the other-user-info screen name
 * to SpaceDoubleForSettings, so the preview tap can be checked by type. It also primes the info
 * and update endpoints with accepted replies. Each test signs in or stays signed out, then opens
 * the screen through the type registry and waits for its first info request. It then taps switches
 * and settles the network before checking the sent form, the stored flags, the switch state and
 * any toast.
 */
#include "api/records/UserModel.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/MySpaceSettingViewController.h"
#include "space/SpaceRegistration.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/HCCommonCell.h"
#include "widgets/HCCommonItem.h"
#include "widgets/TipLabel.h"

namespace {

// The settings screen loads its flags from here, and the request's otherUserId carries the
// signed-in user's id (u7 in these tests).
const QString kSpaceInfoPath = QStringLiteral("v154/unituser/getOtherUserInfo.htm");
// Every flip posts both flags together, as showAnswer and showQuestion with values 1 or 0, plus
// userKey from the stored account.
const QString kSpaceUpdatePath = QStringLiteral("v154/unituser/update.htm");

// The code defaults to the one these tests treat as acceptance. Passing any other code makes the
// reply a refusal that still carries flags, so a test can check that refused flags are ignored.
LoopbackServer::Reply spaceInfoReply(bool answers, bool questions,
                                     const QString& code = QStringLiteral("000000")) {
    return LoopbackServer::Reply::json(
        QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}},
                                  {"userInfo", QJsonObject{{"user_name", "我"},
                                                           {"isShowAnswer", answers},
                                                           {"isShowQuestion", questions}}}})
            .toJson(QJsonDocument::Compact));
}
// The reply has a status and no userInfo, so only its code decides whether an update is accepted.
LoopbackServer::Reply spaceCode(const QString& code) {
    return LoopbackServer::Reply::json(
        QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}}).toJson());
}

// Open() never creates this class directly. The preview button pushes it under the other-user-info
// name, and it only keeps the id it is given, which the preview test reads back.
class SpaceDoubleForSettings : public BaseViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<SpaceDoubleForSettings> create() {
        return std::shared_ptr<SpaceDoubleForSettings>(new SpaceDoubleForSettings());
    }
    QString otherUserId() const override { return id_; }
    void setOtherUserId(const QString& userId) override { id_ = userId; }

private:
    // The private constructor forces creation through create(), so every instance lives in a
    // shared_ptr.
    SpaceDoubleForSettings() = default;
    QString id_;
};

class MySpaceSettingTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        // With this mapping the preview tap lands on SpaceDoubleForSettings and can be checked
        // with dynamic_pointer_cast.
        registerType<SpaceDoubleForSettings, BaseViewController>("OtherUserInfoViewController",
                                                                 "BaseViewController");
        // This state makes the screen ask for a login before a signed-out flip; the signed-out
        // test expects the login screen because of it.
        HomeCacheTool::SaveOpenAuthenticState(true);
        // These are the defaults: both flags off on the server and updates accepted. Tests
        // override them before calling open().
        server.setReply(kSpaceInfoPath, spaceInfoReply(false, false));
        server.setReply(kSpaceUpdatePath, spaceCode(QStringLiteral("000000")));
    }
    // The stored account has id u7 and key key7. The update form's userKey is expected to be key7,
    // and the preview should open u7's space.
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->platformType = QStringLiteral("qq");
        me->qq_key = QStringLiteral("key7");
        UserAccountTool::saveUserAccount(me);
    }
    // Requests are cleared before show(), so requests(kSpaceInfoPath).first() is this open's load.
    // The method then waits for that single info request to be answered.
    std::shared_ptr<MySpaceSettingViewController> open() {
        auto screen = std::dynamic_pointer_cast<MySpaceSettingViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("MySpaceSettingViewController")));
        EXPECT_NE(screen, nullptr);
        server.clearRequests();
        show(screen);
        await(kSpaceInfoPath, 1);
        return screen;
    }
    // Time advances 0.3 s even when the wait fails, so the screen can react to the reply. The wait
    // result is returned for callers to ASSERT on.
    bool await(const QString& path, int count) {
        const bool ok = awaitAnswered(path, count);
        driver.advance(0.3);
        return ok;
    }
    // Rows are looked up in section 0 (row 0 is answers, row 1 is questions). The result is null
    // if the row has no visible HCCommonCell, so callers that dereference it assume the row is on
    // screen.
    UISwitch* switchAt(MySpaceSettingViewController& screen, int row) {
        auto cell = std::dynamic_pointer_cast<HCCommonCell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
        return cell ? cell->rightSwitch() : nullptr;
    }
};

}  // namespace

// The server reports answers on and questions off. The screen must adopt these values in its row
// models, its stored flags, its switch and its button title.
TEST_F(MySpaceSettingTest, StartsFromTheDeviceThenTakesTheServersValues) {
    signIn();
    server.setReply(kSpaceInfoPath, spaceInfoReply(true, false));
    auto screen = open();
    // The poll waits until the answer row's model turns on, which happens only after the info
    // reply has been applied.
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return screen->lastAnswerShow()->rightSwitchOn; }));
    driver.advance(0.3);
    EXPECT_EQ(server.requests(kSpaceInfoPath).first().form().value("otherUserId"), QStringLiteral("u7"));
    EXPECT_TRUE(screen->lastAnswerShow()->rightSwitchOn);
    EXPECT_FALSE(screen->lastQuestionShow()->rightSwitchOn);
    // The static flags are the device copy. They follow the accepted reply here, and the loop
    // below checks that a failed reload leaves them alone.
    EXPECT_TRUE(MySpaceSettingViewController::showAnser());
    EXPECT_FALSE(MySpaceSettingViewController::showQuestion());
    EXPECT_TRUE(switchAt(*screen, 0)->isOn());
    EXPECT_EQ(screen->stateBtn()->currentTitle(), QStringLiteral("效果预览"));

    // A refused or cut state request keeps what the device holds.
    for (const auto& reply :
         {spaceInfoReply(false, true, QStringLiteral("100001")), LoopbackServer::Reply::close()}) {
        // The refused reply carries the opposite flags (answers off, questions on). A screen that
        // applied a refused body would therefore fail the checks that follow.
        server.setReply(kSpaceInfoPath, reply);
        auto again = open();
        EXPECT_TRUE(again->lastAnswerShow()->rightSwitchOn);
        EXPECT_FALSE(again->lastQuestionShow()->rightSwitchOn);
        EXPECT_TRUE(MySpaceSettingViewController::showAnser());
    }
}

// Each case turns one row on while the server reported both off, with the other row pre-stored as
// true or false. For example, row 1 with otherStored true must send showQuestion=1 and
// showAnswer=1.
TEST_F(MySpaceSettingTest, FlipsSendTheWholePairAndSettleByTheReply) {
    signIn();
    const struct {
        int row;  // 0 answers, 1 questions
        bool otherStored;
        bool accepted;
    } cases[] = {{0, true, true}, {0, false, false}, {1, true, false}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 other %2 accepted %3")
                         .arg(c.row)
                         .arg(c.otherStored)
                         .arg(c.accepted)
                         .toStdString());
        // The server reports both off, then the other row's value is stored.
        auto screen = open();
        // The other row is stored after open() so the reply's both-off values cannot overwrite it.
        // The update form must then carry this stored value for the row that is not flipped.
        if (c.row == 0)
            MySpaceSettingViewController::setShowQuestion(c.otherStored);
        else
            MySpaceSettingViewController::setShowAnser(c.otherStored);
        server.setReply(kSpaceUpdatePath,
                        spaceCode(c.accepted ? QStringLiteral("000000") : QStringLiteral("100001")));
        driver.advance(2);
        // The tap itself triggers the update request that is awaited next.
        driver.tapView(*switchAt(*screen, c.row));
        ASSERT_TRUE(await(kSpaceUpdatePath, 1));
        // Settled: stored on acceptance, the toast on refusal.
        ASSERT_TRUE(settleNetworkUntil(server, [&] {
            return (c.row == 0 ? MySpaceSettingViewController::showAnser()
                               : MySpaceSettingViewController::showQuestion()) ||
                   !windowToasts().isEmpty();
        }));
        const auto form = server.requests(kSpaceUpdatePath).first().form();
        const QString on = QStringLiteral("1"), off = QStringLiteral("0");
        EXPECT_EQ(form.value(c.row == 0 ? "showAnswer" : "showQuestion"), on);
        // The unflipped row's value comes from the device store, not from the server's both-off
        // reply.
        EXPECT_EQ(form.value(c.row == 0 ? "showQuestion" : "showAnswer"), c.otherStored ? on : off);
        EXPECT_EQ(form.value("userKey"), QStringLiteral("key7"));
        const bool stored = c.row == 0 ? MySpaceSettingViewController::showAnser()
                                       : MySpaceSettingViewController::showQuestion();
        EXPECT_EQ(stored, c.accepted);
        EXPECT_EQ(switchAt(*screen, c.row)->isOn(), c.accepted);
        EXPECT_EQ(windowToasts().contains(QStringLiteral("设置失败")), !c.accepted);
        // The refusal toast must still be showing 0.9 s later.
        if (!c.accepted) {
            driver.advance(0.9);
            EXPECT_TRUE(windowToasts().contains(QStringLiteral("设置失败")));
        }
        // This gives the toast time to go before the next case opens a fresh screen.
        driver.advance(2);
    }
}

// There is no signIn() here, so the button shows the login prompt and every flip presents the
// login screen.
TEST_F(MySpaceSettingTest, SignedOutFlipsAskForALoginFirst) {
    auto screen = open();
    EXPECT_EQ(screen->stateBtn()->currentTitle(), QStringLiteral("登陆后设置"));
    const QImage out = driver.screenshot();
    saveTestImage(out, "my_space_settings_signed_out.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("最近回复对外展示")));
    EXPECT_TRUE(driver.findView(QStringLiteral("最近提问对外展示")));

    // Back, and on anonymously: turned back with the toast, nothing sent.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        driver.tapView(*switchAt(*screen, 0));
        driver.advance(1);
        auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
        ASSERT_NE(login, nullptr);
        if (way == 0)
            login->backAction();
        else
            login->loginSuccessBlock()(login, LoginOutcome::anonymous);
        driver.advance(0.2);
        EXPECT_FALSE(switchAt(*screen, 0)->isOn());
        EXPECT_TRUE(windowToasts().contains(QStringLiteral("设置失败")));
        EXPECT_EQ(screen->stateBtn()->currentTitle(), QStringLiteral("登陆后设置"));
        driver.advance(2);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
    }
    // Neither way reached the update endpoint.
    EXPECT_TRUE(server.requests(kSpaceUpdatePath).isEmpty());

    // A platform login: the pair goes out and the button turns to the preview.
    driver.tapView(*switchAt(*screen, 1));
    driver.advance(1);
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    ASSERT_NE(login, nullptr);
    // The account is stored before the success block runs, so the screen finds a signed-in user
    // and key when it sends the pair.
    signIn();
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    ASSERT_TRUE(await(kSpaceUpdatePath, 1));
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return MySpaceSettingViewController::showQuestion(); }));
    EXPECT_EQ(server.requests(kSpaceUpdatePath).first().form().value("showQuestion"), QStringLiteral("1"));
    EXPECT_EQ(screen->stateBtn()->currentTitle(), QStringLiteral("效果预览"));
    EXPECT_TRUE(MySpaceSettingViewController::showQuestion());
    EXPECT_TRUE(switchAt(*screen, 1)->isOn());
}

// With both flags on, this test checks the state button's colour and frame, and that tapping it
// pushes SpaceDoubleForSettings with the signed-in id.
TEST_F(MySpaceSettingTest, PreviewOpensTheOwnSpace) {
    signIn();
    server.setReply(kSpaceInfoPath, spaceInfoReply(true, true));
    auto screen = open();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "my_space_settings.png");
    UIButton& button = *screen->stateBtn();
    // The point 5 pt inside the button is converted to window coordinates and then scaled by the
    // device pixel ratio, because the screenshot is in pixels. For example, window point (270,15)
    // at ratio 2 reads pixel (540,30).
    const CGPoint inside = button.convertPointToView(CGPoint(5, 5), nullptr);
    const qreal s = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(int(inside.x * s), int(inside.y * s)), QColor(227, 88, 80));
    // The frame (265,10,100,30) puts the button's right edge at x 365, which is 10 pt inside a
    // 375-pt-wide layout.
    EXPECT_EQ(button.frame(), CGRect(375 - 110, 10, 100, 30));
    driver.tapView(button);
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<SpaceDoubleForSettings>(nav->topViewController());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->otherUserId(), QStringLiteral("u7"));
}

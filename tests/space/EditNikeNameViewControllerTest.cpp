/*
 * Checks the nickname editor as the settings screen opens it. The editor is built from the
 * registry by its contract name, pushed over a placeholder screen, given a name and saved, while a
 * loopback server answers the update request with a sysResp code. Setup signs in user u7 with an
 * old name and makes "000000" the default answer, which the success test treats as accepted; tests
 * that need the editor to stay put answer "100001" instead. Cases cover length limits counted in
 * UTF-16 units, the order of store, post, toast, pop and success block, one request at a time, and
 * the login screen when signed out.
 */
#include "api/records/UserModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/EditNikeNameScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/EditNikeNameViewController.h"
#include "space/SpaceRegistration.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/TipLabel.h"

namespace {

const QString kNickPath = QStringLiteral("unituser/updateUserName.htm");

// The body carries only sysResp, with a code and an empty msg, and no data.
LoopbackServer::Reply nickReply(const QString& code) {
    return LoopbackServer::Reply::json(
        QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}}).toJson());
}

class EditNikeNameTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        HomeCacheTool::SaveOpenAuthenticState(true);
        signIn();
        server.setReply(kNickPath, nickReply(QStringLiteral("000000")));
    }
    void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->user_name = QStringLiteral("旧名字");
        UserAccountTool::saveUserAccount(me);
    }

    // The editor pushed over a first screen, as the settings screen opens it.
    std::shared_ptr<EditNikeNameViewController> open() {
        // Building through the registry also checks that registerSpaceTypes mapped the contract
        // name to this class. EXPECT is used rather than ASSERT because ASSERT needs a void
        // function.
        auto made = TypeRegistry::create<UIViewController>(EditNikeNameScreen::typeName());
        auto editor = std::dynamic_pointer_cast<EditNikeNameViewController>(made);
        EXPECT_NE(editor, nullptr);
        // The placeholder below gives a successful save a screen to pop back to, leaving one
        // controller in the stack.
        nav->setViewControllers({UIViewController::create(), editor}, false);
        driver.advance(1);
        return editor;
    }
    void save(const QString& name) {
        auto editor = std::dynamic_pointer_cast<EditNikeNameViewController>(nav->topViewController());
        ASSERT_NE(editor, nullptr);
        // Sets the text directly, not through the keyboard, then taps save.
        editor->textField()->setText(name);
        driver.tapView(*editor->saveButton());
    }
    bool awaitRequests(int count) { return awaitAnswered(kNickPath, count); }
};

}  // namespace

TEST_F(EditNikeNameTest, LengthsAreCountedInUtf16Units) {
    // Eight copies make 16 UTF-16 units, so the text is refused like sixteen characters even
    // though it shows only eight.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
    const struct {
        const char* name;
        QString text;
        QString toast;  // null: sent
    } cases[] = {
        {"empty", QString(""), QStringLiteral("昵称不能为空")},
        {"fifteen", QString(15, QChar(u'名')), QString()},
        {"sixteen", QString(16, QChar(u'名')), QStringLiteral("昵称应少于15字")},
        {"eight emoji", emoji.repeated(8), QStringLiteral("昵称应少于15字")},
        {"spaces", QStringLiteral("   "), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Requests are cleared first, so requests() holds only this case's request.
        server.setReply(kNickPath, nickReply(QStringLiteral("100001")));  // stays open
        auto editor = open();
        ASSERT_EQ(editor->textField()->text(), QStringLiteral("旧名字"));
        save(c.text);
        driver.advance(0.05);
        // A case either sends the exact text with no toast, or shows its toast and sends nothing.
        // The spaces case is sent untrimmed.
        if (c.toast.isNull()) {
            ASSERT_TRUE(awaitRequests(1));
            EXPECT_EQ(server.requests(kNickPath).first().form().value("username"), c.text);
            EXPECT_TRUE(windowToasts().isEmpty());
        } else {
            EXPECT_EQ(windowToasts(), QStringList{c.toast});
            EXPECT_TRUE(server.requests(kNickPath).isEmpty());
        }
        // Lets the toast pass before the next case checks that there is none.
        driver.advance(2);
    }
}

TEST_F(EditNikeNameTest, SuccessToastsPopsStoresPostsThenRunsTheBlock) {
    auto editor = open();
    QStringList steps;
    editor->setSuccessBlock([&] { steps << QStringLiteral("block"); });
    Lifetime watch;
    // A Mine-tab-like observer: the stored name is already the new one.
    NotificationCenter::defaultCenter().addObserver(
        watch, kChangeUserInfoNotification, [&](const Notification&) {
            steps << QStringLiteral("posted ") + AppDelegate::user()->user_name;
            if (!windowToasts().isEmpty()) steps << QStringLiteral("toast shown");
            if (nav->viewControllers().size() == 1) steps << QStringLiteral("popped");
        });
    // &, =, + and % arrive intact in the parsed form, so the request escapes them in its encoding.
    save(QStringLiteral("a&b=c+d%"));
    ASSERT_TRUE(awaitRequests(1));
    EXPECT_EQ(server.requests(kNickPath).size(), 1);
    const auto form = server.requests(kNickPath).first().form();
    EXPECT_EQ(form.value("username"), QStringLiteral("a&b=c+d%"));
    EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return steps.contains(QStringLiteral("block")); }));
    // By the time of the post, the name is stored, the success toast is up and the editor has
    // popped. The success block runs last.
    EXPECT_EQ(steps, (QStringList{"posted a&b=c+d%", "toast shown", "popped", "block"}));
    EXPECT_EQ(UserAccountTool::userAccount()->user_name, QStringLiteral("a&b=c+d%"));
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("修改成功")));
}

TEST_F(EditNikeNameTest, OneRequestInFlightAndARefusalReenablesSave) {
    auto editor = open();
    LoopbackServer::Reply held = nickReply(QStringLiteral("100001"));
    // The gate holds the reply on the server until release, so the second tap comes while the
    // first request is still open.
    held.gate = QStringLiteral("nick");
    server.setReply(kNickPath, held);
    save(QStringLiteral("新名字"));
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("nick")) == 1; }));
    driver.tapView(*editor->saveButton());  // a second tap while the first waits
    // Save is disabled while a request is open. The extra tap sends nothing, as the count of 1
    // below confirms.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    server.release(QStringLiteral("nick"));
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return editor->saveButton()->isEnabled(); }));
    EXPECT_EQ(server.requests(kNickPath).size(), 1);
    // A refusal leaves the editor on top, the old name stored and no toast.
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(UserAccountTool::userAccount()->user_name, QStringLiteral("旧名字"));
    EXPECT_TRUE(windowToasts().isEmpty());

    // Cut: enabled again too.
    server.setReply(kNickPath, LoopbackServer::Reply::close());
    driver.tapView(*editor->saveButton());
    ASSERT_TRUE(settleNetworkUntil(
        server, [&] { return server.requests(kNickPath).size() == 2 && editor->saveButton()->isEnabled(); }));
}

TEST_F(EditNikeNameTest, RendersAndOffersTheLoginWhenSignedOut) {
    auto editor = open();
    editor->view()->endEditing(true);
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "edit_nickname.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("保存")));
    EXPECT_TRUE(driver.findView(QStringLiteral("旧名字")));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    // The hairline under the field.
    const qreal s = shot.devicePixelRatio();
    // A point 45.1 pt down the editor's view lies on the line under the field. A lightness below
    // 250 shows something darker than white is drawn there.
    const CGPoint line = editor->view()->convertPointToView(CGPoint(100, 45.1), nullptr);
    EXPECT_LT(shot.pixelColor(int(line.x * s), int(line.y * s)).lightness(), 250);

    // An empty account stands for signed out; opening the editor then presents the third-party
    // login screen.
    UserAccountTool::saveUserAccount(std::make_shared<UserModel>());
    auto signedOut = open();
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController()), nullptr);
}

// The one-screen question editor: the categories, the tick box and its
// login, the bar button's look, publishing with its checks and replies, the
// invitation screen afterwards, and its controls all reachable.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/PropertyModel.h"
#include "api/records/UserModel.h"
#include "api/replies/QuestionSaveResult.h"
#include "ask/AskRegistration.h"
#include "ask/QuestionSuccessViewController.h"
#include "ask/earlier/InvitationViewController.h"
#include "ask/earlier/QuestionViewControllerBack.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

const char* const kEditorCategoryPath = "questioncategory/list.htm";
const char* const kEditorSavePath = "v163/question/questionSaveNoFile.htm";
const char* const kEditorSearchPath = "v164/search/index.htm";

QByteArray editorCategories(int count) {
    const char* names[] = {"搞笑", "情感", "脑洞大开", "日常", "八卦"};
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += (i ? "," : "") + QByteArray(R"({"id":"c)") + QByteArray::number(i + 1) + R"(","category":")" +
                names[i] + R"("})";
    return R"({"sysResp":{"code":"000000","msg":""},"data":[)" + rows + "]}";
}

const QByteArray kEditorSaved =
    R"({"sysResp":{"code":"000000","msg":""},"questionid":"q88","virtual_role_id":"r9","count":6,)"
    R"("recommendList":[{"id":"p1","name":"脑洞大王","icon_url":""},{"id":"p2","name":"夏日橘子","icon_url":""}]})";

struct EditorFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<UIViewController> source;
    std::shared_ptr<QuestionViewControllerBack> editor;
    Lifetime observer;
    QStringList posted;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerAskTypes();
        HomeCacheTool::SaveOpenAuthenticState(true);
        UserAccountTool::clearAccount();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kEditorCategoryPath, LoopbackServer::Reply::json(editorCategories(5)));
        server.setReply(kEditorSavePath, LoopbackServer::Reply::json(kEditorSaved));
        server.setReply(kEditorSearchPath,
                        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""},"data":[)"
                                                    R"({"id":"q1","question":"你最喜欢吃什么？"}]})"));
        for (const QString& name :
             {QString(kUpdatequestionDataNotification), QString(kSendQuestionSusccessNotification)})
            NotificationCenter::defaultCenter().addObserver(
                observer, name, [this, name](const Notification&) { posted << name; });
    }
    void TearDown() override {
        if (window) window->setRootViewController(nullptr);
        Settings::reset();
    }
    void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }
    // Made by name (as nothing opens it) and pushed over a source screen,
    // with another screen between them: going back one, to the root and to
    // the source all land on different screens.
    void open() {
        if (window) window->setRootViewController(nullptr);
        source = UIViewController::create();
        nav = BaseNavigationController::create(UIViewController::create());
        nav->pushViewController(source, false);
        nav->pushViewController(UIViewController::create(), false);
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        editor = std::dynamic_pointer_cast<QuestionViewControllerBack>(
            TypeRegistry::create<UIViewController>(QStringLiteral("QuestionViewControllerBack")));
        ASSERT_TRUE(editor);
        editor->setSourceViewController(source);
        nav->pushViewController(editor, false);
        settle();
    }
    void settle() {
        EXPECT_TRUE(waitUntil([&] {
            driver.settle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        processPendingEvents();
        driver.advance(0.05);
    }
    void fill(const QString& role = QStringLiteral("路飞"),
              const QString& question = QStringLiteral("你最想吃什么肉？")) {
        driver.tapView(*editor->titleTextFiled());
        driver.typeText(role);
        driver.tapView(*editor->questionTextView());
        driver.typeText(question);
        editor->view()->endEditing(true);
    }
    UIButton& option(int i) const { return *editor->optionButtons()[size_t(i)]; }
    QList<LoopbackServer::Request> saves() const { return server.requests(kEditorSavePath); }
    bool shows(const QString& text) const { return driver.visibleTexts().contains(text); }
    bool barWhite() const { return editor->sendButton()->currentTitleColor() == UIColor::whiteColor(); }
    // Taps "发布" and waits for the reply to be handled.
    void publish() {
        driver.tapView(*editor->sendButton());
        settle();
    }
};

}  // namespace

TEST_F(EditorFixture, CategoriesShowAtMostThreeAndFailuresHideThem) {
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        int shown;
    } cases[] = {
        {"five", LoopbackServer::Reply::json(editorCategories(5)), 3},
        {"one", LoopbackServer::Reply::json(editorCategories(1)), 1},
        {"refused", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"忙"}})"), 0},
        {"broken", LoopbackServer::Reply::text("<html>busy</html>", 500), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(kEditorCategoryPath, c.reply);
        open();
        EXPECT_TRUE(shows(QStringLiteral("提问")));
        EXPECT_EQ(editor->sendButton()->currentTitle(), QStringLiteral("发布"));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(!option(i).isHidden(), i < c.shown) << i;
        if (c.shown) {
            EXPECT_EQ(option(0).currentTitle(), QStringLiteral("搞笑"));
            auto record = std::static_pointer_cast<PropertyModel>(UIViewExtension::object(option(0)));
            ASSERT_TRUE(record);
            EXPECT_EQ(record->id, QStringLiteral("c1"));
        }
    }
    EXPECT_EQ(server.requests(kEditorCategoryPath).size(), 4);  // once per screen
}

// A then B leaves B; B again leaves B; the bar title is white only with both
// texts within their limits and a category.
TEST_F(EditorFixture, OneCategoryIsChosenAndTheBarFollows) {
    open();
    fill();
    EXPECT_TRUE(editor->textReached());
    EXPECT_FALSE(barWhite());
    driver.tapView(option(0));
    EXPECT_TRUE(barWhite());
    driver.tapView(option(1));
    driver.tapView(option(1));
    EXPECT_FALSE(option(0).isSelected());
    EXPECT_TRUE(option(1).isSelected());
    EXPECT_EQ(editor->selectedButton(), &option(1));
    EXPECT_EQ(option(1).currentTitleColor(), palette::accent());
    EXPECT_EQ(option(0).currentTitleColor(), UIColor::lightGrayColor());
    // Too short a question: light grey again, at full opacity.
    driver.tapView(*editor->questionTextView());
    driver.pressDelete(4);
    EXPECT_FALSE(barWhite());
    EXPECT_DOUBLE_EQ(editor->sendButton()->alpha(), 1.0);
}

// Step 1's checks in order, then the category; nothing is sent on a failure.
TEST_F(EditorFixture, ChecksComeFirstThenTheCategory) {
    const struct {
        const char* role;
        const char* question;
        bool category;
        const char* toast;
    } cases[] = {
        {"", "你最想吃什么肉？", true, "采访对象不能为空"},
        {"路飞", "短短", true, "请不要灌水哦"},
        {"路飞", "你最想吃什么肉？", false, "请选择类别"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        open();
        fill(QString::fromUtf8(c.role), QString::fromUtf8(c.question));
        if (c.category) driver.tapView(option(2));
        publish();
        EXPECT_TRUE(shows(QString::fromUtf8(c.toast)));
        EXPECT_TRUE(saves().isEmpty());
        driver.advance(1);
    }
}

// The role's limit on the bar: up to 15 UTF-16 units it turns white once a
// category is chosen and the question goes out; at 16 it stays grey and its
// tap gives the toast. A character outside the basic plane counts two.
TEST_F(EditorFixture, TheBarIsReadyUpToTheRoleLimit) {
    const QString emoji = QString::fromUtf8("😀");
    const QString unit = QStringLiteral("角");
    const struct {
        QString role;
        bool ready;
    } cases[] = {
        {unit.repeated(14), true},         {unit.repeated(15), true},
        {unit.repeated(16), false},        {unit.repeated(12) + emoji, true},
        {unit.repeated(13) + emoji, true}, {unit.repeated(14) + emoji, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role.toStdString());
        server.clearRequests();
        open();
        fill(c.role);
        driver.tapView(option(0));
        EXPECT_EQ(editor->textReached(), c.ready);
        EXPECT_EQ(barWhite(), c.ready);
        publish();
        EXPECT_EQ(saves().size(), c.ready ? 1 : 0);
        EXPECT_EQ(shows(QStringLiteral("采访对象不能大于15字")), !c.ready);
        driver.advance(1);
    }
}

// Signed out: anonymous, the id kept, no invitation; the fields travel with
// the chosen category, no invitees and no picture.
TEST_F(EditorFixture, SignedOutPublishStoresTheIdAndSendsTheFields) {
    open();
    EXPECT_FALSE(editor->checkButton()->isSelected());
    editor->newsId = QStringLiteral("n5");
    editor->webLink = QStringLiteral("http://news/5");
    fill();
    driver.tapView(option(1));
    publish();
    ASSERT_EQ(saves().size(), 1);
    const auto form = saves().first().form();
    EXPECT_EQ(form.value(QStringLiteral("title")), QStringLiteral("路飞"));
    EXPECT_EQ(form.value(QStringLiteral("question")), QStringLiteral("你最想吃什么肉？"));
    EXPECT_EQ(form.value(QStringLiteral("property")), QStringLiteral("c2"));
    EXPECT_EQ(form.value(QStringLiteral("newsid")), QStringLiteral("n5"));
    EXPECT_EQ(form.value(QStringLiteral("webLink")), QStringLiteral("http://news/5"));
    EXPECT_TRUE(form.value(QStringLiteral("inviteIds")).isEmpty());
    EXPECT_TRUE(form.value(QStringLiteral("userid")).isEmpty());
    EXPECT_FALSE(saves().first().isMultipart());
    EXPECT_TRUE(editor->anonymity());
    EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{QStringLiteral("q88")});
    EXPECT_EQ(editor->questionResult()->questionid, QStringLiteral("q88"));
    EXPECT_EQ(posted, (QStringList{QString(kUpdatequestionDataNotification),
                                   QString(kSendQuestionSusccessNotification)}));
    EXPECT_TRUE(shows(QStringLiteral("话题进入审核区,24小时内将被网友审核")));
    EXPECT_FALSE(std::dynamic_pointer_cast<InvitationViewController>(nav->presentedViewController()));
    EXPECT_EQ(editor->sendButton()->currentTitle(), QStringLiteral("发布"));
    EXPECT_TRUE(editor->sendButton()->isEnabled());
}

// A refusal, then a login, then a publish: not anonymous; a refusal shows
// the server's message and gives the button back; a transport failure too,
// silently.
TEST_F(EditorFixture, RefusalsAndFailuresGiveTheButtonBackAndAnonymityIsPerAttempt) {
    open();
    fill();
    driver.tapView(option(0));
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        const char* toast;  // null: none
    } failures[] = {
        {"refused", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"今日提问已达上限"}})"),
         "今日提问已达上限"},
        {"refused bare", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":""}})"),
         "发布失败"},
        {"transport", LoopbackServer::Reply::reset(), nullptr},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        server.setReply(kEditorSavePath, f.reply);
        driver.tapView(*editor->sendButton());
        EXPECT_EQ(editor->sendButton()->currentTitle(), QStringLiteral("发布中..."));
        EXPECT_FALSE(editor->sendButton()->isEnabled());
        settle();
        EXPECT_EQ(editor->sendButton()->currentTitle(), QStringLiteral("发布"));
        EXPECT_TRUE(editor->sendButton()->isEnabled());
        EXPECT_EQ(shows(QStringLiteral("今日提问已达上限")), std::string(f.name) == "refused");
        EXPECT_EQ(shows(QStringLiteral("发布失败")), std::string(f.name) == "refused bare");
        EXPECT_TRUE(posted.isEmpty());
        driver.advance(1.5);
    }
    signIn();
    server.setReply(kEditorSavePath, LoopbackServer::Reply::json(kEditorSaved));
    EXPECT_FALSE(editor->checkButton()->isSelected());  // unticked when opened signed out
    publish();
    EXPECT_FALSE(editor->anonymity());
    EXPECT_EQ(saves().last().form().value(QStringLiteral("userid")), QStringLiteral("u7"));
    EXPECT_TRUE(HomeCacheTool::questionIds().isEmpty());
}

// Ticked (signed in), the invitation screen comes up at once with the reply;
// its close leaves the editor's stack alone, its popup's backdrop goes to the
// root. Unticked, none.
TEST_F(EditorFixture, TheTickedBoxPresentsTheInvitationScreen) {
    signIn();
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        open();
        EXPECT_TRUE(editor->checkButton()->isSelected());
        if (!ticked) driver.tapView(*editor->checkButton());
        fill();
        driver.tapView(option(0));
        publish();
        auto invitation = std::dynamic_pointer_cast<InvitationViewController>(nav->presentedViewController());
        ASSERT_EQ(invitation != nullptr, ticked);
        if (!invitation) continue;
        EXPECT_EQ(invitation->questionResult, editor->questionResult());
        EXPECT_EQ(invitation->roleName, QStringLiteral("路飞"));
        // The editor has gone back to the source; the dismiss action takes
        // the stack on to its root.
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), source);
        ASSERT_TRUE(invitation->dismissBlock);
        invitation->dismissBlock();
        driver.advance(1);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        // Close: gone without it.
        invitation->closeAction();
        driver.advance(1);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
    }
}

// The counter's two branches: the usual one returns on the main queue; the
// other returns at once and makes the posted screen, wired, not shown.
TEST_F(EditorFixture, PublishingReturnsToTheSourceOnBothCounterBranches) {
    const struct {
        qint64 stored;
        bool madePosted;
    } cases[] = {{-1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HomeCacheTool::saveQuestCount(c.stored);
        open();
        fill();
        driver.tapView(option(0));
        driver.tapView(*editor->sendButton());
        ASSERT_TRUE(waitUntil([&] {
            driver.settle();
            return !saves().isEmpty() && server.allHandled() && editor->sendButton()->isEnabled();
        }));
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), source);
        EXPECT_EQ(editor->successVC() != nullptr, c.madePosted);
        if (auto made = editor->successVC()) {
            EXPECT_EQ(made->presentingViewController(), nullptr);
            ASSERT_TRUE(made->againBlock);
            made->againBlock(made);
            EXPECT_TRUE(editor->titleTextFiled()->text().isEmpty());
            EXPECT_TRUE(editor->questionTextView()->text().isEmpty());
        }
        server.clearRequests();
    }
}

// Signed out, the box offers a login; a platform login ticks it once the
// login screen is gone, staying anonymous is refused.
TEST_F(EditorFixture, TheBoxOffersALoginWhenSignedOut) {
    open();
    driver.tapView(*editor->checkButton());
    EXPECT_TRUE(shows(QStringLiteral("请先登录")));
    driver.advance(1);
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), QStringLiteral("问趣岛"));
    login->loginSuccessBlock()(login, LoginOutcome::anonymous);
    driver.advance(0.2);
    EXPECT_TRUE(shows(QStringLiteral("邀请用户不能匿名登录")));
    EXPECT_FALSE(editor->checkButton()->isSelected());
    signIn();
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    EXPECT_FALSE(editor->checkButton()->isSelected());
    driver.advance(1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(editor->checkButton()->isSelected());
}

// The list lies below the controls: every one takes its taps; a field of
// another screen moves nothing here; a search needs no role.
TEST_F(EditorFixture, ControlsTakeTapsAndForeignFieldsAreIgnored) {
    signIn();
    open();
    EXPECT_GE(editor->tableView()->frame().minY(), option(0).frame().maxY());
    EXPECT_EQ(editor->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(driver.isHittable(*editor->checkButton()));
    driver.tapView(*editor->checkButton());
    EXPECT_FALSE(editor->checkButton()->isSelected());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver.isHittable(option(i))) << i;
        driver.tapView(option(i));
        EXPECT_EQ(editor->selectedButton(), &option(i));
    }

    // A field elsewhere in the window: typing there leaves the counter and
    // the search state alone.
    auto foreign = UITextField::create(CGRect(0, 600, 375, 30));
    window->addSubview(foreign);
    driver.tapView(*foreign);
    driver.typeText(QStringLiteral("一二三四五六七八九十一二"));
    EXPECT_TRUE(editor->tipsLabel()->text().isEmpty());
    EXPECT_FALSE(editor->canSearch());
    foreign->removeFromSuperview();

    // The question alone starts a search, the empty role sent as it is.
    driver.tapView(*editor->questionTextView());
    driver.typeText(QStringLiteral("你最想吃什么"));
    driver.advance(0.6);
    settle();
    ASSERT_EQ(server.requests(kEditorSearchPath).size(), 1);
    EXPECT_TRUE(server.requests(kEditorSearchPath).first().form().value(QStringLiteral("title")).isEmpty());
    EXPECT_EQ(editor->searchResults().size(), 1);
    EXPECT_EQ(editor->tableView()->numberOfSections(), 0);
}

TEST_F(EditorFixture, RendersBothTextsTheTickAndTheChosenCategory) {
    signIn();
    open();
    fill();
    driver.tapView(option(1));
    driver.advance(0.5);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("ask-one-screen-editor.png"));
    for (const char* text :
         {"提问", "发布", "路飞", "你最想吃什么肉？", "邀请带盐人回复", "搞笑", "情感", "脑洞大开"})
        EXPECT_TRUE(shows(QString::fromUtf8(text))) << text;
    const qreal s = shot.devicePixelRatio();
    const auto at = [&](UIView& v, CGFloat x, CGFloat y) {
        const CGPoint p = v.convertPointToView(CGPoint(x, y), nullptr);
        return shot.pixelColor(int(p.x * s), int(p.y * s));
    };
    // The chosen chip's accent border, the free one's grey.
    const QColor chosen = at(option(1), 45, 0.5);
    EXPECT_GT(chosen.red(), 200);
    EXPECT_LT(chosen.green(), 130);
    const QColor free = at(option(0), 45, 0.5);
    EXPECT_NEAR(free.red(), free.blue(), 10);
    // The tick box's middle is drawn (not the white page).
    EXPECT_LT(at(*editor->checkButton(), 20, 20).lightness(), 250);
    EXPECT_EQ(editor->checkButton()->frame().size, CGSize(40, 40));
    const CGFloat x = (375 - 270) / 4.0;
    EXPECT_DOUBLE_EQ(option(2).frame().minX(), x + (x + 90) * 2);
    EXPECT_DOUBLE_EQ(option(0).frame().minY(), editor->checkButton()->frame().maxY() + 5);
    EXPECT_DOUBLE_EQ(editor->checkButton()->frame().midY(), editor->tipsLabel()->frame().midY());
}

// A signed-out question's id is kept even when the editor is gone before
// the reply.
TEST_F(EditorFixture, ALateReplyStillStoresTheSignedOutId) {
    open();
    fill();
    driver.tapView(option(0));
    driver.tapView(*editor->sendButton());
    nav->popViewControllerAnimated(false);
    editor.reset();
    ASSERT_TRUE(waitUntil([&] {
        driver.settle();
        return posted.size() == 2;
    }));
    EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{QStringLiteral("q88")});
}

// The first step of asking: the custom role picker offered once, the limits
// and the counter, the similar questions after a pause, the return key, and
// going on to step 2.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "ask/AskRegistration.h"
#include "ask/QuestionViewController.h"
#include "ask/cells/SimilarQuestionCell.h"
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
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/CustomRoleScreen.h"
#include "shell/contracts/QuestionSecondStepScreen.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/CustomTextView.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <atomic>

namespace {

const QString kSearchPath = QStringLiteral("v164/search/index.htm");

class PickerDouble : public UIViewController, public CustomRoleScreen {
public:
    static std::shared_ptr<PickerDouble> create() {
        auto d = std::shared_ptr<PickerDouble>(new PickerDouble());
        last = d;
        return d;
    }
    void setConfirmHandler(ConfirmHandler h) override { confirm = std::move(h); }
    void setBackHandler(BackHandler h) override { back = std::move(h); }
    ConfirmHandler confirm;
    BackHandler back;
    static inline std::weak_ptr<PickerDouble> last;
};

class StepTwoDouble : public BaseViewController, public QuestionSecondStepScreen {
public:
    static std::shared_ptr<StepTwoDouble> create() {
        auto d = std::shared_ptr<StepTwoDouble>(new StepTwoDouble());
        last = d;
        return d;
    }
    void setQuestionTitle(const QString& v) override { title = v; }
    void setQuestion(const QString& v) override { question = v; }
    void setNewsId(const QString& v) override { newsId = v; }
    void setWebLink(const QString& v) override { webLink = v; }
    QString title, question, newsId, webLink;
    static inline std::weak_ptr<StepTwoDouble> last;
};

QByteArray similarReply(const QStringList& questions) {
    QByteArray rows;
    for (int i = 0; i < questions.size(); ++i)
        rows += (i ? "," : "") + QByteArray(R"({"id":"q)") + QByteArray::number(i) + R"(","question":")" +
                questions[i].toUtf8() + R"(","replyNumber":)" + QByteArray::number(3 + i) + R"(,"roleNum":)" +
                QByteArray::number(1 + i) + "}";
    return R"({"sysResp":{"code":"000000","msg":""},"data":[)" + rows + "]}";
}

QString repeated(const QString& unit, int times) {
    return unit.repeated(times);
}

struct QuestionStepOne : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<QuestionViewController> screen;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerAskTypes();
        registerType<PickerDouble, UIViewController>("CustomRoleViewController", "UIViewController");
        registerType<StepTwoDouble, BaseViewController>("QuestionSecondStepViewController",
                                                        "BaseViewController");
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kSearchPath, LoopbackServer::Reply::json(similarReply(
                                         {QStringLiteral("你最喜欢吃什么？"), QStringLiteral("你最怕什么？"),
                                          QStringLiteral("你最想去哪里旅行？")})));
    }
    void TearDown() override {
        if (window) window->setRootViewController(nullptr);
        Settings::reset();
    }

    void open(const QString& role = QString()) {
        if (window) window->setRootViewController(nullptr);
        nav = BaseNavigationController::create(UIViewController::create());
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("QuestionViewController"));
        screen = std::dynamic_pointer_cast<QuestionViewController>(made);
        ASSERT_TRUE(screen);
        screen->questionTitle = role;
        nav->pushViewController(screen, false);
        driver.settle();
    }
    std::shared_ptr<PickerDouble> presentedPicker() const {
        // Presented from the top of the screen's chain, the navigation stack.
        return std::dynamic_pointer_cast<PickerDouble>(nav->presentedViewController());
    }
    // The role field takes the keyboard past the picker (offered and left).
    void editRole() {
        driver.tapView(*screen->titleTextFiled());
        if (!screen->edited() || screen->titleTextFiled()->text().size()) return;
        driver.advance(0.6);
        if (auto picker = presentedPicker()) {
            picker->dismiss(false);
            picker->back();
            driver.settle();
        }
    }
    void editQuestion() { driver.tapView(*screen->questionTextView()); }
    QList<LoopbackServer::Request> searches() const { return server.requests(kSearchPath); }
    void waitServer() {
        EXPECT_TRUE(waitUntil([&] {
            driver.settle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        processPendingEvents();
        driver.settle();
    }
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    QString tips() const { return screen->tipsLabel()->text(); }
    bool tipsRed() const { return screen->tipsLabel()->textColor() == UIColor::colorWithRed(1, 0, 0); }
    bool pushedStepTwo() const {
        return std::dynamic_pointer_cast<StepTwoDouble>(nav->topViewController()) != nullptr;
    }
};

}  // namespace

// Offered once, 0.5 s after the empty role field begins editing: a pick
// fills the field, back leaves it empty; neither opens it again. A preset
// role never opens it.
TEST_F(QuestionStepOne, CustomRolePickerOfferedOnce) {
    struct Case {
        const char* name;
        bool pick;
    };
    for (const Case c : {Case{"pick", true}, Case{"back", false}}) {
        SCOPED_TRACE(c.name);
        open();
        EXPECT_DOUBLE_EQ(screen->sendButton()->alpha(), 1.0);  // full until an edit begins
        driver.tapView(*screen->titleTextFiled());
        EXPECT_TRUE(screen->edited());
        EXPECT_DOUBLE_EQ(screen->sendButton()->alpha(), 0.5);
        driver.advance(0.45);
        EXPECT_FALSE(presentedPicker());
        driver.advance(0.1);
        auto picker = presentedPicker();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->modalPresentationStyle(), UIModalPresentationStyle::overCurrentContext);
        picker->dismiss(false);
        if (c.pick) {
            auto role = std::make_shared<RoleModel>();
            role->setRoleName(QStringLiteral("路飞"));
            picker->confirm(role);
        } else {
            picker->back();
        }
        driver.settle();
        EXPECT_EQ(screen->titleTextFiled()->text(), c.pick ? QStringLiteral("路飞") : QString());
        EXPECT_TRUE(screen->titleTextFiled()->isFirstResponder());
        // Emptied and edited again: never a second time.
        screen->view()->endEditing(true);
        screen->titleTextFiled()->setText(QString());
        driver.tapView(*screen->titleTextFiled());
        driver.advance(1);
        EXPECT_FALSE(presentedPicker());
    }

    open(QStringLiteral("路飞"));
    EXPECT_EQ(screen->titleTextFiled()->text(), QStringLiteral("路飞"));
    driver.tapView(*screen->titleTextFiled());
    driver.advance(1);
    EXPECT_FALSE(presentedPicker());
    EXPECT_FALSE(screen->edited());
}

// Left before the picker's pause ends (back, or the pause running out during
// the pop): the picker never comes up over whatever is shown then, where
// nothing could take it away again.
TEST_F(QuestionStepOne, NoPickerOnceTheEditorIsLeft) {
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated pop" : "plain pop");
        PickerDouble::last.reset();
        open();
        driver.tapView(*screen->titleTextFiled());
        ASSERT_TRUE(screen->edited());
        driver.advance(0.3);
        nav->popViewControllerAnimated(animated);
        driver.advance(1);
        driver.settle();
        EXPECT_FALSE(nav->presentedViewController());
        EXPECT_FALSE(screen->presentedViewController());
        auto picker = PickerDouble::last.lock();
        EXPECT_FALSE(picker && picker->viewIfLoaded() && picker->viewIfLoaded()->window())
            << "a picker left on the window";
    }
}

// "下一步": the checks in order, each a toast, else step 2 with the five values.
// A role picked in the custom role picker meets the same check: the picker
// passes a picked row on at any length.
TEST_F(QuestionStepOne, NextStepChecksTheLimits) {
    const QString emoji = QString::fromUtf8("😀");
    struct Case {
        QString role;
        QString question;
        QString toast;        // empty: step 2 is pushed
        bool picked = false;  // the role comes from the picker, not preset
    };
    const QList<Case> cases = {
        {QString(), QStringLiteral("短"), QStringLiteral("采访对象不能为空")},  // only the role is reported
        {QStringLiteral("路飞"), QString(), QStringLiteral("您的提问不能为空")},
        {QStringLiteral("路飞"), QStringLiteral("一二三四五"), QStringLiteral("请不要灌水哦")},
        {QStringLiteral("路飞"), QStringLiteral("一二三四五六"), QString()},
        {repeated(QStringLiteral("角"), 15), QStringLiteral("一二三四五六"), QString()},
        {repeated(QStringLiteral("角"), 16), QStringLiteral("一二三四五六"),
         QStringLiteral("采访对象不能大于15字")},
        {QStringLiteral("路飞"), repeated(QStringLiteral("问"), 50), QString()},
        {QStringLiteral("路飞"), repeated(QStringLiteral("问"), 51), QStringLiteral("您的提问不能大于50字")},
        // Outside the basic plane a character counts two.
        {QStringLiteral("路飞"), emoji + emoji + QStringLiteral("一"), QStringLiteral("请不要灌水哦")},
        {QStringLiteral("路飞"), emoji + emoji + QStringLiteral("一二"), QString()},
        {repeated(emoji, 8), QStringLiteral("一二三四五六"), QStringLiteral("采访对象不能大于15字")},
        {repeated(QStringLiteral("角"), 15), QStringLiteral("一二三四五六"), QString(), true},
        {repeated(QStringLiteral("角"), 16), QStringLiteral("一二三四五六"),
         QStringLiteral("采访对象不能大于15字"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.role + QStringLiteral(" / ") + c.question + (c.picked ? " (picked)" : "")).toStdString());
        open(c.picked ? QString() : c.role);
        if (c.picked) {
            driver.tapView(*screen->titleTextFiled());
            driver.advance(0.6);
            auto picker = presentedPicker();
            ASSERT_TRUE(picker);
            picker->dismiss(false);
            auto role = std::make_shared<RoleModel>();
            role->setRoleName(c.role);
            picker->confirm(role);
            driver.settle();
            ASSERT_EQ(screen->titleTextFiled()->text(), c.role);
        }
        screen->newsId = QStringLiteral("n9");
        screen->webLink = QStringLiteral("http://news/9");
        auto source = UIViewController::create();
        screen->setSourceViewController(source);
        if (!c.question.isEmpty()) {
            editQuestion();
            driver.typeText(c.question);
        }
        driver.tapView(*screen->sendButton());
        driver.advance(0.05);
        if (c.toast.isEmpty()) {
            EXPECT_TRUE(toasts().isEmpty()) << toasts().join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(pushedStepTwo());
            auto step = StepTwoDouble::last.lock();
            EXPECT_EQ(step->title, c.role);
            EXPECT_EQ(step->question, c.question);
            EXPECT_EQ(step->newsId, QStringLiteral("n9"));
            EXPECT_EQ(step->webLink, QStringLiteral("http://news/9"));
            EXPECT_EQ(step->sourceViewController(), source);
            EXPECT_FALSE(screen->questionTextView()->isFirstResponder());
            // Step 1 stays below with its texts.
            EXPECT_EQ(nav->viewControllers().size(), 3u);
            EXPECT_EQ(screen->questionTextView()->text(), c.question);
        } else {
            EXPECT_EQ(toasts(), QStringList{c.toast});
            EXPECT_EQ(nav->topViewController(), screen);
        }
        driver.advance(1);
    }
}

// Step 2 returns to the screen its opener named, else to the screen step 1
// was pushed from: with an opener between the root and step 1, neither the
// root nor step 1 itself.
TEST_F(QuestionStepOne, StepTwoReturnsToWhereAskingBegan) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named);
        open(QStringLiteral("路飞"));
        auto opener = UIViewController::create();
        nav->setViewControllers({nav->viewControllers().front(), opener, screen}, false);
        driver.settle();
        auto elsewhere = UIViewController::create();
        if (named) screen->setSourceViewController(elsewhere);
        editQuestion();
        driver.typeText(QStringLiteral("一二三四五六"));
        driver.tapView(*screen->sendButton());
        driver.advance(0.05);
        ASSERT_TRUE(pushedStepTwo());
        EXPECT_EQ(StepTwoDouble::last.lock()->sourceViewController(), named ? elsewhere : opener);
        driver.advance(1);
    }
}

// A quick second tap on "下一步", while step 2 slides in, pushes nothing more.
TEST_F(QuestionStepOne, ADoubleTapPushesStepTwoOnce) {
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.typeText(QStringLiteral("一二三四五六"));
    const auto before = nav->viewControllers().size();
    driver.tapView(*screen->sendButton());
    driver.advance(0.05);
    driver.tapView(*screen->sendButton());
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), before + 1);
    EXPECT_TRUE(pushedStepTwo());
}

// One counter for both fields: the field edited last, from 10 (role) or 45
// (question), red above the maximum; the button dims until both pass.
TEST_F(QuestionStepOne, CounterFollowsTheFieldEditedLast) {
    open();
    editRole();
    driver.typeText(repeated(QStringLiteral("角"), 9));
    EXPECT_EQ(tips(), QString());
    struct Step {
        int typed;
        const char* shown;
        bool red;
    };
    for (const Step s : {Step{1, "10/15", false}, Step{1, "11/15", false}, Step{4, "15/15", false},
                         Step{1, "16/15", true}}) {
        driver.typeText(repeated(QStringLiteral("角"), s.typed));
        EXPECT_EQ(tips(), QString::fromUtf8(s.shown));
        EXPECT_EQ(tipsRed(), s.red);
    }
    driver.pressDelete(7);
    EXPECT_EQ(tips(), QString());

    // The question field: the counter switches to it as it begins editing.
    editQuestion();
    driver.typeText(repeated(QStringLiteral("问"), 44));
    EXPECT_EQ(tips(), QString());
    EXPECT_DOUBLE_EQ(screen->sendButton()->alpha(), 1.0);
    driver.typeText(QStringLiteral("问"));
    EXPECT_EQ(tips(), QStringLiteral("45/50"));
    driver.typeText(repeated(QStringLiteral("问"), 6));
    EXPECT_EQ(tips(), QStringLiteral("51/50"));
    EXPECT_TRUE(tipsRed());
    EXPECT_FALSE(screen->textReached());
    EXPECT_DOUBLE_EQ(screen->sendButton()->alpha(), 0.5);
    // Back to the role field: its count again (9 is below its threshold).
    editRole();
    EXPECT_EQ(tips(), QString());
}

// The role's limit on the button: up to 15 UTF-16 units it shows ready in
// full and its tap goes on to step 2; at 16 it dims and its tap gives the
// toast. A character outside the basic plane counts two.
TEST_F(QuestionStepOne, TheButtonIsReadyUpToTheRoleLimit) {
    const QString emoji = QString::fromUtf8("😀");
    const QString unit = QStringLiteral("角");
    struct Case {
        QString role;
        const char* count;  // as the counter shows it
        bool ready;
    };
    const QList<Case> cases = {
        {unit.repeated(14), "14/15", true},         {unit.repeated(15), "15/15", true},
        {unit.repeated(16), "16/15", false},        {unit.repeated(12) + emoji, "14/15", true},
        {unit.repeated(13) + emoji, "15/15", true}, {unit.repeated(14) + emoji, "16/15", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role.toStdString());
        open();
        editQuestion();
        driver.typeText(QStringLiteral("一二三四五六"));
        editRole();
        driver.typeText(c.role);
        EXPECT_EQ(tips(), QString::fromUtf8(c.count));
        EXPECT_EQ(screen->textReached(), c.ready);
        EXPECT_DOUBLE_EQ(screen->sendButton()->alpha(), c.ready ? 1.0 : 0.5);
        driver.tapView(*screen->sendButton());
        driver.advance(0.05);
        if (c.ready) {
            EXPECT_TRUE(toasts().isEmpty()) << toasts().join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(pushedStepTwo());
            EXPECT_EQ(StepTwoDouble::last.lock()->title, c.role);
        } else {
            EXPECT_EQ(toasts(), QStringList{QStringLiteral("采访对象不能大于15字")});
            EXPECT_EQ(nav->topViewController(), screen);
        }
        driver.advance(1);
    }
}

// A search goes out at the fifth tick after the last question change, with
// both texts; none while the role is empty, none for a role edit alone, none
// after a row is chosen.
TEST_F(QuestionStepOne, SimilarQuestionsAfterAPause) {
    open();
    editQuestion();
    driver.typeText(QStringLiteral("你最"));
    driver.advance(1);
    EXPECT_TRUE(searches().isEmpty());  // no role yet

    editRole();
    driver.typeText(QStringLiteral("路"));
    driver.advance(0.15);  // the pause is long past: the next tick sends it
    waitServer();
    ASSERT_EQ(searches().size(), 1);
    EXPECT_EQ(searches()[0].form().value(QStringLiteral("title")), QStringLiteral("路"));
    EXPECT_EQ(searches()[0].form().value(QStringLiteral("question")), QStringLiteral("你最"));
    EXPECT_EQ(screen->searchResults().size(), 3);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);

    driver.typeText(QStringLiteral("飞"));  // a role edit alone
    driver.advance(1);
    EXPECT_EQ(searches().size(), 1);

    editQuestion();
    driver.typeText(QStringLiteral("喜欢"));
    driver.advance(0.35);
    EXPECT_EQ(searches().size(), 1);
    driver.advance(0.2);
    waitServer();
    ASSERT_EQ(searches().size(), 2);
    EXPECT_EQ(searches()[1].form().value(QStringLiteral("question")), QStringLiteral("你最喜欢"));

    // A chosen row: its text, the keyboard closed, no search.
    auto cell = screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 1));
    ASSERT_TRUE(cell);
    driver.tapView(*cell);
    EXPECT_EQ(screen->questionTextView()->text(), QStringLiteral("你最怕什么？"));
    EXPECT_FALSE(screen->questionTextView()->isFirstResponder());
    EXPECT_TRUE(screen->textReached());
    driver.advance(1);
    EXPECT_EQ(searches().size(), 2);

    // Emptied by the user: the list empties.
    editQuestion();
    screen->questionTextView()->setSelectedRange(NSRange{0, screen->questionTextView()->text().size()});
    driver.pressDelete();
    EXPECT_TRUE(screen->searchResults().isEmpty());
    driver.advance(1);
    EXPECT_EQ(searches().size(), 2);
}

// A success NO leaves the list; a transport failure empties it.
TEST_F(QuestionStepOne, SearchFailures) {
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.typeText(QStringLiteral("你最"));
    driver.advance(0.6);
    waitServer();
    ASSERT_EQ(screen->searchResults().size(), 3);

    server.setReply(kSearchPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"x"}})"));
    driver.typeText(QStringLiteral("喜"));
    driver.advance(0.6);
    waitServer();
    EXPECT_EQ(screen->searchResults().size(), 3);

    server.setReply(kSearchPath, LoopbackServer::Reply::close());
    driver.typeText(QStringLiteral("欢"));
    driver.advance(0.6);
    waitServer();
    EXPECT_TRUE(waitUntil([&] {
        driver.settle();
        return screen->searchResults().isEmpty();
    }));
    EXPECT_EQ(searches().size(), 3);
}

// Return: refused in an empty question; otherwise kept and the keyboard
// closes; a return over the whole text empties it. The role field's return
// ends its editing.
TEST_F(QuestionStepOne, ReturnKey) {
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.pressReturn();
    EXPECT_EQ(screen->questionTextView()->text(), QString());
    EXPECT_TRUE(screen->questionTextView()->isFirstResponder());

    driver.typeText(repeated(QStringLiteral("问"), 44));
    driver.pressReturn();
    EXPECT_EQ(screen->questionTextView()->text(), repeated(QStringLiteral("问"), 44) + QStringLiteral("\n"));
    EXPECT_FALSE(screen->questionTextView()->isFirstResponder());
    EXPECT_EQ(tips(), QStringLiteral("45/50"));  // the line break counts

    editQuestion();
    screen->questionTextView()->setSelectedRange(NSRange{0, screen->questionTextView()->text().size()});
    driver.pressReturn();
    EXPECT_EQ(screen->questionTextView()->text(), QString());
    EXPECT_FALSE(screen->questionTextView()->isFirstResponder());

    driver.tapView(*screen->titleTextFiled());
    EXPECT_TRUE(screen->titleTextFiled()->isFirstResponder());
    driver.pressReturn();
    EXPECT_FALSE(screen->titleTextFiled()->isFirstResponder());
}

// The question field grows with its text between 35 and 120 points, and the
// list follows its lower edge.
TEST_F(QuestionStepOne, QuestionFieldGrows) {
    open(QStringLiteral("路飞"));
    const CGFloat start = screen->questionTextView()->frame().size.height;
    EXPECT_DOUBLE_EQ(start, 40);
    editQuestion();
    driver.typeText(repeated(QStringLiteral("问"), 40));
    const CGFloat grown = screen->questionTextView()->frame().size.height;
    EXPECT_GT(grown, start);
    EXPECT_LT(grown, 120);
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().origin.y, screen->questionTextView()->frame().maxY());
    driver.typeText(repeated(QStringLiteral("问"), 200));
    EXPECT_LT(screen->questionTextView()->frame().size.height, 120);
}

// Fix: typing in another screen's field (the picker's, over this one)
// leaves this screen's counter and readiness alone.
TEST_F(QuestionStepOne, ForeignFieldsChangeNothing) {
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.typeText(repeated(QStringLiteral("问"), 46));
    EXPECT_EQ(tips(), QStringLiteral("46/50"));
    driver.advance(0.6);
    waitServer();
    ASSERT_FALSE(screen->canSearch());
    const bool reached = screen->textReached();

    auto foreignField = UITextField::create(CGRect(10, 400, 200, 30));
    auto foreignView = CustomTextView::create(CGRect(10, 440, 200, 60));
    window->addSubview(foreignField);
    window->addSubview(foreignView);
    driver.tapView(*foreignField);
    driver.typeText(repeated(QStringLiteral("外"), 12));
    driver.tapView(*foreignView);
    driver.typeText(QStringLiteral("外"));
    EXPECT_EQ(tips(), QStringLiteral("46/50"));
    EXPECT_EQ(screen->textReached(), reached);
    EXPECT_FALSE(screen->canSearch());
    foreignField->removeFromSuperview();
    foreignView->removeFromSuperview();
}

// Fix: a slow reply to an earlier text does not replace the results of a
// later one. The first reply is held until the second has landed.
TEST_F(QuestionStepOne, StaleReplyIsDropped) {
    std::atomic<int> served{0};
    server.setHandler(kSearchPath, [&served](const LoopbackServer::Request&) {
        auto reply = LoopbackServer::Reply::json(
            similarReply(served == 0 ? QStringList{QStringLiteral("旧的一")}
                                     : QStringList{QStringLiteral("新的一"), QStringLiteral("新的二")}));
        if (served++ == 0) reply.gate = QStringLiteral("first");
        return reply;
    });
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.typeText(QStringLiteral("你"));
    driver.advance(0.6);
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("first")) == 1; }));
    driver.typeText(QStringLiteral("好"));
    driver.advance(0.6);
    ASSERT_TRUE(waitUntil([&] {
        driver.settle();
        return searches().size() == 2 && server.handledCount() == 1 &&
               SystemNetWorkTools::requestsInFlight() == 1;
    }));
    processPendingEvents();
    driver.settle();
    ASSERT_EQ(screen->searchResults().size(), 2);
    server.release(QStringLiteral("first"));
    waitServer();
    ASSERT_EQ(screen->searchResults().size(), 2);
    EXPECT_EQ(screen->searchResults()[0]->question, QStringLiteral("新的一"));
}

// Fix: back from step 2, typing searches again. The timer also ticks while
// the list is dragged, and the drag ends editing.
TEST_F(QuestionStepOne, SearchesAgainAfterStepTwoAndWhileDragging) {
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.typeText(QStringLiteral("你最"));
    driver.advance(0.6);
    waitServer();
    ASSERT_EQ(searches().size(), 1);

    driver.typeText(QStringLiteral("喜欢什么"));
    driver.tapView(*screen->sendButton());
    driver.advance(0.6);
    ASSERT_TRUE(pushedStepTwo());
    EXPECT_FALSE(screen->timer());
    driver.advance(1);
    EXPECT_EQ(searches().size(), 1);
    nav->popViewControllerAnimated(false);
    driver.settle();
    ASSERT_EQ(nav->topViewController(), screen);

    editQuestion();
    driver.typeText(QStringLiteral("呀"));
    // The next ticks come during a drag of the list.
    const CGPoint from = screen->tableView()->convertPointToView(CGPoint(100, 150), nullptr);
    driver.drag({{from, 0}, {CGPoint(from.x, from.y - 20), 0.2}, {CGPoint(from.x, from.y - 60), 0.8}});
    waitServer();
    EXPECT_EQ(searches().size(), 2);
    EXPECT_FALSE(screen->questionTextView()->isFirstResponder());
}

// Step 1 with both texts, the counter in red and three similar questions.
TEST_F(QuestionStepOne, Render) {
    open(QStringLiteral("路飞"));
    editQuestion();
    driver.typeText(QStringLiteral("你最") + repeated(QStringLiteral("问"), 49));
    driver.advance(0.6);
    waitServer();
    screen->view()->endEditing(true);
    driver.advance(0.5);
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("asking/step1.png"));
    const qreal scale = qreal(shot.width()) / window->bounds().size.width;
    auto countIn = [&](const CGRect& r, auto pred) {
        const CGRect w = screen->view()->convertRectToView(r, nullptr);
        int n = 0;
        for (int y = int(w.origin.y * scale); y < int(w.maxY() * scale); ++y)
            for (int x = int(w.origin.x * scale); x < int(w.maxX() * scale); ++x)
                if (pred(shot.pixelColor(x, y))) ++n;
        return n;
    };
    // The red counter at the right of its band.
    const CGRect tipsFrame = screen->tipsLabel()->frame();
    EXPECT_GT(
        countIn(tipsFrame, [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }),
        10);
    // The rows' blue question texts.
    for (int row = 0; row < 3; ++row) {
        const CGRect r = screen->tableView()->convertRectToView(
            screen->tableView()->rectForRowAtIndexPath(IndexPath(0, row)), screen->view().get());
        EXPECT_GT(countIn(CGRect(r.origin.x, r.origin.y, r.size.width, 30),
                          [](const QColor& c) { return c.blue() > 150 && c.red() < 120; }),
                  10)
            << row;
    }
    // The role in dark text in its field.
    EXPECT_GT(countIn(screen->titleTextFiled()->frame(), [](const QColor& c) { return c.lightness() < 80; }),
              10);
}

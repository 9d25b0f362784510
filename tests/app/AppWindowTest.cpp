// The app as a person uses it: launched through its entry into a real window
// (the offscreen platform here), driven with mouse, keys, the input method
// and the wheel through Qt's own event delivery, and judged by what the
// window has painted.
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "app/AppEntry.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MessageToolView.h"
#include "sample/server/SampleServer.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/ArrowButton.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIKeyboard::reset();
    }
    void TearDown() override {
        host.reset();
        if (auto r = UIResponder::currentFirstResponder()) r->resignFirstResponder();
        UIKeyboard::reset();
    }

    // What the window has painted (its backing store).
    QImage painted() const { return host->screen()->grabWindow(host->winId()).toImage(); }
    // The app's work after an event runs out (replies, slides, fades); then
    // the window must paint something other than `before`.
    bool paintsOver(const QImage& before, const QString& name) {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
        const bool changed = waitUntil([&] { return painted() != before; });
        painted().save(testOutputPath(QStringLiteral("app-window/%1.png").arg(name)));
        return changed;
    }
    void click(CGPoint p) {
        QTest::mouseClick(host.get(), Qt::LeftButton, Qt::NoModifier, QPoint(qRound(p.x), qRound(p.y)));
    }
    bool clickText(const QString& text) {
        auto view = driver.findView(text);
        if (!view) return false;
        click(driver.centerOf(*view));
        return true;
    }
    QString screen() const {
        auto visible = view_tree::visibleScreen(*app.window());
        return visible ? view_tree::screenName(*visible) : QString();
    }
    // Pixels that differ between two pictures inside a window rect.
    static int changedIn(const QImage& a, const QImage& b, const CGRect& r) {
        int changed = 0;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++changed;
        return changed;
    }

    // Launched into a shown window with the first-open guide and the column
    // editor put away by clicks.
    void showHome() {
        ASSERT_TRUE(app.started()) << app.error().toStdString();
        ASSERT_NE(app.launch(), nullptr);
        app.settle(driver);
        host = AppEntry::showWindow(app.window());
        ASSERT_TRUE(
            waitUntil([&] { return host->isExposed() && QGuiApplication::focusWindow() == host.get(); }));
        click(CGPoint(100, 300));
        settle();
        for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
            if (driver.isVisible(*arrow)) click(driver.centerOf(*arrow));
        settle();
    }
    void settle() {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
    }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
    std::unique_ptr<WindowHost> host;
};

}  // namespace

TEST_F(AppWindowTest, TapsKeysTheInputMethodAndTheWheelReachThePaintedWindow) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    app.settle(driver);
    host = AppEntry::showWindow(app.window());
    ASSERT_TRUE(waitUntil([&] { return host->isExposed() && QGuiApplication::focusWindow() == host.get(); }));
    QImage shot;
    ASSERT_TRUE(waitUntil([&] {
        shot = painted();
        return !shot.isNull() && shot.pixelColor(10, 10) != shot.pixelColor(200, 650);
    })) << "the first frame";

    // The first-open guide goes at a tap, the column editor at its arrow.
    click(CGPoint(100, 300));
    ASSERT_TRUE(paintsOver(shot, QStringLiteral("1-guide-gone")));
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) click(driver.centerOf(*arrow));
    shot = painted();
    app.settle(driver);
    driver.advance(1);
    app.settle(driver);
    ASSERT_EQ(screen(), QStringLiteral("HomeViewController"));

    // The wheel over the home rows scrolls them.
    std::shared_ptr<UITableView> rows;
    for (const auto& table : view_tree::findAll<UITableView>(*app.window()))
        if (driver.isVisible(*table) && table->contentSize().height > table->bounds().size.height)
            rows = table;
    ASSERT_TRUE(rows);
    shot = painted();
    const CGPoint over = driver.centerOf(*rows);
    const CGFloat offset = rows->contentOffset().y;
    QWheelEvent wheel(QPointF(over.x, over.y), host->mapToGlobal(QPointF(over.x, over.y)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(host.get(), &wheel);
    EXPECT_TRUE(paintsOver(shot, QStringLiteral("2-wheel")));
    EXPECT_GT(rows->contentOffset().y, offset);

    // A tap that opens a screen: the friend search under the discover tab.
    ASSERT_TRUE(clickText(QStringLiteral("发现")));
    shot = painted();
    app.settle(driver);
    driver.advance(1);
    app.settle(driver);
    ASSERT_TRUE(clickText(QStringLiteral("找好友")));
    EXPECT_TRUE(paintsOver(shot, QStringLiteral("3-search-opened")));
    EXPECT_EQ(screen(), QStringLiteral("SearchFriendViewController"));

    // Its field takes keys and, from the input method, Chinese.
    const auto fields = view_tree::findAll<UITextField>(*app.window());
    ASSERT_FALSE(fields.empty());
    auto field = fields.front();
    click(driver.centerOf(*field));
    driver.advance(1);
    ASSERT_TRUE(field->isFirstResponder());
    QTest::keyClick(host.get(), Qt::Key_A);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    QTest::keyClick(host.get(), Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QString());
    app.settle(driver);
    shot = painted();
    const CGRect fieldRect = field->convertRectToView(field->bounds(), nullptr);
    QObject* focus = QGuiApplication::focusObject();
    ASSERT_EQ(focus, host.get()) << "the input method's events go to the window";
    QInputMethodEvent preedit(QStringLiteral("jiaose"), {});
    QGuiApplication::sendEvent(focus, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("角色"));
    QGuiApplication::sendEvent(focus, &commit);
    EXPECT_EQ(field->text(), QStringLiteral("角色"));
    EXPECT_TRUE(paintsOver(shot, QStringLiteral("4-typed")));
    // Two characters' worth of the field repainted, not just its caret.
    EXPECT_GT(changedIn(painted(), shot, fieldRect), 60) << "the two characters drawn in the field";

    // Closing the window terminates the application.
    Lifetime lifetime;
    int terminations = 0;
    NotificationCenter::defaultCenter().addObserver(lifetime, UIApplication::willTerminateNotification,
                                                    [&](const Notification&) { ++terminations; });
    EXPECT_TRUE(host->close());
    EXPECT_EQ(terminations, 1);
}

// A signed-in user answers as a recommended role: the role is taken, the
// field takes keys after a click on it or on the keyboard button, and the
// keyboard's Send key sends the answer under that role.
TEST_F(AppWindowTest, ASignedInUserAnswersAsAChosenRole) {
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("2001");
    me->user_name = QStringLiteral("答题的人");
    UserAccountTool::saveUserAccount(me);
    showHome();
    auto home = view_tree::visibleScreen(*app.window());
    ASSERT_TRUE(home && home->navigationController());
    ASSERT_TRUE(sample_question_road::open(home->navigationController()));
    settle();
    auto page =
        std::dynamic_pointer_cast<QuestionDetailViewController>(view_tree::visibleScreen(*app.window()));
    ASSERT_TRUE(page);
    click(CGPoint(187, 333));  // the page's first-open hint
    settle();
    click(driver.centerOf(*page->centerButton()));
    settle();
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(view_tree::visibleScreen(*app.window()));
    ASSERT_TRUE(composer);
    MessageToolView& bar = *composer->messageView();
    ASSERT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));

    // Under every recommended head its plays left; one that has some is taken.
    auto head = sample_question_road::recommendedHead(
        *composer, [](const HeaderButton& b) { return b.object() && b.canUseCount() > 0; });
    ASSERT_TRUE(head) << "no recommended role shows plays left";
    const QString roleName = head->titleForState(UIControlState::normal);
    click(driver.centerOf(*head));
    settle();
    painted().save(testOutputPath(QStringLiteral("app-window/5-role-chosen.png")));
    EXPECT_EQ(bar.headerLabel()->text(), roleName);
    CustomTextView& field = *bar.textView();
    EXPECT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
    EXPECT_TRUE(field.isFirstResponder());

    // The keyboard button brings the roles back; a click on the field the keys.
    click(driver.centerOf(*bar.plusButton()));
    settle();
    EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
    click(driver.centerOf(field));
    settle();
    ASSERT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
    ASSERT_TRUE(field.isFirstResponder());
    for (char key : {'h', 'i', ' '}) QTest::keyClick(host.get(), key);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("一起去冒险吧"));
    QGuiApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    EXPECT_EQ(field.text(), QStringLiteral("hi 一起去冒险吧"));
    const QImage typed = painted();
    typed.save(testOutputPath(QStringLiteral("app-window/6-answer-typed.png")));

    // The Send key on the keyboard.
    const QString savePath = QStringLiteral("v163/answer/saveAnswer.htm");
    QTest::keyClick(host.get(), Qt::Key_Return);
    app.settle(driver);
    const auto saves = app.server().loopback().requests(savePath);
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().form().value("answer"), QStringLiteral("hi 一起去冒险吧"));
    EXPECT_EQ(saves.first().form().value("userName"), roleName);
    EXPECT_EQ(saves.first().form().value("userid"), QStringLiteral("2001"));
    driver.advance(0.3);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("回复成功")));
    EXPECT_TRUE(paintsOver(typed, QStringLiteral("7-answer-sent")));
}

/*
 * Drives an alert view through a UI driver under virtual time, with a Page delegate that records
 * each clicked button index and the text of the alert's first field. Each test shows alerts over a
 * plain key window that the fixture creates; teardown dismisses any alert still visible and resets
 * the keyboard, so nothing carries into the next test. The tests check that a shown alert takes
 * the key window and input focus, how button indexes are numbered, that the app window gets the
 * keys back whichever alert closes last, and that a backdrop tap or a released delegate leaves the
 * alert's closing to its buttons.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QImage>

namespace {

class Page : public UIAlertViewDelegate {
public:
    // Stores the pair (index, field text), with a null string when the alert has no field at index
    // 0, as with the default-style alerts in ButtonIndexes; answering yes reports the click as
    // handled.
    Implemented alertView(UIAlertView& alert, int index) override {
        const auto field = alert.textFieldAtIndex(0);
        answers.push_back({index, field ? field->text() : QString()});
        return Implemented::yes;
    }
    std::vector<std::pair<int, QString>> answers;
};

void save(const QImage& image, const QString& name) {
    saveTestImage(image, name);
}

class AlertTest : public ::testing::Test {
protected:
    // Settling at the end lets the window become key before any alert shows, since the tests
    // compare keyWindow against it.
    void SetUp() override {
        UIKeyboard::reset();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        // Every leftover alert is closed through index 0 without animation, so it is gone before
        // the keyboard reset.
        for (const auto& a : UIAlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
        UIKeyboard::reset();
    }
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

TEST_F(AlertTest, TextInputAlertThroughTheDriver) {
    auto field = UITextField::create(CGRect(20, 80, 335, 36));
    field->setPlaceholder(QStringLiteral("搜索"));
    field->layer()->setBorderWidth(0.5);
    window->addSubview(field);

    auto alert = UIAlertView::create(QStringLiteral("请输入标签名称"), QString(), page,
                                     QStringLiteral("取消"), {QStringLiteral("确认")});
    alert->setAlertViewStyle(UIAlertViewStyle::plainTextInput);
    alert->textFieldAtIndex(0)->setPlaceholder(QStringLiteral("请输入印象名称"));
    alert->show();
    std::weak_ptr<UIAlertView> weak = alert;
    // Dropping the only local reference checks that showing keeps the alert alive; weak must still
    // lock after the advance.
    alert.reset();  // kept while shown
    driver.advance(0.25);

    auto shown = weak.lock();
    ASSERT_TRUE(shown);
    EXPECT_NE(UIWindow::keyWindow(), window);
    EXPECT_TRUE(shown->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_TRUE(UIKeyboard::isVisible());
    EXPECT_EQ(UIKeyboard::view()->window(), UIWindow::keyWindow().get());
    // The box sits above the keyboard; the app's field is out of reach.
    EXPECT_LE(shown->box()->frame().maxY(), UIKeyboard::frame().origin.y);
    EXPECT_FALSE(driver.findView(QStringLiteral("搜索")));
    EXPECT_TRUE(driver.findView(QStringLiteral("请输入印象名称")));

    // A view added to the app window later (a toast) stays under the alert.
    auto toast = UILabel::create(CGRect(100, 300, 175, 40));
    toast->setText(QStringLiteral("提示"));
    window->addSubview(toast);
    // The alert's window stays last among the visible windows, so a subview added to the app
    // window afterwards cannot rise above the alert.
    EXPECT_EQ(UIWindow::visibleWindows().back().get(), shown->window());

    // Marked text followed by a commit leaves only the committed text in the field, which is what
    // the delegate later receives.
    driver.setMarkedText(QStringLiteral("hao"));
    driver.commitText(QStringLiteral("好看"));
    driver.settle();
    save(driver.screenshot(), QStringLiteral("alert-with-field.png"));
    // Releasing this reference lets weak.expired() after the tap show that closing the alert frees
    // it.
    shown.reset();

    ASSERT_TRUE(driver.tap(QStringLiteral("确认")));
    ASSERT_EQ(page->answers.size(), 1u);
    // With a cancel button present, the single other button has index 1.
    EXPECT_EQ(page->answers[0], std::make_pair(1, QStringLiteral("好看")));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(UIWindow::keyWindow(), window);
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_TRUE(driver.findView(QStringLiteral("搜索")));
}

TEST_F(AlertTest, ButtonIndexes) {
    struct Case {
        QString cancel;
        QStringList others;
        QString tapped;
        int index;
    };
    // Cancel takes index 0 when given and the others follow from 1; with a null cancel the others
    // start at 0, so the third of three is 2, and with cancel plus two the second other is also 2.
    const std::vector<Case> cases = {
        {QStringLiteral("取消"), {QStringLiteral("确定")}, QStringLiteral("取消"), 0},
        {QStringLiteral("取消"), {QStringLiteral("确定")}, QStringLiteral("确定"), 1},
        {QStringLiteral("知道了"), {}, QStringLiteral("知道了"), 0},
        {QString(),
         {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")},
         QStringLiteral("三"),
         2},
        {QStringLiteral("取消"), {QStringLiteral("一"), QStringLiteral("二")}, QStringLiteral("二"), 2},
    };
    for (const auto& c : cases) {
        page->answers.clear();
        int viaCallback = -1;
        auto alert = UIAlertView::create(QString(), QStringLiteral("是否把缓存数据合并到该用户"), page,
                                         c.cancel, c.others);
        // The callback and the delegate must both receive the same index for one tap.
        alert->onClick = [&](UIAlertView&, int i) { viaCallback = i; };
        EXPECT_EQ(alert->cancelButtonIndex(), c.cancel.isNull() ? -1 : 0);
        alert->show();
        alert.reset();
        ASSERT_TRUE(driver.tap(c.tapped)) << c.tapped.toStdString();
        ASSERT_EQ(page->answers.size(), 1u);
        EXPECT_EQ(page->answers[0].first, c.index);
        EXPECT_EQ(viaCallback, c.index);
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    }
}

// Two alerts closed in the order they came: the keys went to the first
// alert's hidden window, and the app's window took no more taps or popups.
TEST_F(AlertTest, AlertsClosedInAnyOrderGiveTheKeysBackToTheAppWindow) {
    for (const bool firstClosesFirst : {true, false}) {
        auto first = UIAlertView::create(QString(), QStringLiteral("一"), page, QStringLiteral("好"), {});
        auto second = UIAlertView::create(QString(), QStringLiteral("二"), page, QStringLiteral("好"), {});
        first->show();
        second->show();
        EXPECT_NE(UIWindow::keyWindow(), window);
        (firstClosesFirst ? first : second)->dismissWithClickedButtonIndex(0, false);
        EXPECT_NE(UIWindow::keyWindow(), window) << "an alert is still up";
        EXPECT_FALSE(UIWindow::keyWindow()->isHidden());
        (firstClosesFirst ? second : first)->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(UIWindow::keyWindow(), window)
            << (firstClosesFirst ? "first closed first" : "last closed first");
    }
}

TEST_F(AlertTest, AGoneDelegateIsNotCalledAndTheBackdropTakesNoAnswer) {
    auto delegate = std::make_shared<Page>();
    auto alert =
        UIAlertView::create(QStringLiteral("提示"), QStringLiteral("您的帐号在别的设备上登录，您被迫下线！"),
                            delegate, QStringLiteral("知道了"));
    alert->show();
    delegate.reset();
    // A tap on the dimmed backdrop must leave the alert showing, since no button took it.
    driver.tapPoint(CGPoint(20, 20));  // the dimmed backdrop
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(driver.tap(QStringLiteral("知道了")));
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
}

}  // namespace

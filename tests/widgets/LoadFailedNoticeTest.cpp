#include "widgets/LoadFailedNotice.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/widgets/PopupTestSupport.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>

namespace {

class LoadFailedNoticeTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        appDelegate->main = window;
        UIApplication::sharedApplication().setDelegate(appDelegate);
    }
    void TearDown() override {
        UIApplication::sharedApplication().resetForTesting();
        WidgetScreen::TearDown();
    }
    std::vector<TipLabel*> toasts() const {
        std::vector<TipLabel*> found;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) found.push_back(tip);
        return found;
    }

    std::shared_ptr<PopupTestAppDelegate> appDelegate = std::make_shared<PopupTestAppDelegate>();
};

}  // namespace

// The line a list shows when it has nothing: the words centred in muted
// grey on the list's white, as wide as asked and 80 high.
TEST_F(LoadFailedNoticeTest, TheLineSaysTheLoadFailedInMutedGrey) {
    auto view = LoadFailedNotice::makeView(375);
    EXPECT_EQ(view->frame(), CGRect(0, 0, 375, 80));
    EXPECT_EQ(view->backgroundColor(), palette::background());
    ASSERT_EQ(view->subviews().size(), 1u);
    auto* label = dynamic_cast<UILabel*>(view->subviews().front().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("加载失败，下拉刷新重试"));
    EXPECT_EQ(label->textColor(), palette::mutedText());
    EXPECT_EQ(label->font().pointSize(), textsize::callout);
    EXPECT_EQ(label->frame(), CGRect(0, 20, 375, 40));

    window->addSubview(view);
    const QImage image = shoot(QStringLiteral("load_failed_line.png"));
    // The words in exactly the muted grey, in the middle of the line only.
    EXPECT_GT(widget_pixels::count(image, CGRect(100, 20, 175, 40), palette::mutedText(), 0), 50);
    EXPECT_EQ(widget_pixels::ink(image, CGRect(0, 0, 375, 18), 250), 0);
    EXPECT_EQ(widget_pixels::ink(image, CGRect(0, 62, 375, 18), 250), 0);
}

// The toast: the same words at the bottom for a second, then gone.
TEST_F(LoadFailedNoticeTest, TheToastSaysItAtTheBottomForASecond) {
    LoadFailedNotice::toast();
    driver.settle();
    ASSERT_EQ(toasts().size(), 1u);
    TipLabel& tip = *toasts().front();
    EXPECT_EQ(tip.text(), LoadFailedNotice::text());
    EXPECT_NEAR(tip.center().y, 667 - 80, 1e-9);
    shoot(QStringLiteral("load_failed_toast.png"));
    driver.advance(0.99);
    EXPECT_EQ(toasts().size(), 1u);
    driver.advance(0.45);
    EXPECT_TRUE(toasts().empty());
}

// Only a list the user looks at says its load failed: not one beside the
// screen (a pager's neighbouring page), hidden, transparent or in no window.
TEST_F(LoadFailedNoticeTest, OnlyAListOnScreenSaysItsLoadFailed) {
    struct Case {
        const char* where;
        CGRect frame;
        bool hiddenHolder;
        double alpha;
        bool inWindow;
        bool told;
    };
    const Case cases[] = {
        {"on screen", CGRect(0, 64, 375, 500), false, 1, true, true},
        {"half off to the left", CGRect(-150, 64, 375, 500), false, 1, true, true},
        {"beside the screen", CGRect(375, 64, 375, 500), false, 1, true, false},
        {"mostly beside it", CGRect(200, 64, 375, 500), false, 1, true, false},
        {"in a hidden holder", CGRect(0, 64, 375, 500), true, 1, true, false},
        {"transparent", CGRect(0, 64, 375, 500), false, 0, true, false},
        {"in no window", CGRect(0, 64, 375, 500), false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto holder = UIView::create(window->bounds());
        holder->setHidden(c.hiddenHolder);
        auto list = UIView::create(c.frame);
        list->setAlpha(c.alpha);
        holder->addSubview(list);
        if (c.inWindow) window->addSubview(holder);
        LoadFailedNotice::toastOver(*list);
        driver.settle();
        EXPECT_EQ(toasts().size(), c.told ? 1u : 0u);
        driver.advance(2);
        EXPECT_TRUE(toasts().empty());
        holder->removeFromSuperview();
    }
}

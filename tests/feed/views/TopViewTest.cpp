/*
 * Tests TopView, the bar with a title menu, an arrow that opens an action row, two page buttons
 * and an action button. TopViewRecorder is both the data source and the delegate: it answers from
 * fields a test may set and logs each delegate call as a short string in events, so tests compare
 * event lists. bar() builds the view at y 64, wires the recorder, adds it to the window and
 * settles a layout pass. Timings are driven through driver.advance, which lets the tests tap
 * during and after the open and close animations.
 */
#include "feed/views/TopView.h"
#include "feed/views/TopViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/ArrowButton.h"
#include "widgets/MJHorizMenu.h"
#include "widgets/Palette.h"

namespace {

// titles, defaultIndex and defaultExpand are the answers handed to the view; the optionals stay
// empty unless a test sets them.
class TopViewRecorder : public TopViewDataSource, public TopViewDelegate {
public:
    QStringList titles;
    std::optional<qint64> defaultIndex;
    std::optional<bool> defaultExpand;
    QStringList events;

    DelegateAnswer<QStringList> titlesForMenu() override { return titles; }
    DelegateAnswer<qint64> defaultMenuIndexSelected() override { return defaultIndex; }
    DelegateAnswer<bool> defaultExpandState() override { return defaultExpand; }
    Implemented topViewExpandChanged(bool e) override { return note(QStringLiteral("expand %1").arg(e)); }
    Implemented topViewEditModeChanged(bool e) override { return note(QStringLiteral("edit %1").arg(e)); }
    Implemented topViewMenuSelectedAtIndex(qint64 i) override {
        return note(QStringLiteral("menu %1").arg(i));
    }
    Implemented topViewSwitchClick(TopView&) override { return note(QStringLiteral("switch")); }
    Implemented topViewSettingClick(TopView&) override { return note(QStringLiteral("setting")); }

private:
    // Returns Implemented::yes, so the view treats every callback as handled.
    Implemented note(const QString& e) {
        events << e;
        return Implemented::yes;
    }
};

class TopViewTest : public WidgetScreen {
protected:
    // The data source and delegate are set before the view joins the window and settles, so its
    // first layout already sees them; the default-expand test depends on this.
    std::shared_ptr<TopView> bar(CGFloat height = 40) {
        auto view = TopView::create(CGRect(0, 64, 375, height));
        view->setDataSource(recorder);
        view->setDelegate(recorder);
        window->addSubview(view);
        driver.settle();
        return view;
    }
    void tapArrow(const TopView& view) { driver.tapView(*view.arrowButton()); }

    // Eight titles; the menu tests expect eight items.
    std::shared_ptr<TopViewRecorder> recorder = [] {
        auto r = std::make_shared<TopViewRecorder>();
        r->titles = {QStringLiteral("推荐"), QStringLiteral("新闻"), QStringLiteral("动漫"),
                     QStringLiteral("游戏"), QStringLiteral("影视"), QStringLiteral("小说"),
                     QStringLiteral("明星"), QStringLiteral("历史")};
        return r;
    }();
};

TEST_F(TopViewTest, BuildsItsPartsInPlace) {
    auto view = bar();
    EXPECT_EQ(view->menuView()->frame(), CGRect(0, 0, 345, 40));
    EXPECT_EQ(view->actionView()->frame(), CGRect(0, 0, 345, 40));
    EXPECT_TRUE(view->actionView()->isHidden());
    EXPECT_EQ(view->switchButton()->frame(), CGRect(10, 0, 60, 40));
    EXPECT_EQ(view->settingButton()->frame(), CGRect(80, 0, 60, 40));
    EXPECT_EQ(view->actionButton()->frame(), CGRect(265, 5, 70, 30));
    EXPECT_EQ(view->arrowButton()->frame(), CGRect(340, 0, 40, 40));
    EXPECT_EQ(view->grayArrowView()->frame(), CGRect(32.5, 31, 15, 10));
    EXPECT_TRUE(view->grayArrowView()->isHidden());
    // The switch page is the one chosen at start.
    EXPECT_EQ(view->selectedButton(), view->switchButton());
    EXPECT_TRUE(recorder->events.isEmpty());
    EXPECT_EQ(view->itemTitles().size(), 0);  // the menu loads on the owner's reload
    view->reloadMenu();
    EXPECT_EQ(view->itemTitles(), recorder->titles);
    EXPECT_EQ(view->menuView()->itemCount(), 8);
}

TEST_F(TopViewTest, EditModeTitlesAndTheActionButton) {
    auto view = bar();
    struct Case {
        bool edit;
        const char* switchTitle;
        const char* actionTitle;
    };
    for (const Case& c : {Case{true, "拖动排序", "完成"}, Case{false, "切换栏目", "排序删除"}}) {
        view->setEditMode(c.edit);
        EXPECT_EQ(view->switchButton()->currentTitle(), QString::fromUtf8(c.switchTitle));
        EXPECT_EQ(view->actionButton()->currentTitle(), QString::fromUtf8(c.actionTitle));
    }
    EXPECT_TRUE(recorder->events.isEmpty());  // setEditMode tells nobody
    // The bar is opened first and allowed 0.3 s so the action button is showing; the "expand 1"
    // event is then cleared.
    tapArrow(*view);
    driver.advance(0.3);
    recorder->events.clear();
    // "排序删除" turns edit mode on and reports it; the button then reads "完成", and tapping that
    // reports edit mode off.
    driver.tap(QStringLiteral("排序删除"));
    driver.tap(QStringLiteral("完成"));
    EXPECT_EQ(recorder->events, QStringList({"edit 1", "edit 0"}));
}

// Opening shows the grey arrow at once and reports "expand 1" within 0.3 s, with the action row
// fully shown.
TEST_F(TopViewTest, ArrowOpensAndClosesAndIgnoresTapsWhileItAnimates) {
    auto view = bar();
    tapArrow(*view);
    EXPECT_FALSE(view->grayArrowView()->isHidden());
    driver.advance(0.3);
    EXPECT_EQ(recorder->events, QStringList({"expand 1"}));
    EXPECT_FALSE(view->actionView()->isHidden());
    EXPECT_EQ(view->actionView()->alpha(), 1);

    view->setEditMode(true);
    recorder->events.clear();
    tapArrow(*view);  // close: 0.25 s, then 0.25 s hiding the row
    // Closing hides the grey arrow and reports "expand 0" right away, before the animation ends.
    EXPECT_TRUE(view->grayArrowView()->isHidden());
    EXPECT_EQ(recorder->events, QStringList({"expand 0"}));
    driver.advance(0.05);
    tapArrow(*view);  // at 0.1 s: ignored
    EXPECT_FALSE(view->arrowButton()->isExpanded());
    EXPECT_EQ(recorder->events.size(), 1);
    driver.advance(0.2);
    // After 0.25 s of the close the edit mode has been cleared and the row is hidden, so closing
    // always ends edit mode here.
    EXPECT_FALSE(view->editMode());
    EXPECT_TRUE(view->actionView()->isHidden());
    tapArrow(*view);  // still hiding the row: ignored
    EXPECT_EQ(recorder->events.size(), 1);
    driver.advance(0.3);
    // By now 0.55 s have passed since the close began, past both animations, so this tap opens
    // again.
    tapArrow(*view);  // after both animations: accepted
    driver.advance(0.1);
    EXPECT_TRUE(view->arrowButton()->isExpanded());
    EXPECT_EQ(recorder->events, QStringList({"expand 0", "expand 1"}));
}

// The bar is opened and the open event cleared before the page buttons are tapped.
TEST_F(TopViewTest, PageButtons) {
    auto view = bar();
    tapArrow(*view);
    driver.advance(0.3);
    recorder->events.clear();
    // Tapping the page that is already chosen reports nothing.
    driver.tap(QStringLiteral("切换栏目"));  // already chosen
    EXPECT_TRUE(recorder->events.isEmpty());
    driver.tap(QStringLiteral("栏目设置"));
    EXPECT_EQ(recorder->events, QStringList({"setting"}));
    EXPECT_TRUE(view->actionButton()->isHidden());
    EXPECT_TRUE(view->settingButton()->isSelected());
    EXPECT_FALSE(view->switchButton()->isSelected());
    // The grey arrow follows the chosen page button.
    EXPECT_EQ(view->grayArrowView()->center().x, view->settingButton()->center().x);
    view->setEditMode(true);
    // In edit mode the switch button reads "拖动排序"; tapping it goes back to the switch page and
    // shows the action button again.
    driver.tap(QStringLiteral("拖动排序"));
    EXPECT_EQ(recorder->events, QStringList({"setting", "switch"}));
    EXPECT_FALSE(view->actionButton()->isHidden());
    EXPECT_EQ(view->actionButton()->currentTitle(), QStringLiteral("完成"));
    // 40 is the switch button's center: 10 + 60/2.
    EXPECT_EQ(view->grayArrowView()->center().x, 40);
}

// With defaultExpand set, the first layout opens the bar and reports it.
TEST_F(TopViewTest, DefaultExpandOpensOnceAtTheFirstLayout) {
    recorder->defaultExpand = true;
    auto view = bar();
    driver.advance(0.3);
    EXPECT_TRUE(view->arrowButton()->isExpanded());
    view->close();
    driver.advance(0.6);
    // A later layout pass after the close does not open it again, so only one "expand 1" appears.
    view->setNeedsLayout();
    driver.advance(0.3);
    EXPECT_FALSE(view->arrowButton()->isExpanded());
    EXPECT_EQ(recorder->events, QStringList({"expand 1", "expand 0"}));
}

TEST_F(TopViewTest, SelectingReportsReloadingDoesNot) {
    // A default index of 2 is applied by reloadMenu without any report.
    recorder->defaultIndex = 2;
    auto view = bar();
    view->reloadMenu();
    EXPECT_TRUE(recorder->events.isEmpty());
    view->selectMenuAtIndex(4);
    EXPECT_EQ(recorder->events, QStringList({"menu 4"}));
    // "游戏" is the fourth title, index 3, and a tap on it is reported like selectMenuAtIndex.
    driver.tap(QStringLiteral("游戏"));
    EXPECT_EQ(recorder->events, QStringList({"menu 4", "menu 3"}));
}

TEST_F(TopViewTest, TouchesOnTheBarPassThroughOnlyWhileClosed) {
    // The button covers x 300 to 375 and y 64 to 124, under the right end of the bar.
    auto behind = UIButton::create(CGRect(300, 64, 75, 60));
    int taps = 0;
    behind->addAction([&](UIControl&) { ++taps; }, UIControlEvent::touchUpInside);
    window->addSubview(behind);
    auto view = bar(60);  // below the 40-point arrow the bar itself shows
    // The tap lands 50 points into the 60-point bar, below the arrow, and reaches the button while
    // the bar is closed; once open, the bar keeps the same tap.
    driver.tapPoint(CGPoint(365, 64 + 50));
    EXPECT_EQ(taps, 1);
    tapArrow(*view);
    driver.advance(0.3);
    driver.tapPoint(CGPoint(365, 64 + 50));
    EXPECT_EQ(taps, 1);
}

TEST_F(TopViewTest, RendersClosedAndOpen) {
    using namespace widget_pixels;
    auto view = bar();
    view->reloadMenu();
    driver.settle();
    // Rendered at scale 2, so each point is two pixels.
    QImage image = view_snapshot::render(*view, 2);
    saveTestImage(image, "top_view_closed.png");
    EXPECT_GT(ink(image, CGRect(0, 5, 340, 30)), 200);  // the titles
    // The 0.3-point line covers 0.6 of a pixel row at 2x.
    EXPECT_GT(count(image, CGRect(0, 39, 375, 1), blended(palette::topBarLine(), 0.6), 1), 300);

    tapArrow(*view);
    driver.advance(0.3);
    image = view_snapshot::render(*view, 2);
    saveTestImage(image, "top_view_open.png");
    // Open, the action button's rectangle shows the accent color, with none of the palette's
    // nearby reds or accent neighbours.
    EXPECT_GT(count(image, CGRect(265, 5, 70, 30), palette::accent(), 40), 40);
    EXPECT_EQ(accentNeighbours(image, CGRect(265, 5, 70, 30)), 0);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(count(image, CGRect(265, 5, 70, 30), palette::selectionRed(), 6) +
                  count(image, CGRect(265, 5, 70, 30), palette::badgeRed(), 6),
              0);
    // Its own blue: the other blues of the palette lie within 30 levels.
    EXPECT_GT(count(image, CGRect(10, 5, 60, 30), palette::pageButtonBlue(), 0), 10);

    view->setEditMode(true);
    image = view_snapshot::render(*view, 2);
    saveTestImage(image, "top_view_open_edit.png");
    // In edit mode the switch button carries a different title, so its rectangle still has ink.
    EXPECT_GT(ink(image, CGRect(10, 5, 60, 30)), 20);

    driver.tap(QStringLiteral("栏目设置"));
    image = view_snapshot::render(*view, 2);
    saveTestImage(image, "top_view_setting_page.png");
    EXPECT_EQ(count(image, CGRect(265, 5, 70, 30), palette::accent(), 40), 0);
    // On the settings page the action button is hidden, so no accent is left; the marker rectangle
    // spans the grey arrow under the settings button, whose center is 80 + 60/2 = 110.
    EXPECT_GT(count(image, CGRect(100, 31, 20, 9), palette::outline(), 0), 5);  // the marker
}

}  // namespace

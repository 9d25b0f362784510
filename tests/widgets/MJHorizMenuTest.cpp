/*
 * Tests the horizontal menu widget in a 375 by 667 window, fed eight titles by a column data
 * source and watched by a delegate that logs each selection it is told of. Each test reloads the
 * menu, then taps, selects or scrolls it under virtual time. It reads back the item buttons found
 * by tag, their selection, fonts and frames, the content offset, and pixels of a screenshot. SetUp
 * only wires the source and the delegate, so items exist once a test has called reloadData. Taps
 * go through the driver by title text.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/CustomButton.h"
#include "widgets/MJHorizMenu.h"
#include "widgets/MJHorizMenuDataSource.h"
#include "widgets/MJHorizMenuDelegate.h"
#include "widgets/Palette.h"

#include <QtGui/QImage>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace {

// The home tab's columns; the default item is answered only when set.
class ColumnSource : public MJHorizMenuDataSource {
public:
    // The item count follows the title list, so clearing the titles gives a menu with no items.
    qint64 numberOfItemsForHorizMenu(MJHorizMenu&) override { return titles.size(); }
    UIColor backgroundColorForHorizMenu(MJHorizMenu&) override { return UIColor::whiteColor(); }
    UIImage selectedItemImageForHorizMenu(MJHorizMenu&) override {
        return CustomButton::createImageWithColor(palette::pageBackground());
    }
    // QStringList::value gives an empty string for an index out of range, so an unknown index
    // never throws.
    QString titleForItemAtIndex(MJHorizMenu&, qint64 index) override { return titles.value(index); }
    DelegateAnswer<qint64> defaultIndexSelected() override { return defaultIndex; }

    QStringList titles;
    std::optional<qint64> defaultIndex;
};

class LoggingMenuDelegate : public MJHorizMenuDelegate {
public:
    // Records every index it is told of, repeats included, and answers yes, unlike
    // SilentMenuDelegate below.
    Implemented itemSelectedAtIndex(MJHorizMenu&, qint64 index) override {
        selected << index;
        return Implemented::yes;
    }
    QList<qint64> selected;
};

// Overrides nothing, so it stands for a delegate that lacks the selection method.
class SilentMenuDelegate : public MJHorizMenuDelegate {};

class MJHorizMenuTest : public ::testing::Test {
protected:
    // The menu spans the window's width at y 64, 40 high; pixel checks below add 64 to menu-local
    // heights.
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(palette::pictureGround());
        window->makeKeyAndVisible();
        menu = MJHorizMenu::create(CGRect(0, 64, 375, 40));
        window->addSubview(menu);
        source->titles = {QStringLiteral("推荐"),   QStringLiteral("新闻"),     QStringLiteral("动漫"),
                          QStringLiteral("游戏"),   QStringLiteral("影视明星"), QStringLiteral("小说"),
                          QStringLiteral("二次元"), QStringLiteral("虚拟偶像")};
        menu->setDataSource(source);
        menu->setItemSelectedDelegate(delegate);
    }

    // Items are tagged itemTagBase plus their index; for an index with no such button the cast
    // gives null, so callers stay below itemCount().
    UIButton* item(qint64 i) const {
        return dynamic_cast<UIButton*>(menu->viewWithTag(MJHorizMenu::itemTagBase + int(i)));
    }
    // Lists the selected items in ascending order, so an exact list also proves no second item is
    // selected.
    QList<qint64> selectedItems() const {
        QList<qint64> found;
        for (qint64 i = 0; i < menu->itemCount(); ++i) {
            if (item(i)->isSelected()) found << i;
        }
        return found;
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<MJHorizMenu> menu;
    // Built with the fixture so SetUp can fill the titles before handing the source to the menu.
    std::shared_ptr<ColumnSource> source = std::make_shared<ColumnSource>();
    std::shared_ptr<LoggingMenuDelegate> delegate = std::make_shared<LoggingMenuDelegate>();
};

TEST_F(MJHorizMenuTest, EightItemsWithTheSelectedOneUnderlinedAndScrolledTo) {
    EXPECT_TRUE(menu->bounces());
    EXPECT_TRUE(menu->alwaysBounceHorizontal());
    EXPECT_FALSE(menu->alwaysBounceVertical());
    EXPECT_FALSE(menu->showsHorizontalScrollIndicator());
    EXPECT_FALSE(menu->showsVerticalScrollIndicator());

    menu->reloadData();
    ASSERT_EQ(menu->itemCount(), 8);
    EXPECT_GT(menu->contentSize().width, 375);
    // A selection by index also reaches the delegate, as the logged 5 below shows.
    menu->setSelectedIndex(5, false);
    driver.advance(1);

    UIButton* chosen = item(5);
    EXPECT_EQ(selectedItems(), QList<qint64>({5}));
    EXPECT_EQ(menu->selectedButton().get(), chosen);
    EXPECT_EQ(delegate->selected, QList<qint64>({5}));
    auto* custom = dynamic_cast<CustomButton*>(chosen);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->lineView()->superview(), chosen);
    // The underline is 2 pt at the foot of the 40 pt item, so it starts at y 38, as wide as the
    // button.
    EXPECT_EQ(custom->lineView()->frame(), CGRect(0, 38, chosen->frame().size.width, 2));
    const CGFloat x = chosen->frame().origin.x;
    // Mirrors the scroll rule: if the item starts within 160 of the content's end the menu scrolls
    // to the end, else to x minus 100 in float; for x 500 in 1000 that is 400.
    const CGFloat expected =
        x + 160 >= menu->contentSize().width ? menu->contentSize().width - 375 : float(x) - 100.0f;
    EXPECT_DOUBLE_EQ(menu->contentOffset().x, expected);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("mj_horiz_menu.png"));
    // Screenshot pixels per point, e.g. 2 for a 750 pixel wide shot.
    const qreal k = shot.width() / 375.0;
    const CGFloat left = x - menu->contentOffset().x;
    // 10 pt into the chosen item and 1 pt above its foot lies inside the underline, which is drawn
    // red.
    EXPECT_EQ(shot.pixelColor(int(k * (left + 10)), int(k * (64 + 39))), palette::selectionRed().toQColor());
    // Near the top of the chosen item the selected-item image shows in the page background grey.
    EXPECT_EQ(shot.pixelColor(int(k * (left + 3)), int(k * (64 + 5))), palette::pageBackground().toQColor());
    // Near the menu's left edge at that height the white menu background shows.
    EXPECT_EQ(shot.pixelColor(int(k * 2), int(k * (64 + 5))), QColor(Qt::white));
}

// A reload that would build the menu it shows keeps its items; a change of
// items, default, size or offset, or a tap in between, builds them anew.
TEST_F(MJHorizMenuTest, AReloadOfAnUntouchedMenuForTheSameItemsKeepsIt) {
    source->defaultIndex = 0;
    // Subview 0 is the progress view, so index 1 is the first item; a new pointer there means the
    // items were built anew.
    const auto first = [&] { return menu->subviews()[1]; };
    struct Case {
        const char* between;
        std::function<void()> change;
        bool rebuilt;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a title", [&] { source->titles[7] = QStringLiteral("历史"); }, true},
        {"the default item", [&] { source->defaultIndex = 1; }, true},
        {"the height", [&] { menu->setFrame(CGRect(0, 64, 375, 44)); }, true},
        {"the offset", [&] { menu->setContentOffset(CGPoint(20, 0)); }, true},
        {"a tap", [&] { ASSERT_TRUE(driver.tap(QStringLiteral("动漫"))); }, true},
        {"a subview", [&] { menu->addSubview(UIView::create(CGRect())); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        // Each round starts from offset 0, so the offset case does not leak into the next one.
        menu->setContentOffset(CGPoint(0, 0));
        menu->reloadData();
        // Settling first makes the state compared against the one the menu rests in after a
        // reload.
        driver.settle();
        const auto before = first();
        c.change();
        menu->reloadData();
        EXPECT_EQ(first() != before, c.rebuilt);
        EXPECT_EQ(menu->itemCount(), 8);
        // Whatever came between, the default item is the only one selected afterwards, so a tap's
        // selection does not outlive a reload.
        EXPECT_EQ(selectedItems(), QList<qint64>({*source->defaultIndex}));
    }
}

TEST_F(MJHorizMenuTest, ZeroItemsOrNoSourceLeaveOnlyTheEmptyProgressView) {
    source->titles.clear();
    std::shared_ptr<MJHorizMenuDataSource> none;
    // First with the emptied source, then with none set at all.
    for (bool withSource : {true, false}) {
        SCOPED_TRACE(withSource);
        // none is an empty pointer, so the menu has no source to ask.
        if (!withSource) menu->setDataSource(none);
        menu->reloadData();
        EXPECT_EQ(menu->itemCount(), 0);
        EXPECT_EQ(menu->contentSize(), CGSize(0, 0));
        ASSERT_EQ(menu->subviews().size(), 1u);
        EXPECT_EQ(menu->subviews()[0], menu->progressView());
        // With nothing to show the progress view stays zero-sized and blue.
        EXPECT_EQ(menu->progressView()->frame(), CGRect());
        EXPECT_EQ(menu->progressView()->backgroundColor(), UIColor::blueColor());
    }
    // The source is held weakly: dropping it empties the next reload.
    menu->setDataSource(source);
    source->titles = {QStringLiteral("推荐")};
    menu->reloadData();
    EXPECT_EQ(menu->itemCount(), 1);
    // The fixture held the last strong pointer, so the menu's next reload finds no source.
    source.reset();
    menu->reloadData();
    EXPECT_EQ(menu->itemCount(), 0);
}

TEST_F(MJHorizMenuTest, TitleFontsFollowTheTaps) {
    menu->reloadData();
    driver.settle();
    // Writes the first four items' fonts as b or r for bold or regular plus the point size, e.g.
    // "b15 r13 b15 r15".
    const auto fonts = [&] {
        QStringList found;
        for (qint64 i = 0; i < 4; ++i) {
            const UIFont f = item(i)->titleLabel()->font();
            found << QStringLiteral("%1%2").arg(f.isBold() ? "b" : "r").arg(f.pointSize());
        }
        return found.join(' ');
    };
    EXPECT_EQ(fonts(), "b15 b15 b15 b15");
    EXPECT_EQ(item(0)->currentTitleColor(), palette::menuTitle());
    ASSERT_TRUE(driver.tap(QStringLiteral("新闻")));
    EXPECT_EQ(fonts(), "b15 r15 b15 b15");
    EXPECT_EQ(item(1)->currentTitleColor(), palette::selectionRed());
    ASSERT_TRUE(driver.tap(QStringLiteral("游戏")));
    // The item the tap left turns regular 13, while items never tapped stay bold 15.
    EXPECT_EQ(fonts(), "b15 r13 b15 r15");
    ASSERT_TRUE(driver.tap(QStringLiteral("游戏")));
    // A tap on the item already chosen changes no font, yet the delegate still hears of it.
    EXPECT_EQ(fonts(), "b15 r13 b15 r15");
    EXPECT_EQ(selectedItems(), QList<qint64>({3}));
    EXPECT_EQ(delegate->selected, QList<qint64>({1, 3, 3}));
}

TEST_F(MJHorizMenuTest, ScrollingTowardsAnItemsLeftEdge) {
    menu->reloadData();
    struct Case {
        CGFloat contentWidth;
        CGFloat x;
        CGFloat expectedOffset;
    };
    // Every case starts at offset 37, so a case that leaves the offset alone can be told from one
    // that sets it to 0.
    const CGFloat unchanged = 37;
    // For content 1000 wide an x under 100 goes to 0 and a larger x to x minus 100 in float, e.g.
    // 500 to 400; from 840 on, x plus 160 reaches 1000, so the offset is the end, 1000 minus 375,
    // 625.
    const Case cases[] = {
        {1000, 50, 0},
        {1000, 99.5, 0},
        {1000, 100, unchanged},  // the offset would be 0: nothing happens
        {1000, 100.7, float(100.7) - 100.0f},
        {1000, 500, 400},
        {1000, 839, 739},
        {1000, 840, 625},       // within 160 of the end: the end
        {375, 500, unchanged},  // not wider than the menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Only the width matters to the rule; the height is left 0.
        menu->setContentSize(CGSize(c.contentWidth, 0));
        menu->setContentOffset(CGPoint(unchanged, 0));
        menu->moveScrolViewWithX(c.x, false);
        // A second of virtual time lets any move finish before the offset is read.
        driver.advance(1);
        EXPECT_DOUBLE_EQ(menu->contentOffset().x, c.expectedOffset);
    }
}

TEST_F(MJHorizMenuTest, ItemWidthsAreTitlePlus30AndStartsAreTruncated) {
    source->titles = {QStringLiteral("Wiki"), QStringLiteral("fill"), QStringLiteral("日本 anime"),
                      QStringLiteral("il")};
    menu->reloadData();
    NSTextAttributes attributes;
    attributes.font = UIFont::boldSystemFontOfSize(15);
    CGFloat x = 0;
    bool sawFraction = false;
    for (qint64 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Titles are measured as the menu does, bold 15 within a 40 high box, so the expected
        // widths match its own.
        const CGFloat measured = TextMeasure::boundingRect(source->titles[i], CGSize(1e9, 40),
                                                           TextMeasure::usesLineFragmentOrigin, attributes)
                                     .size.width;
        sawFraction = sawFraction || measured != std::floor(measured);
        // Each frame keeps the fractional width, but the next item starts at the truncated sum; a
        // 27.4 wide title gives a 57.4 wide item and the next one at 57.
        EXPECT_EQ(item(i)->frame(), CGRect(x, 0, measured + 30, 40));
        x = std::trunc(x + measured + 30);
    }
    EXPECT_TRUE(sawFraction);  // else this case shows nothing
    // The content width is the last truncated start; its height stays 0.
    EXPECT_EQ(menu->contentSize(), CGSize(x, 0));
}

TEST_F(MJHorizMenuTest, TheDefaultIndexOnlyMarksAnItemInRange) {
    struct Case {
        qint64 index;
        QList<qint64> selected;
    };
    // Only 6 lies in 0 to 7; -1, 8 (the count), -10000 and the largest qint64 mark nothing.
    for (const Case& c : {Case{6, {6}}, Case{-1, {}}, Case{8, {}}, Case{-10000, {}},
                          Case{std::numeric_limits<qint64>::max(), {}}}) {
        SCOPED_TRACE(c.index);
        source->defaultIndex = c.index;
        // Reset each round so the out-of-range cases can show that a reload leaves the offset at
        // 0.
        menu->setContentOffset(CGPoint(0, 0));
        menu->reloadData();
        driver.advance(1);
        EXPECT_EQ(selectedItems(), c.selected);
        // A default marks an item without making it the selected button or telling the delegate.
        EXPECT_FALSE(menu->selectedButton());
        EXPECT_TRUE(delegate->selected.isEmpty());
        if (!c.selected.isEmpty()) {
            UIButton* marked = item(c.selected[0]);
            EXPECT_TRUE(marked->titleLabel()->font().isBold());
            // Marking item 6 scrolls the menu towards it.
            EXPECT_GT(menu->contentOffset().x, 0);
        } else {
            EXPECT_EQ(menu->contentOffset().x, 0);
        }
    }
}

TEST_F(MJHorizMenuTest, ADelegateWithoutTheMethodStillSelects) {
    auto silent = std::make_shared<SilentMenuDelegate>();
    menu->setItemSelectedDelegate(silent);
    menu->reloadData();
    driver.settle();
    ASSERT_TRUE(driver.tap(QStringLiteral("动漫")));
    EXPECT_EQ(menu->selectedButton().get(), item(2));
    EXPECT_EQ(selectedItems(), QList<qint64>({2}));
    // The logging delegate was replaced, so it heard nothing of the tap.
    EXPECT_TRUE(delegate->selected.isEmpty());
    // A reload keeps the old selected button, though it is gone from the menu.
    auto before = menu->selectedButton();
    menu->reloadData();
    EXPECT_EQ(menu->selectedButton(), before);
    // The kept button is detached from any view after the rebuild.
    EXPECT_EQ(before->superview(), nullptr);
    // The rebuilt items have no default, so none of them is selected.
    EXPECT_TRUE(selectedItems().isEmpty());
}

}  // namespace

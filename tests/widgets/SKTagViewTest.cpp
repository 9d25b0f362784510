/*
 * Covers SKTag's default fields, the SKTagButton built from a tag, and SKTagView, a cloud that
 * lays buttons out left to right and wraps them onto lines. The cloud's padding, its gap between
 * buttons and its gap between lines feed both intrinsicContentSize and the frames a layout pass
 * gives; the tables below trace those numbers. skBoxTag makes tags with no text whose size comes
 * from padding alone, so every expected size is exact arithmetic. Later tests add selection
 * colours, tap reporting, constraint-driven layout and a rendered screenshot checked by pixel
 * colour.
 */
#include "widgets/SKTagView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/SKTag.h"
#include "widgets/SKTagButton.h"

using namespace widget_pixels;

namespace {

// Supplies the window, driver and shoot used by the placed-cloud tests.
class SKTagViewTest : public WidgetScreen {};

// A tag with no text whose button is exactly w x h (the padding alone).
std::shared_ptr<SKTag> skBoxTag(CGFloat w, CGFloat h) {
    auto tag = SKTag::tagWithText(QString());
    // Half the size on each side: 50 × 20 becomes insets 10, 25, 10, 25, so an empty button is
    // exactly 50 × 20.
    tag->padding = UIEdgeInsets(h / 2, w / 2, h / 2, w / 2);
    return tag;
}

// gap goes to setInsets, the space between buttons on a line; lineGap goes to setLineSpace, the
// space between lines.
std::shared_ptr<SKTagView> skCloud(const UIEdgeInsets& padding, CGFloat gap, int lineGap) {
    auto cloud = SKTagView::create();
    cloud->setPadding(padding);
    cloud->setInsets(gap);
    cloud->setLineSpace(lineGap);
    return cloud;
}

TEST(SKTagTest, RecordDefaultsAndButton) {
    auto tag = SKTag::tagWithText(QStringLiteral("御姐"));
    EXPECT_EQ(tag->text, QStringLiteral("御姐"));
    EXPECT_EQ(tag->textColor, UIColor::blackColor());
    EXPECT_EQ(tag->selectedTextColor, UIColor::blackColor());
    EXPECT_EQ(tag->bgColor, UIColor::whiteColor());
    EXPECT_TRUE(tag->bgImg.isNull());
    EXPECT_EQ(tag->cornerRadius, 0);
    EXPECT_TRUE(tag->borderColor.isNil());
    EXPECT_EQ(tag->selectedBorderColor, UIColor::redColor());
    EXPECT_EQ(tag->borderWidth, 0);
    EXPECT_EQ(tag->padding, UIEdgeInsets());
    EXPECT_EQ(tag->fontSize, 15);
    EXPECT_TRUE(tag->enable);
    EXPECT_FALSE(tag->object);

    tag->padding = UIEdgeInsets(5, 6, 7, 8);
    tag->cornerRadius = 5;
    tag->borderWidth = 1;
    tag->borderColor = palette::outline();
    tag->enable = false;
    // The button takes its title, content insets, border, corner radius and enabled state from the
    // tag, and clips to its rounded corners.
    auto button = SKTagButton::buttonWithTag(tag);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->tagItem(), tag);
    EXPECT_EQ(button->titleForState(UIControlState::normal), tag->text);
    EXPECT_EQ(button->contentEdgeInsets(), tag->padding);
    EXPECT_EQ(button->layer()->borderColor(), palette::outline());
    EXPECT_EQ(button->layer()->borderWidth(), 1);
    EXPECT_EQ(button->layer()->cornerRadius(), 5);
    EXPECT_TRUE(button->layer()->masksToBounds());
    EXPECT_FALSE(button->isUserInteractionEnabled());
    EXPECT_EQ(button->titleLabel()->font().pointSize(), 15);
    EXPECT_FALSE(SKTagButton::buttonWithTag(nullptr));
}

// With padding 10, gap 10 and limit 200, three 50-wide buttons take 10 + 3 × 50 + 2 × 10 + 10 =
// 190 and a fourth would end at 250, so it wraps: 190 × (10 + 20 + 10 + 20 + 10) = 190 × 70. A
// button wider than the limit gets its own line (270 wide). A limit of 0 keeps every button on one
// line, and singleLine does the same with padding 1, 2, 3, 4: 2 + 200 + 30 + 4 = 236 by 1 + 20 + 3
// = 24. An empty cloud is 0 × 0 whatever its padding.
TEST(SKTagTest, IntrinsicSizeFollowsTheWrappingRule) {
    struct Case {
        const char* name;
        int count;
        CGSize button;
        UIEdgeInsets padding;
        CGFloat gap;
        int lineGap;
        CGFloat width;
        bool singleLine;
        CGSize expected;
    } cases[] = {
        {"empty", 0, {50, 20}, {10, 10, 10, 10}, 10, 10, 200, false, {0, 0}},
        {"three then one", 4, {50, 20}, {10, 10, 10, 10}, 10, 10, 200, false, {190, 70}},
        {"exact fit", 3, {50, 20}, {10, 10, 10, 10}, 10, 10, 190, false, {190, 40}},
        {"wider than the limit", 2, {250, 20}, {10, 10, 10, 10}, 10, 10, 200, false, {270, 70}},
        {"no width yet", 4, {50, 20}, {10, 10, 10, 10}, 10, 10, 0, false, {10 + 200 + 10 + 30, 40}},
        {"single line", 4, {50, 20}, {1, 2, 3, 4}, 10, 10, 200, true, {2 + 200 + 4 + 30, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cloud = skCloud(c.padding, c.gap, c.lineGap);
        cloud->setSingleLine(c.singleLine);
        cloud->setPreferredMaxLayoutWidth(c.width);
        for (int i = 0; i < c.count; ++i) cloud->addTag(skBoxTag(c.button.width, c.button.height));
        EXPECT_EQ(cloud->intrinsicContentSize(), c.expected);
    }
}

// Inserting at or past the count appends and a null tag is ignored; removing a tag not held, or an
// index past the end, changes nothing. titles also checks that subview order always matches
// tags().
TEST(SKTagTest, AddInsertAndRemoveKeepButtonsInTagOrder) {
    auto cloud = SKTagView::create();
    auto a = SKTag::tagWithText("a"), b = SKTag::tagWithText("b"), c = SKTag::tagWithText("c"),
         d = SKTag::tagWithText("d");
    cloud->addTag(a);
    cloud->insertTag(b, 1);  // at the count: appends
    cloud->insertTag(c, 0);
    cloud->insertTag(d, 99);  // beyond: appends
    cloud->addTag(nullptr);
    auto titles = [&] {
        QStringList out;
        for (const auto& v : cloud->subviews())
            out << std::dynamic_pointer_cast<SKTagButton>(v)->tagItem()->text;
        QStringList tagsText;
        for (const auto& t : cloud->tags()) tagsText << t->text;
        EXPECT_EQ(out, tagsText);
        return out.join(',');
    };
    EXPECT_EQ(titles(), "c,a,b,d");
    cloud->removeTag(SKTag::tagWithText("a"));  // not held
    cloud->removeTagAtIndex(4);
    EXPECT_EQ(titles(), "c,a,b,d");
    cloud->removeTag(a);
    cloud->removeTagAtIndex(0);
    EXPECT_EQ(titles(), "b,d");
    // allTags and tags hand back the same list object.
    EXPECT_EQ(&cloud->allTags(), &cloud->tags());
    EXPECT_FALSE(cloud->itemAtIndex(2));
    EXPECT_FALSE(cloud->itemAtIndex(99));
    EXPECT_EQ(cloud->itemAtIndex(1)->tagItem(), d);
    cloud->removeAllTags();
    EXPECT_EQ(titles(), "");
    EXPECT_EQ(cloud->intrinsicContentSize(), CGSize(0, 0));
    EXPECT_FALSE(cloud->itemAtIndex(0));
}

// selectedTag with an index equal to the count selects nothing. A selected button takes the tag's
// selectedBorderColor (red by default) and selectedTextColor; a tag whose selected text colour is
// none keeps its normal title colour. Deselecting puts back the normal border, and out-of-range or
// empty-cloud calls do nothing.
TEST(SKTagTest, SelectionMovesBorderAndTitleColours) {
    auto cloud = SKTagView::create();
    auto plain = SKTag::tagWithText("plain");
    plain->borderColor = palette::outline();
    plain->borderWidth = 1;
    plain->selectedTextColor = UIColor();  // none: keeps its title colour
    plain->textColor = palette::mutedText();
    auto red = SKTag::tagWithText("red");
    red->borderColor = palette::outline();
    red->selectedBorderColor = palette::accent();
    red->selectedTextColor = palette::accent();
    cloud->addTag(plain);
    cloud->addTag(red);

    cloud->selectedTag(2);  // the count: nothing
    EXPECT_EQ(cloud->selectedItemCount(), 0u);
    cloud->selectedAll();
    ASSERT_EQ(cloud->selectedItemCount(), 2u);
    EXPECT_EQ(cloud->selectedItems()[0], cloud->itemAtIndex(0));
    EXPECT_EQ(cloud->itemAtIndex(0)->layer()->borderColor(), UIColor::redColor());
    EXPECT_EQ(cloud->itemAtIndex(0)->currentTitleColor(), palette::mutedText());
    EXPECT_EQ(cloud->itemAtIndex(1)->layer()->borderColor(), palette::accent());
    EXPECT_EQ(cloud->itemAtIndex(1)->currentTitleColor(), palette::accent());
    cloud->deSelectedTag(0);
    EXPECT_EQ(cloud->itemAtIndex(0)->layer()->borderColor(), palette::outline());
    EXPECT_EQ(cloud->selectedItems(), std::vector{cloud->itemAtIndex(1)});
    cloud->deSelectedAll();
    EXPECT_EQ(cloud->selectedItemCount(), 0u);
    EXPECT_EQ(cloud->itemAtIndex(1)->layer()->borderColor(), palette::outline());
    cloud->deSelectedTag(7);
    SKTagView::create()->selectedAll();  // empty: nothing
}

// The cloud in a window: left, top and width from the parent, height from
// its intrinsic size.
std::shared_ptr<SKTagView> skPlace(const std::shared_ptr<UIWindow>& window,
                                   const std::shared_ptr<SKTagView>& cloud, CGFloat top, CGFloat width) {
    // The cloud gets no height constraint, so its height comes from its intrinsic size.
    window->addSubview(cloud);
    cloud->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(window).offset(0);
        m.top().equalTo(window).offset(top);
        m.width().equalTo(width);
    });
    return cloud;
}

// Seven 50 × 20 buttons at width 200 make three lines, 10 + 3 × 20 + 2 × 10 + 10 = 100 tall; six
// make two lines, 70. At 260 four fit (10 + 4 × 50 + 3 × 10 + 10 = 250), so six still make two
// lines.
TEST_F(SKTagViewTest, LayoutPassPlacesButtonsByTheRuleAndRearranges) {
    const UIEdgeInsets p(10, 10, 10, 10);
    auto cloud = skPlace(window, skCloud(p, 10, 10), 40, 200);
    for (int i = 0; i < 7; ++i) cloud->addTag(skBoxTag(50, 20));
    // 50 x 20 buttons, gaps of 10 inside a padding of 10: three to a line
    // in 200 points (the fourth would end at 250), four in 260.
    auto check = [&](CGFloat W, const std::vector<CGPoint>& origins, CGFloat height, const char* when) {
        SCOPED_TRACE(when);
        // The layout pass is what sets preferredMaxLayoutWidth to the constrained width, so each
        // check settles and lays out first.
        driver.settle();
        window->layoutIfNeeded();
        EXPECT_EQ(cloud->preferredMaxLayoutWidth(), W);
        EXPECT_TRUE(cloud->didSetup());
        ASSERT_EQ(cloud->subviews().size(), origins.size());
        for (std::size_t i = 0; i < origins.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cloud->subviews()[i]->frame(), CGRect(origins[i].x, origins[i].y, 50, 20));
        }
        EXPECT_EQ(cloud->frame().size.height, cloud->intrinsicContentSize().height);
        EXPECT_EQ(cloud->frame().size.height, height);
    };
    check(200, {{10, 10}, {70, 10}, {130, 10}, {10, 40}, {70, 40}, {130, 40}, {10, 70}}, 100, "three a line");
    cloud->removeTagAtIndex(1);
    check(200, {{10, 10}, {70, 10}, {130, 10}, {10, 40}, {70, 40}, {130, 40}}, 70, "after a removal");
    cloud->updateConstraintsWith([&](ConstraintMaker& m) { m.width().equalTo(260.0); });
    check(260, {{10, 10}, {70, 10}, {130, 10}, {190, 10}, {10, 40}, {70, 40}}, 70, "after a width change");
}

// Taps go to indexes 1, 0, 3 and 2; the disabled tag at 3 reports nothing, leaving 1, 0, 2, and no
// tap changes the selection.
TEST_F(SKTagViewTest, TapsReportTheIndexOnlyWhenEnabled) {
    auto cloud = skPlace(window, skCloud({10, 10, 10, 10}, 10, 10), 40, 375);
    std::vector<std::uint64_t> taps;
    cloud->setDidClickTagAtIndex([&](std::uint64_t index) { taps.push_back(index); });
    for (const char* text : {"one", "two", "three"}) cloud->addTag(SKTag::tagWithText(text));
    auto off = SKTag::tagWithText("mute");
    off->enable = false;
    cloud->addTag(off);
    driver.settle();
    for (std::size_t i : {1u, 0u, 3u, 2u}) driver.tapView(*cloud->itemAtIndex(i));
    EXPECT_EQ(taps, (std::vector<std::uint64_t>{1, 0, 2}));
    EXPECT_EQ(cloud->selectedItemCount(), 0u);  // a tap selects nothing
}

// Seven short tags at width 250 wrap to a second line; tags 1 and 4 are selected, so their border
// and title use the accent colour and the others use outline and muted text.
TEST_F(SKTagViewTest, HomeFilterCloudRenders) {
    // Narrow enough to wrap onto a second line.
    auto cloud = skPlace(window, skCloud({10, 10, 10, 10}, 10, 10), 40, 250);
    cloud->setBackgroundColor(UIColor::whiteColor());
    for (const char* text : {"全部", "动漫", "游戏", "影视", "小说", "古风", "原创"}) {
        auto tag = SKTag::tagWithText(QString::fromUtf8(text));
        tag->textColor = palette::mutedText();
        tag->borderColor = palette::outline();
        tag->borderWidth = 1;
        tag->selectedTextColor = palette::accent();
        tag->selectedBorderColor = palette::accent();
        tag->fontSize = 12;
        tag->padding = UIEdgeInsets(5, 5, 5, 5);
        tag->cornerRadius = 5;
        cloud->addTag(tag);
    }
    cloud->selectedTag(1);
    cloud->selectedTag(4);
    const QImage image = shoot(QStringLiteral("sktagview_home_filter.png"));
    // The last tag's top is below the first tag's bottom, so the cloud really wrapped.
    EXPECT_GT(cloud->itemAtIndex(6)->frame().minY(), cloud->itemAtIndex(0)->frame().maxY());
    EXPECT_EQ(cloud->frame().size.height, cloud->intrinsicContentSize().height);
    for (std::size_t i = 0; i < cloud->tags().size(); ++i) {
        SCOPED_TRACE(i);
        const auto button = cloud->itemAtIndex(i);
        const CGRect f = button->convertRectToView(button->bounds(), nullptr);
        const bool selected = i == 1 || i == 4;
        const UIColor border = selected ? palette::accent() : palette::outline();
        const UIColor other = selected ? palette::outline() : palette::accent();
        // The left edge column is border.
        const CGRect edge(f.minX(), f.minY() + 6, 1, f.size.height - 12);
        EXPECT_GT(count(image, edge, border, 0), 10);
        EXPECT_EQ(count(image, edge, other, 20), 0);
        // Title ink in its colour.
        const CGRect inside(f.minX() + 4, f.minY() + 4, f.size.width - 8, f.size.height - 8);
        EXPECT_GT(count(image, inside, selected ? palette::accent() : palette::mutedText(), 0), 5);
        if (!selected) {
            EXPECT_EQ(count(image, inside, palette::accent(), 30), 0);
        }
        EXPECT_EQ(accentNeighbours(image, inside), 0);
    }
}

}  // namespace

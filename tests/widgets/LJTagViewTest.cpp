/*
 * Tests a container that wraps its subviews into rows within its preferred maximum layout width,
 * using padding, a gap between items and a gap between rows. `LJFixedBox` supplies views of fixed
 * intrinsic size, and `ljLayout` builds a container with given padding and gaps. The tests check
 * the intrinsic-size rule on worked cases and the `didSetup` flag that subview and width changes
 * clear. They also check the exact frames after a constraint-driven layout pass, including after a
 * removal and a width change. A final test renders category buttons at two widths.
 */
#include "widgets/LJTagView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

using namespace widget_pixels;

namespace {

class LJTagViewTest : public WidgetScreen {};

// A view of a fixed intrinsic size.
class LJFixedBox : public UIView {
public:
    // The size is stored after construction and returned unchanged as the intrinsic size.
    static std::shared_ptr<LJFixedBox> make(CGSize size) {
        auto box = std::shared_ptr<LJFixedBox>(new LJFixedBox());
        box->size_ = size;
        return box;
    }
    CGSize intrinsicContentSize() const override { return size_; }

private:
    CGSize size_;
};

// `h` becomes the gap between items in a row, and `v` the gap between rows.
std::shared_ptr<LJTagView> ljLayout(const UIEdgeInsets& padding, CGFloat h, CGFloat v) {
    auto layout = LJTagView::create();
    layout->setPadding(padding);
    layout->setItemMargin(h);
    layout->setItemVerticalMargin(v);
    return layout;
}

// The padding reads top, left, bottom, right. In "two then one", 40 + 8 + 40 = 88 fits in 100 but
// a third box would need 136, so it wraps, giving a height of 20 + 5 + 20 = 45. With width 0 the
// size is just (left, top) = (4, 3). In "wider than the limit", the 150 row sets the width to 2 +
// 150 + 4 = 156. In "row height of its opener", the first row counts as 30 high, giving 30 + 5 +
// 20.
TEST(LJTagTest, IntrinsicSizeFollowsTheRowRule) {
    struct Case {
        const char* name;
        std::vector<CGSize> views;
        UIEdgeInsets padding;
        CGFloat h, v, width;
        CGSize expected;
    } cases[] = {
        {"empty", {}, {3, 4, 5, 6}, 8, 5, 100, {0, 0}},
        {"two then one", {{40, 20}, {40, 20}, {40, 20}}, {}, 8, 5, 100, {88, 45}},
        {"not laid out", {{40, 20}, {40, 20}, {40, 20}}, {3, 4, 5, 6}, 8, 5, 0, {4, 3}},
        {"wider than the limit", {{150, 20}, {30, 10}}, {1, 2, 3, 4}, 8, 5, 100, {156, 1 + 20 + 10 + 3 + 5}},
        {"row height of its opener", {{40, 30}, {40, 10}, {40, 20}}, {}, 8, 5, 100, {88, 30 + 20 + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = ljLayout(c.padding, c.h, c.v);
        layout->setPreferredMaxLayoutWidth(c.width);
        for (CGSize size : c.views) layout->addSubview(LJFixedBox::make(size));
        EXPECT_EQ(layout->intrinsicContentSize(), c.expected);
    }
}

TEST(LJTagTest, SubviewChangesAndWidthMarkTheArrangementStale) {
    auto layout = LJTagView::create();
    // An empty view still counts as set up, but it makes no constraints because it has no subview
    // to attach them to.
    layout->updateWrappingConstrains();
    EXPECT_TRUE(layout->didSetup());
    EXPECT_TRUE(layout->tagsConstraints().empty());  // nothing to attach to
    auto box = LJFixedBox::make({10, 10});
    layout->addSubview(box);
    EXPECT_FALSE(layout->didSetup());
    layout->updateWrappingConstrains();
    EXPECT_TRUE(layout->didSetup());
    // Setting the width it already has (0) leaves the flag set. A different width (50) or a
    // removed subview clears it.
    layout->setPreferredMaxLayoutWidth(0);  // the same: nothing
    EXPECT_TRUE(layout->didSetup());
    layout->setPreferredMaxLayoutWidth(50);
    EXPECT_FALSE(layout->didSetup());
    layout->updateWrappingConstrains();
    box->removeFromSuperview();
    EXPECT_FALSE(layout->didSetup());
}

TEST_F(LJTagViewTest, LayoutPassWrapsRowsExactlyAndRearranges) {
    // The padding is top 2, left 3, bottom 4 and right 5, with gaps of 8 and 5, and the width is
    // constrained to 100.
    auto layout = ljLayout({2, 3, 4, 5}, 8, 5);
    window->addSubview(layout);
    layout->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(window).offset(10);
        m.top().equalTo(window).offset(40);
        m.width().equalTo(100.0);
    });
    // Row openers of differing heights: the next row starts exactly the gap
    // below the previous view, never lower.
    const std::vector<CGSize> sizes{{40, 20}, {40, 20}, {40, 30}, {20, 30}, {90, 10}};
    for (CGSize size : sizes) layout->addSubview(LJFixedBox::make(size));
    // Before layout the width is 0, so the intrinsic size is (left, top) = (3, 2).
    EXPECT_EQ(layout->intrinsicContentSize(), CGSize(3, 2));  // before any layout

    // The check mirrors the layout rule. The first view goes at (left, top). A view fits if right
    // padding + x + 8 + width ≤ W, and then it is centred on the previous view. Otherwise it wraps
    // to x 3, 5 below the previous view's bottom. At W 100 the views land at y 2, 2, 27, 27 and
    // 62, so the container is 72 + 4 = 76 high.
    auto check = [&](CGFloat W, const char* when) {
        SCOPED_TRACE(when);
        driver.settle();
        window->layoutIfNeeded();
        // After layout, the preferred width is expected to follow the constrained width.
        EXPECT_EQ(layout->preferredMaxLayoutWidth(), W);
        const auto& views = layout->subviews();
        CGFloat x = 0;
        for (std::size_t i = 0; i < views.size(); ++i) {
            SCOPED_TRACE(i);
            const CGSize s = views[i]->intrinsicContentSize();
            CGRect want;
            if (i == 0) {
                want = CGRect(3, 2, s.width, s.height);
            } else if (5 + x + 8 + s.width <= W) {
                const CGRect prev = views[i - 1]->frame();
                want = CGRect(x + 8, prev.midY() - s.height / 2, s.width, s.height);
            } else {
                want = CGRect(3, views[i - 1]->frame().maxY() + 5, s.width, s.height);
            }
            x = want.maxX();
            EXPECT_EQ(views[i]->frame(), want);
        }
        // The container ends the bottom padding below the last view. (Its
        // intrinsic height counts each row at its opener's height, so it
        // matches only when no later view in a row is taller; see the
        // rendering test.)
        EXPECT_EQ(layout->frame().size.height, views.back()->frame().maxY() + 4);
    };
    check(100, "laid out");
    layout->subviews()[1]->removeFromSuperview();
    check(100, "after a removal");
    layout->updateConstraintsWith([&](ConstraintMaker& m) { m.width().equalTo(200.0); });
    // Widening to 200 lets more views share a row, and the same rule must still hold.
    check(200, "after a width change");
}

// Thirteen alike-styled buttons are laid out at widths 320 and 375, stacked 200 pt apart, then
// shot.
TEST_F(LJTagViewTest, CategoryButtonsRenderAtBothWidths) {
    const QStringList names{"动漫", "游戏", "影视", "小说", "古风", "原创", "二次元",
                            "同人", "真人", "其他", "科幻", "历史", "校园"};
    std::vector<std::shared_ptr<LJTagView>> layouts;
    CGFloat top = 30;
    for (CGFloat width : {320.0, 375.0}) {
        auto layout = ljLayout({5, 5, 5, 5}, 8, 5);
        layout->setBackgroundColor(palette::pageBackground());
        window->addSubview(layout);
        layout->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(window).offset(0);
            m.top().equalTo(window).offset(top);
            m.width().equalTo(width);
        });
        for (const QString& name : names) {
            auto button = UIButton::create();
            button->setTitle(name, UIControlState::normal);
            button->setTitleColor(palette::text(), UIControlState::normal);
            button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
            button->setBackgroundColor(UIColor::whiteColor());
            button->setContentEdgeInsets(UIEdgeInsets(6, 12, 6, 12));
            button->layer()->setBorderColor(palette::accent());
            button->layer()->setBorderWidth(1);
            layout->addSubview(button);
        }
        layouts.push_back(layout);
        top += 200;
    }
    const QImage image = shoot(QStringLiteral("ljtagview_categories.png"));
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout->frame().size.width);
        const CGRect lf = layout->frame();
        // The buttons share one style, so here the frame height is expected to equal the intrinsic
        // height.
        EXPECT_EQ(lf.size.height, layout->intrinsicContentSize().height);
        EXPECT_LE(lf.size.width, layout->preferredMaxLayoutWidth());
        // Every button inside the container, bordered in the accent, white
        // inside with title ink; the gaps between them show the container.
        for (const auto& view : layout->subviews()) {
            const CGRect f = view->convertRectToView(view->bounds(), nullptr);
            // Every button's right edge must stay within the 5-pt right padding, with 0.001 of
            // slack for floating-point rounding.
            EXPECT_LE(f.maxX(), lf.maxX() - 5 + 0.001);
            // The left border column skips 3 pt at each corner and must show the accent more than
            // 10 times within a tolerance of 30.
            EXPECT_GT(
                count(image, CGRect(f.minX(), f.minY() + 3, 1, f.size.height - 6), palette::accent(), 30),
                10);
            EXPECT_EQ(accentNeighbours(image, CGRect(f.minX(), f.minY() + 3, 1, f.size.height - 6)), 0);
            EXPECT_GT(ink(image, CGRect(f.minX() + 4, f.minY() + 4, f.size.width - 8, f.size.height - 8)),
                      10);
            // A 5×4 patch just right of each button falls in the 8-pt gap and must show the page
            // background.
            EXPECT_GT(count(image, CGRect(f.maxX() + 1, f.minY() + 2, 5, 4), palette::pageBackground(), 0),
                      0);
        }
    }
    // The wider one takes more into its first row.
    auto firstRow = [](const std::shared_ptr<LJTagView>& layout) {
        const auto& views = layout->subviews();
        // A view counts as first-row when its top equals the first view's top.
        return std::count_if(views.begin(), views.end(), [&](const auto& v) {
            return v->frame().minY() == views.front()->frame().minY();
        });
    };
    EXPECT_LT(firstRow(layouts[0]), firstRow(layouts[1]));
}

}  // namespace

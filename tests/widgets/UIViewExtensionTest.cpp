/*
 * Tests the UIViewExtension helpers: the grid arithmetic that lays out subviews in rows, the
 * height a grid needs, the order in which subviews are removed, an object carried by a view, the
 * lookup of the key window's root layout container, and the fitting size at a given width.
 * LeaveLoggingView records the order of removals through a shared log, so that order can be
 * checked.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UIWindow.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>

namespace {

// Writes its tag into a shared log when it leaves its superview.
class LeaveLoggingView : public UIView {
public:
    // The log is shared, so every view in a test appends to the same list.
    static std::shared_ptr<LeaveLoggingView> create(int tag, std::shared_ptr<QStringList> log) {
        auto v = std::shared_ptr<LeaveLoggingView>(new LeaveLoggingView());
        v->setTag(tag);
        v->log_ = std::move(log);
        return v;
    }
    void willMoveToSuperview(UIView* newSuperview) override {
        // A null new superview means the view is leaving, so only removals are logged, not
        // insertions.
        if (!newSuperview) log_->append(QString::number(tag()));
        UIView::willMoveToSuperview(newSuperview);
    }

private:
    LeaveLoggingView() : UIView(CGRect()) {}
    std::shared_ptr<QStringList> log_;
};

}  // namespace

// rowsForCount rounds up: 7 by 3 needs 3 rows and 6 by 3 needs 2. With 0 per row it gives 0 rows,
// rowForIndex gives -1, and colForIndex returns the index unchanged.
TEST(ViewGridTest, RowsRowsAndColumnsIncludingNoCellsPerRow) {
    struct Case {
        const char* name;
        qint64 value, expected;
    } cases[] = {
        {"rows 7 by 3", UIViewExtension::rowsForCount(7, 3), 3},
        {"rows 6 by 3", UIViewExtension::rowsForCount(6, 3), 2},
        {"rows 1 by 3", UIViewExtension::rowsForCount(1, 3), 1},
        {"rows 0 by 3", UIViewExtension::rowsForCount(0, 3), 0},
        {"rows 7 by 0", UIViewExtension::rowsForCount(7, 0), 0},
        {"row of 4 by 3", UIViewExtension::rowForIndex(4, 3), 1},
        {"row of 2 by 3", UIViewExtension::rowForIndex(2, 3), 0},
        {"row of 4 by 0", UIViewExtension::rowForIndex(4, 0), -1},
        {"col of 4 by 3", UIViewExtension::colForIndex(4, 3), 1},
        {"col of 6 by 3", UIViewExtension::colForIndex(6, 3), 0},
        {"col of 4 by 0", UIViewExtension::colForIndex(4, 0), 4},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// A 320-wide grid with 3 per row and gaps of 10 has cells (320 - 4 x 10) / 3 = 280/3 ≈ 93.33 wide.
// Cell i sits at column i % 3 and row i / 3, with x = 10 + column x (93.33 + 10) and y = 10 + row
// x (30 + 10).
TEST(ViewGridTest, CellFramesAndTheHeightTheGridNeeds) {
    auto grid = UIView::create(CGRect(0, 0, 320, 10));
    struct Case {
        qint64 index;
        CGRect expected;
    } cells[] = {
        {0, {10, 10, 280 / 3.0, 30}},
        {4, {280 / 3.0 + 20, 50, 280 / 3.0, 30}},  // column 1, row 1: x 113.33, y 50
        {8, {2 * 280 / 3.0 + 30, 90, 280 / 3.0, 30}},
    };
    for (const auto& c : cells) {
        const CGRect r = UIViewExtension::rectForIndexOfSubView(*grid, c.index, 30, 3, 10, 10);
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-9) << c.index;
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-9) << c.index;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-9) << c.index;
        EXPECT_DOUBLE_EQ(r.size.height, 30) << c.index;
    }
    EXPECT_NEAR(UIViewExtension::rectForIndexOfSubView(*grid, 4, 30, 3, 10, 10).origin.x, 113.33, 0.01);
    // No cells a row: no frame rather than an infinite one.
    const CGRect none = UIViewExtension::rectForIndexOfSubView(*grid, 4, 30, 0, 10, 10);
    EXPECT_EQ(none.size.width, 0);
    EXPECT_EQ(none.size.height, 0);

    // The needed height is rows x (cell height + gap) + gap. For example, 7 cells by 3 is 3 rows,
    // and 3 x 40 + 10 = 130. No rows leave only the gap of 10.
    struct Need {
        qint64 count, perRow;
        CGFloat cellHeight, gap, height;
    } needs[] = {
        {7, 3, 30, 10, 130},
        {0, 3, 30, 10, 10},
        {7, 0, 30, 10, 10},
        {2, 3, 30.7, 10.6, 51},  // 30.7 + 21.2 = 51.9, truncated
    };
    for (const auto& n : needs) {
        const CGRect r =
            UIViewExtension::rectForViewSubViewCount(*grid, n.count, n.cellHeight, n.perRow, n.gap);
        EXPECT_DOUBLE_EQ(r.size.height, n.height) << n.count << " cells";
        // Only the height changes. The width stays the grid's 320 and the origin stays at zero.
        EXPECT_DOUBLE_EQ(r.size.width, 320) << n.count << " cells";
        EXPECT_DOUBLE_EQ(r.origin.x + r.origin.y, 0);
    }
}

TEST(ViewHelpersTest, RemoveAllSubviewsTakesTheLastFirst) {
    auto log = std::make_shared<QStringList>();
    auto parent = UIView::create();
    for (int tag = 1; tag <= 3; ++tag) parent->addSubview(LeaveLoggingView::create(tag, log));
    UIViewExtension::removeAllSubviews(*parent);
    EXPECT_TRUE(parent->subviews().empty());
    // Removal starts from the last subview, so the tags leave in reverse order of adding.
    EXPECT_EQ(*log, QStringList({"3", "2", "1"}));
    UIViewExtension::removeAllSubviews(*parent);  // nothing left: harmless
}

// The view holds its object strongly. Setting another releases the old one, and the last is
// released when the view goes.
TEST(ViewHelpersTest, CarriedObjectLivesAsLongAsItsView) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    std::weak_ptr<int> firstWeak = first, secondWeak = second;
    {
        auto view = UIView::create();
        EXPECT_EQ(UIViewExtension::object(*view), nullptr);
        UIViewExtension::setObject(*view, std::move(first));
        UIViewExtension::setObject(*view, std::move(second));
        EXPECT_TRUE(firstWeak.expired()) << "replacing lets the old one go";
        EXPECT_EQ(*std::static_pointer_cast<int>(UIViewExtension::object(*view)), 2);
        EXPECT_FALSE(secondWeak.expired());
    }
    EXPECT_TRUE(secondWeak.expired()) << "released with the view";
}

TEST(ViewHelpersTest, LayoutContainerViewIsTheKeyWindowsRootContainer) {
    VirtualTime time;
    // Without a key window there is nothing to search.
    EXPECT_EQ(UIViewExtension::layoutContainerView(), nullptr) << "no key window";
    auto window = UIWindow::create(CGRect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    window->addSubview(UIView::create(window->bounds()));
    EXPECT_EQ(UIViewExtension::layoutContainerView(), nullptr) << "no root container";
    auto container = UILayoutContainerView::create(window->bounds());
    window->addSubview(container);
    // Two containers are added, and only the first one must be returned.
    window->addSubview(UILayoutContainerView::create(window->bounds()));  // a later one is not the root
    EXPECT_EQ(UIViewExtension::layoutContainerView(), container);
}

TEST(ViewHelpersTest, FittingSizeTakesTheBoundsWidth) {
    // Fixed keeps any width it is offered and always asks for height 44.
    class Fixed : public UIView {
    public:
        static std::shared_ptr<Fixed> create() { return std::shared_ptr<Fixed>(new Fixed()); }
        CGSize sizeThatFits(CGSize size) const override { return CGSize(size.width, 44); }

    private:
        Fixed() : UIView(CGRect()) {}
    };
    auto view = Fixed::create();
    // The helper sets the view's width from the bounds and then asks it for its fitting size, so
    // the width stays at 300.
    const CGSize fitted = UIViewExtension::getFittingCompressedSizeWithBounds(*view, CGRect(0, 0, 300, 10));
    EXPECT_DOUBLE_EQ(fitted.width, 300);
    EXPECT_DOUBLE_EQ(fitted.height, 44);
    EXPECT_DOUBLE_EQ(view->bounds().size.width, 300);
}

/*
 * Tests ContentViewController, a list page that insets its table's bottom inside a tab bar
 * controller. While a finger drags the table, it posts kScrollViewDistanceChange with a direction
 * value once the offset is more than 10 points from where the drag began. Value 1 means the
 * content moved towards its end; value 2 means it moved back towards the top. ContentPageTest's
 * observer records each post and whether the table was dragging at that moment. showInTab puts a
 * RowsContentPage in a tab's stack scrolled to 400, and dragBy moves the content by an exact
 * distance.
 */
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITabBarController.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "tests/shell/ListScreenTestSupport.h"

namespace {

// A page of 40 plain rows.
class RowsContentPage : public ContentViewController {
public:
    static std::shared_ptr<RowsContentPage> create() {
        return std::shared_ptr<RowsContentPage>(new RowsContentPage());
    }
    // Forty rows give enough content to scroll to 400 and still move in both directions.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 1; }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 40; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const IndexPath& path) override {
        auto cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, QStringLiteral("Row"));
        cell->textLabel()->setText(QStringLiteral("第 %1 行").arg(path.row() + 1));
        return cell;
    }

protected:
    RowsContentPage() = default;
};

// One posted direction, and whether the finger was still on the list.
struct ContentPagePost {
    quint64 value;
    // Whether the table was dragging when the post arrived, so posts made during deceleration can
    // be told apart.
    bool dragging;
};

class ContentPageTest : public ScreenBaseTest {
protected:
    void SetUp() override {
        ScreenBaseTest::SetUp();
        ContentViewController::registerTypes();
        // The value arrives in the notification's object map as the only entry, under one key, and
        // must convert to an unsigned integer.
        NotificationCenter::defaultCenter().addObserver(
            observer, kScrollViewDistanceChange, [this](const Notification& n) {
                EXPECT_TRUE(n.userInfo.isEmpty()) << "the value travels as the object";
                bool ok = false;
                const quint64 value = n.objectMap().value(kScrollViewDistanceChangeValueKey).toULongLong(&ok);
                EXPECT_TRUE(ok);
                EXPECT_EQ(n.objectMap().size(), 1);
                // The page can be null before showInTab, in which case dragging is recorded as
                // false.
                posts.push_back({value, page && page->tableView()->isDragging()});
            });
    }
    void TearDown() override {
        // The registration ends before the fixture is torn down, so no post reaches a dead
        // fixture.
        observer.reset();
        ScreenBaseTest::TearDown();
    }

    // The page in a tab's stack, scrolled into the middle of its rows.
    void showInTab() {
        tabs = UITabBarController::create();
        auto stack = UINavigationController::create();
        page = RowsContentPage::create();
        stack->setViewControllers({page}, false);
        tabs->setViewControllers({stack});
        window->setRootViewController(tabs);
        driver.settle();
        // An offset of 400 leaves room to scroll both up and down.
        page->tableView()->setContentOffset(CGPoint(0, 400));
        driver.settle();
    }

    // A slow drag that moves the content by `distance` (finger up: negative),
    // held still before lifting. The first 10 pt of finger travel only start
    // the drag; the content follows the finger from there.
    void dragBy(CGFloat distance, int steps = 10) {
        // The finger first travels the pan's hysteresis in the drag's direction. It then moves
        // distance over steps, 0.03 s apart, and holds still for 0.3 s before lifting so no fling
        // follows. For distance −11 the finger goes from 350 to 340 and then to 329.
        const CGFloat start =
            distance < 0 ? -UIPanGestureRecognizer::hysteresis : UIPanGestureRecognizer::hysteresis;
        std::vector<UIDriver::TimedPoint> path{{CGPoint(200, 350), 0}};
        for (int i = 0; i <= steps; ++i)
            path.push_back({CGPoint(200, 350 + start + distance * i / steps), 0.03 * (i + 1)});
        path.push_back({CGPoint(200, 350 + start + distance), 0.03 * (steps + 1) + 0.3});
        driver.drag(path);
        driver.advance(1);
    }

    std::vector<quint64> values() const {
        std::vector<quint64> out;
        for (const auto& p : posts) out.push_back(p.value);
        return out;
    }

    // Holds the observer registration; resetting it ends the registration.
    Lifetime observer;
    std::vector<ContentPagePost> posts;
    std::shared_ptr<UITabBarController> tabs;
    std::shared_ptr<RowsContentPage> page;
};

}  // namespace

TEST_F(ContentPageTest, KeepsItsLastRowsClearOfTheTabBar) {
    showInTab();
    // The bottom inset of 49 keeps the last rows above the tab bar.
    EXPECT_EQ(page->tableView()->contentInset(), UIEdgeInsets(0, 0, 49, 0));
    EXPECT_TRUE(page->isCache()) << "the list base's work ran too";

    // Outside a tab bar controller there is nothing to keep clear of.
    auto alone = show(ContentViewController::create());
    EXPECT_EQ(alone->tableView()->contentInset(), UIEdgeInsets());
}

TEST_F(ContentPageTest, ADragReportsItsDirectionOnceBeyondTenPoints) {
    struct Case {
        const char* what;
        CGFloat finger;  // finger up (negative) moves the content towards its end
        std::vector<quint64> expected;
    };
    const Case cases[] = {
        {"10 pt up", -10, {}},
        {"10 pt down", 10, {}},
        {"11 pt up: towards the end", -11, {1}},
        {"11 pt down: back towards the top", 11, {2}},
    };
    showInTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posts.clear();
        page->tableView()->setContentOffset(CGPoint(0, 400));
        dragBy(c.finger);
        // The content moves against the finger: a finger moved by −11 puts the offset at 411.
        EXPECT_EQ(page->tableView()->contentOffset().y, 400 - c.finger);
        EXPECT_EQ(values(), c.expected);
        EXPECT_FALSE(page->dragged());
    }
}

TEST_F(ContentPageTest, EveryScrollEventBeyondTenPointsPostsAgain) {
    showInTab();
    std::vector<CGFloat> offsets;
    // Each offset the table reports is recorded, so the expected posts can be rebuilt from the
    // real scroll path.
    page->tableView()->contentOffsetChanged.connect([&](CGPoint o) { offsets.push_back(o.y); });
    // 30 pt up in 2-pt steps, then back down past the start.
    std::vector<UIDriver::TimedPoint> path;
    for (int i = 0; i <= 15; ++i) path.push_back({CGPoint(200, 350 - 2 * i), 0.03 * i});
    for (int i = 1; i <= 30; ++i) path.push_back({CGPoint(200, 320 + 2 * i), 0.45 + 0.03 * i});
    path.push_back({CGPoint(200, 380), 1.8});
    driver.drag(path);
    driver.advance(1);

    std::vector<quint64> expected;
    for (CGFloat y : offsets) {
        const CGFloat d = 400 - y;
        // Every offset more than 10 points from 400 should have posted: 1 below the start and 2
        // above it.
        if (std::abs(d) > 10) expected.push_back(d < 0 ? 1 : 2);
    }
    EXPECT_EQ(values(), expected);
    EXPECT_GE(std::count(expected.begin(), expected.end(), 1u), 5);
    EXPECT_GE(std::count(expected.begin(), expected.end(), 2u), 5);
    // The drag's starting offset is kept as orengionY.
    EXPECT_EQ(page->orengionY(), 400);
}

TEST_F(ContentPageTest, DecelerationAfterTheFingerLiftsPostsNothing) {
    showInTab();
    // A quick flick: the list goes on moving after the lift.
    driver.swipe(CGPoint(200, 500), CGPoint(200, 300), 0.1);
    ASSERT_TRUE(page->tableView()->isDecelerating());
    const CGFloat atLift = page->tableView()->contentOffset().y;
    driver.advance(3);
    EXPECT_GT(page->tableView()->contentOffset().y, atLift + 50) << "it decelerated a good way";
    ASSERT_FALSE(posts.empty());
    // Every post was made while dragging, so deceleration added none.
    for (const auto& p : posts) {
        EXPECT_EQ(p.value, 1u);
        EXPECT_TRUE(p.dragging) << "posted after the lift";
    }
    // A programmatic scroll is no drag either.
    const size_t before = posts.size();
    // Setting the offset in code posts nothing.
    page->tableView()->setContentOffset(CGPoint(0, 100));
    EXPECT_EQ(posts.size(), before);
}

// A new page has no pager, background view or animation, dragged() is false and orengionY is 0.
// The registry also knows the class as a kind of BaseTableViewController.
TEST_F(ContentPageTest, ANewPageHasNoPagerAndEmptyFreeFields) {
    auto content = ContentViewController::create();
    EXPECT_FALSE(content->viewPager());
    EXPECT_FALSE(content->backgroundView());
    EXPECT_FALSE(content->animation());
    EXPECT_FALSE(content->dragged());
    EXPECT_EQ(content->orengionY(), 0);
    EXPECT_TRUE(TypeRegistry::isKindOf(QStringLiteral("ContentViewController"),
                                       QStringLiteral("BaseTableViewController")));
}

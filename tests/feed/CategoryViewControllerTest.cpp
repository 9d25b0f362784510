/*
 * Tests the column editor through a UIDriver that taps, drags and advances virtual time, with the
 * editor hosted the way the home screen hosts it: as a child of a plain host inside a navigation
 * controller and a tab bar controller, in the key window. The fixture saves a stored column list
 * through HomeCacheTool, builds the editor with two fixed columns and a set of offers, and hooks
 * up an EditorRecorder. Assertions then compare the recorder's call strings, the editor's column
 * list, the store and the screen. The tests cover loading, the panel built on first use, change
 * reports and the store, selection messages, the add limit, the slide and flight animations, the
 * property page and rendering.
 */
#include "api/records/PropertyModel.h"
#include "feed/CategoryViewController.h"
#include "feed/CategoryViewControllerDelegate.h"
#include "feed/cells/PropertyCollectionViewCell.h"
#include "feed/views/CategoryButton.h"
#include "feed/views/OptionView.h"
#include "feed/views/PropertyCollectionHeaderView.h"
#include "feed/views/SelectedView.h"
#include "feed/views/SeparatorView.h"
#include "feed/views/TopView.h"
#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseViewController.h"
#include "tests/feed/CategoryPickerSupport.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/ArrowButton.h"
#include "widgets/MJHorizMenu.h"
#include "widgets/Palette.h"

#include <functional>

using namespace picker_support;

namespace {

// Logs each delegate call as one string so a whole sequence can be compared as a QStringList. In a
// change string the numbers are the change kind, the from and to positions, and the highlighted
// index. In the steps below, kind 0 follows an add, 1 a delete and 2 a move.
class EditorRecorder : public CategoryViewControllerDelegate {
public:
    QStringList calls;
    // The bool goes through QString::arg as an integer, so the logged strings read "expand 1" and
    // "expand 0".
    Implemented categoryViewControllerViewExpand(bool e) override {
        calls << QStringLiteral("expand %1").arg(e);
        return Implemented::yes;
    }
    Implemented categoryViewControllerDidSelectedAtIndex(qint64 i) override {
        calls << QStringLiteral("pick %1").arg(i);
        return Implemented::yes;
    }
    Implemented categoryViewControllerItemChangedType(quint64 t, qint64 f, qint64 to, qint64 s) override {
        calls << QStringLiteral("change %1 %2 %3 %4").arg(t).arg(f).arg(to).arg(s);
        return Implemented::yes;
    }
};

// A plain view controller that gives the editor a parent with a view; make() returns it in a
// shared_ptr so it can be set as a navigation root.
class EditorHost : public BaseViewController {
public:
    static std::shared_ptr<EditorHost> make() { return std::shared_ptr<EditorHost>(new EditorHost()); }
};

class CategoryViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Laid out under the app's opaque bars: the app sets their look once
        // per process, and other suites clear it for the kit's defaults.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        // Screen and application state are process-wide, so they are reset to keep sizes and flags
        // left by earlier tests out of this one.
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        // Clearing this flag leaves home-category messages to the editor rather than to the
        // essence store's owner.
        essenceOwner.ownsHome = false;
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    // Dropping the root controller releases the tab, navigation, host and editor tree. Resetting
    // Settings gives the next test fresh persisted state.
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }
    // The editor as the home attaches it, with offers and the given store.
    std::shared_ptr<CategoryViewController> editor(const QStringList& stored, const QStringList& offers) {
        // The list is saved before the editor is built because the editor reads the store when it
        // loads.
        HomeCacheTool::saveCategoryList(roleTypes(stored));
        return attachEditor(offers);
    }
    // Over whatever the store holds.
    std::shared_ptr<CategoryViewController> attachEditor(
        const QStringList& offers, const std::function<void(CategoryViewController&)>& beforeLoad = nullptr) {
        // The two fixed columns are appended by the caller, as the home does. They never reach the
        // store, which is why storeNames() and columnNames().mid(2) are compared as equal lists.
        auto e = CategoryViewController::create();
        for (const char* fixed : {"推荐", "新闻"}) {
            auto column = std::make_shared<RoleTypeModel>();
            column->setName(QString::fromUtf8(fixed));
            e->selectedDataList()->append(column);
        }
        // Offers are flagged as recommended. A column deleted later, which lacks this flag, stays
        // in the offers only until the next reload.
        for (const auto& o : roleTypes(offers)) {
            o->recommend = true;
            e->optionDataList()->append(o);
        }
        e->setCategoryViewControllerDelegate(recorder);
        // Runs before the view exists. ThePanelBuiltLateMatchesOneBuiltUpFront uses it to touch
        // selectedView() early and force the panel to be built up front.
        if (beforeLoad) beforeLoad(*e);
        host = EditorHost::make();
        // The tab bar controller sits at the top of the hierarchy so the editor can hide and show
        // its tab bar while it expands and collapses.
        tabs = UITabBarController::create();
        nav = BaseNavigationController::create(host);
        tabs->setViewControllers({nav});
        window->setRootViewController(tabs);
        host->loadViewIfNeeded();
        // The containment calls follow UIKit's order: addChildViewController, then adding the
        // view, then didMoveToParentViewController.
        host->addChildViewController(e);
        // Collapsed, the editor is a 375 × 40 bar. Expanding grows it to the host's height.
        e->view()->setFrame(CGRect(0, 0, 375, 40));
        host->view()->addSubview(e->view());
        e->didMoveToParentViewController(host.get());
        driver.settle();
        return e;
    }
    // The panel's slide ends about 0.275 s after the tap (0.05 + 0.125 + 0.15 in
    // SlidesFlightsAndTheTabBar), so 0.4 s leaves it fully open.
    void expand(CategoryViewController& e) {
        driver.tapView(*e.topView()->arrowButton());
        driver.advance(0.4);
    }
    // The store holds only the chosen columns after the two fixed ones; columnNames includes the
    // fixed ones.
    QStringList storeNames() { return namesOf(HomeCacheTool::categoryList()); }
    QStringList columnNames(CategoryViewController& e) { return namesOf(*e.selectedDataList()); }

    TestSandbox sandbox;
    VirtualTime time;
    // ownsHome is cleared in SetUp.
    StoreOwners essenceOwner;  // the essence store's owner; the editor owns home
    std::shared_ptr<EditorRecorder> recorder = std::make_shared<EditorRecorder>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<EditorHost> host;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<UITabBarController> tabs;
    UIDriver driver;
};

// Offers already among the stored columns are dropped from the recommended list: "游戏" is both
// stored and offered, so only "影视" and "小说" remain.
TEST_F(CategoryViewControllerTest, LoadsStoredColumnsAndOffersWhatIsNotChosen) {
    auto e = editor({"动漫", "游戏"}, {"游戏", "影视", "小说"});
    EXPECT_EQ(columnNames(*e), QStringList({"推荐", "新闻", "动漫", "游戏"}));
    EXPECT_EQ(namesOf(*e->recommendDataList()), QStringList({"影视", "小说"}));
    EXPECT_EQ(e->selectedView()->dataList(), e->selectedDataList());
    EXPECT_EQ(e->optionView()->dataList(), e->recommendDataList());
    EXPECT_EQ(e->topView()->itemTitles(), QStringList({"推荐", "新闻", "动漫", "游戏"}));
    // Collapsed, the panel under the bar stays hidden.
    EXPECT_TRUE(e->containerView()->isHidden());
    // Fixed columns get button type 2, which draws no border and no delete mark (see
    // TypesSetBorderMarkAndPan).
    EXPECT_EQ(e->selectedView()->buttons()[0]->type(), 2);
}

// The panel under the bar is built when first asked for; built then or up
// front, it shows the same grids, with the column chosen since unless a
// reload has come between.
TEST_F(CategoryViewControllerTest, ThePanelBuiltLateMatchesOneBuiltUpFront) {
    const QStringList stored = {"动漫", "游戏", "影视"};
    const QStringList offers = {"体育", "音乐"};
    HomeCacheTool::saveCategoryList(roleTypes(stored));
    // Calling selectedView() before the view loads builds the panel up front, leaving four
    // subviews in the container.
    auto upFront = attachEditor(offers, [](CategoryViewController& e) { e.selectedView(); });
    EXPECT_EQ(upFront->containerView()->subviews().size(), 4u);
    expand(*upFront);
    // The screenshot is the reference the late-built panel must match pixel for pixel.
    const QImage built = driver.screenshot();
    upFront->view()->removeFromSuperview();

    auto late = attachEditor(offers);
    // Without an early selectedView() call, the container stays empty until the first expand
    // builds it.
    EXPECT_TRUE(late->containerView()->subviews().empty());
    expand(*late);
    ASSERT_EQ(late->containerView()->subviews().size(), 4u);
    EXPECT_EQ(late->containerView()->subviews()[1], late->selectedView());
    // 5 buttons: the 2 fixed columns plus the 3 stored ones.
    EXPECT_EQ(late->selectedView()->buttons().size(), 5u);
    EXPECT_EQ(late->optionView()->dataList(), late->recommendDataList());
    EXPECT_EQ(driver.screenshot(), built);

    struct Case {
        bool reloadAfter;
        qint64 shown;
    };
    // A highlight set before the panel exists is kept and shown once the panel is built (3),
    // unless a reload comes in between, which clears it (-1).
    for (const Case c : {Case{false, 3}, Case{true, -1}}) {
        SCOPED_TRACE(c.reloadAfter);
        late->view()->removeFromSuperview();
        late = attachEditor(offers);
        late->selectedIndex(3);
        if (c.reloadAfter) late->reloadDataWithComplete(nullptr);
        // Checked before selectedView() is called, because that call builds the panel.
        EXPECT_TRUE(late->containerView()->subviews().empty());
        EXPECT_EQ(late->selectedView()->currentSelectedIndex(), c.shown);
    }
}

// Each step runs an action and then checks the change reports it caused and the store it left.
// Later steps start from the state earlier steps left behind, so the order of the table matters.
TEST_F(CategoryViewControllerTest, ChangeCallsAndTheStore) {
    auto e = editor({"动漫", "游戏", "影视", "小说"}, {"明星", "历史", "体育"});
    expand(*e);
    recorder->calls.clear();
    struct Step {
        const char* what;
        std::function<void()> act;
        // An empty call means the step must produce no change report.
        QString call;  // empty: none
        QStringList store;
    };
    // Offers are found by title. 0.4 s covers the 0.25 s flight into the chosen grid.
    const auto tapOffer = [&](const QString& name) {
        driver.tap(name);
        driver.advance(0.4);
    };
    const auto deleteColumn = [&](qint64 slot) {
        // The point (20, 20) in the mark's own coordinates is converted to window coordinates (a
        // null target view) for the tap.
        auto mark = e->selectedView()->buttons()[std::size_t(slot)]->deleIcon();
        driver.tapPoint(mark->convertPointToView(CGPoint(20, 20), nullptr));
        driver.advance(0.4);
    };
    // The press starts at the source slot's centre. A 12-point move at 0.05 s starts the pan, and
    // the drop lands on the target slot's top-left at 0.1 s and is held until 0.15 s, so the
    // overlap test sees the whole button over the target.
    const auto dragColumn = [&](qint64 from, qint64 to) {
        const CGRect a = e->selectedView()->rectForButtonOfIndex(from);
        const CGRect b = e->selectedView()->rectForButtonOfIndex(to);
        const CGPoint down = e->selectedView()->convertPointToView(CGPoint(a.midX(), a.midY()), nullptr);
        const CGPoint drop = e->selectedView()->convertPointToView(b.origin, nullptr);
        driver.drag({{down, 0}, {CGPoint(down.x, down.y + 12), 0.05}, {drop, 0.1}, {drop, 0.15}});
        driver.advance(0.4);
    };
    const auto post = [&](const QString& action, const std::shared_ptr<RoleTypeModel>& type) {
        // Sends the message that other screens post for the home category, with no tap involved.
        CategorySelection::postSelection(action, CategorySelection::homeCategory(), type);
    };
    const std::vector<Step> steps = {
        {"added with a highlight",
         [&] {
             // Reported with the highlight 3 that was set just before the add.
             e->selectedIndex(3);
             tapOffer(QStringLiteral("明星"));
         },
         "change 0 -1 -1 3",
         {"动漫", "游戏", "影视", "小说", "明星"}},
        {"added right after a reload: no highlight",
         [&] {
             // The reload clears the highlight, so the add reports -1.
             e->reloadDataWithComplete(nullptr);
             tapOffer(QStringLiteral("历史"));
         },
         "change 0 -1 -1 -1",
         {"动漫", "游戏", "影视", "小说", "明星", "历史"}},
        {"an add message keeps the index",
         [&] {
             e->selectedIndex(4);
             post(CategorySelection::addAction(), roleType(QStringLiteral("音乐")));
         },
         "change 0 -1 -1 4",
         {"动漫", "游戏", "影视", "小说", "明星", "历史", "音乐"}},
        {"an add message for a known id does nothing",
         [&] {
             // The id matches the column added by the previous step, so the differing name does
             // not matter: nothing is added or reported.
             post(CategorySelection::addAction(), roleType(QStringLiteral("别名"), QStringLiteral("t-音乐")));
         },
         "",
         {"动漫", "游戏", "影视", "小说", "明星", "历史", "音乐"}},
        {"deleted in the grid before the highlight",
         [&] {
             // The button titled "排序删除" switches the chosen grid into edit mode, which shows the
             // delete marks.
             driver.tap(QStringLiteral("排序删除"));
             e->selectedIndex(4);
             deleteColumn(3);
         },
         "change 1 3 -1 4",
         {"动漫", "影视", "小说", "明星", "历史", "音乐"}},
        {"a delete message found by name, the highlighted one",
         [&] {
             // No column has the id "x", so the column is found by its name, "小说", which is the
             // highlighted column at index 3.
             post(CategorySelection::deleteAction(), roleType(QStringLiteral("小说"), QStringLiteral("x")));
         },
         "change 1 -1 -1 3",
         {"动漫", "影视", "明星", "历史", "音乐"}},
        {"a delete message not found",
         [&] { post(CategorySelection::deleteAction(), roleType(QStringLiteral("不存在"))); },
         "",
         {"动漫", "影视", "明星", "历史", "音乐"}},
        {"a drag from 2 to 4",
         [&] {
             // Dragging needs edit mode: only edit-mode buttons (type 1) carry a pan recognizer.
             e->selectedView()->setIsEdit(true);
             // Positions count the fixed columns. Columns 推荐 新闻 动漫 影视 明星 历史 音乐 become 推荐 新闻 影视 明星
             // 动漫 历史 音乐, so the store reads 影视 明星 动漫 历史 音乐.
             dragColumn(2, 4);
         },
         "change 2 2 4 -1",
         {"影视", "明星", "动漫", "历史", "音乐"}},
        {"a drag back onto its own slot",
         [&] {
             e->selectedView()->setIsEdit(true);
             // A drop on the button's own slot still reports a move, from 3 to 3, and leaves the
             // order unchanged.
             dragColumn(3, 3);
         },
         "change 2 3 3 -1",
         {"影视", "明星", "动漫", "历史", "音乐"}},
        {"order (0, 3) moves position 2 to 5",
         [&] { CategorySelection::postOrder(CategorySelection::homeCategory(), 0, 3); },
         "change 2 2 5 -1",
         {"明星", "动漫", "历史", "影视", "音乐"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        recorder->calls.clear();
        s.act();
        // Only change reports are compared, because a step may also log expand or pick calls.
        QStringList changes;
        for (const auto& c : recorder->calls)
            if (c.startsWith(QStringLiteral("change"))) changes << c;
        EXPECT_EQ(changes, s.call.isEmpty() ? QStringList() : QStringList({s.call}));
        EXPECT_EQ(storeNames(), s.store);
        // The editor's columns after the two fixed ones must match the store after every step.
        EXPECT_EQ(columnNames(*e).mid(2), s.store);
    }
}

// Malformed or foreign messages must leave both the fixed columns and the store untouched and
// report nothing.
TEST_F(CategoryViewControllerTest, MendedMessagesLeaveFixedColumnsAndTheStore) {
    auto e = editor({"动漫", "游戏"}, {});
    const QStringList before = {"推荐", "新闻", "动漫", "游戏"};
    auto noId = std::make_shared<RoleTypeModel>();
    noId->setName(QStringLiteral("无名"));
    // The first message names a fixed column with an empty id; the second has a name but no id was
    // ever set.
    for (const auto& type : {roleType(QStringLiteral("推荐"), QString()), noId}) {
        recorder->calls.clear();
        CategorySelection::postSelection(CategorySelection::deleteAction(), CategorySelection::homeCategory(),
                                         type);
        EXPECT_EQ(columnNames(*e), before);
        EXPECT_EQ(storeNames(), QStringList({"动漫", "游戏"}));
        EXPECT_TRUE(recorder->calls.isEmpty());
    }
    e->selectedIndex(3);
    // An order message with an index past the end (20) changes no column and reports nothing, but
    // it reloads the editor, which clears the highlight.
    CategorySelection::postOrder(CategorySelection::homeCategory(), 0, 20);
    EXPECT_EQ(columnNames(*e), before);
    EXPECT_TRUE(recorder->calls.isEmpty());
    EXPECT_EQ(e->selectedView()->currentSelectedIndex(), -1);  // reloaded
    // Highlight indexes past the end or negative leave no highlight.
    e->selectedIndex(20);
    EXPECT_EQ(e->selectedView()->currentSelectedIndex(), -1);
    e->selectedIndex(-1);
    EXPECT_EQ(e->selectedView()->currentSelectedIndex(), -1);
    // Essence messages are not the editor's.
    CategorySelection::postSelection(CategorySelection::addAction(), CategorySelection::essenceCategory(),
                                     roleType(QStringLiteral("精华")));
    EXPECT_EQ(columnNames(*e), before);
}

// With 11 stored columns the first tapped offer reaches the limit of 12. The second tap is
// refused, a notice is shown and the offer stays in the recommended grid.
TEST_F(CategoryViewControllerTest, LimitHighlightAdjustAndRecommendedTail) {
    QStringList eleven;
    for (int i = 0; i < 11; ++i) eleven << QStringLiteral("类型%1").arg(i);
    auto e = editor(eleven, {"明星", "历史"});
    expand(*e);
    driver.tap(QStringLiteral("明星"));
    driver.advance(0.4);
    EXPECT_EQ(HomeCacheTool::categoryList().size(), 12);
    driver.tap(QStringLiteral("历史"));
    driver.advance(0.1);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("最多添加12个")));
    EXPECT_EQ(HomeCacheTool::categoryList().size(), 12);
    EXPECT_EQ(namesOf(*e->recommendDataList()), QStringList({"历史"}));
    // 3 seconds of virtual time pass before the message is posted.
    driver.advance(3);
    CategorySelection::postSelection(CategorySelection::addAction(), CategorySelection::homeCategory(),
                                     roleType(QStringLiteral("第十三")));
    EXPECT_EQ(HomeCacheTool::categoryList().size(), 13);  // the editor sets no limit on messages

    // The highlighted column at position 2 deleted: the highlight moves to "新闻".
    driver.tap(QStringLiteral("排序删除"));
    // Deleting the highlighted column at index 2 moves the highlight one step left, to index 1,
    // which is "新闻"; that is reported as "change 1 2 -1 1".
    e->selectedIndex(2);
    recorder->calls.clear();
    // The mark is tapped through window coordinates, as in deleteColumn above.
    auto mark = e->selectedView()->buttons()[2]->deleIcon();
    driver.tapPoint(mark->convertPointToView(CGPoint(20, 20), nullptr));
    driver.advance(0.4);
    EXPECT_EQ(recorder->calls, QStringList({"change 1 2 -1 1"}));
    EXPECT_EQ(e->currentSelectedIndex(), 1);
    // Not recommended by the server, yet at the end of the grid until the next reload.
    EXPECT_EQ(namesOf(*e->recommendDataList()), QStringList({"历史", "类型0"}));
    // The deleted column is also the last button drawn in the offers grid.
    EXPECT_EQ(e->optionView()->buttons().back()->currentTitle(), QStringLiteral("类型0"));
    e->reloadDataWithComplete(nullptr);
    EXPECT_EQ(namesOf(*e->recommendDataList()), QStringList({"历史"}));
}

TEST_F(CategoryViewControllerTest, SlidesFlightsAndTheTabBar) {
    auto e = editor({"动漫"}, {"明星", "历史"});
    driver.tapView(*e->topView()->arrowButton());
    // 0.05 s after the tap the expand report has been sent and the editor's view already spans the
    // host's height.
    driver.advance(0.05);  // the bar's opening ends, the slide starts
    EXPECT_EQ(recorder->calls, QStringList({"expand 1"}));
    EXPECT_EQ(e->view()->frame().size.height, host->view()->bounds().size.height);
    const CGFloat target = e->containerView()->frame().minY();
    // The container's model frame is at its target, y 40 just under the 40-point bar, while its
    // presentation layer starts at -667 and slides down.
    EXPECT_EQ(target, 40);
    const auto drawnTop = [&] { return e->containerView()->layer()->presentation().frame().minY(); };
    EXPECT_NEAR(drawnTop(), -667, 1);
    // At 0.175 s the drawn top lies between its start and its target; at 0.325 s it has arrived.
    driver.advance(0.125);
    EXPECT_GT(drawnTop(), -667);
    EXPECT_LT(drawnTop(), 40);
    driver.advance(0.15);
    EXPECT_NEAR(drawnTop(), 40, 0.01);

    // A flight from the recommended grid: at the source on the next turn, at the target after 0.25 s.
    const CGRect source =
        e->optionView()->convertRectToView(e->optionView()->rectForButtonOfIndex(0), e->view().get());
    // The option view's first slot starts at (15, 12) and is 30 tall, so (width / 2 + 15, 27) is
    // its centre. The touch is sent directly so the flight can be checked on the turn it starts.
    window->sendTouch(3, UITouchPhase::began,
                      e->optionView()->convertPointToView(CGPoint(source.size.width / 2 + 15, 27), nullptr),
                      Clock::now());
    window->sendTouch(3, UITouchPhase::ended,
                      e->optionView()->convertPointToView(CGPoint(source.size.width / 2 + 15, 27), nullptr),
                      Clock::now());
    // Held strongly: the flight removes and releases the button when it lands.
    std::shared_ptr<CategoryButton> flying;
    // The flying button is the one CategoryButton added straight to the editor's view.
    for (const auto& v : e->view()->subviews())
        if (auto b = std::dynamic_pointer_cast<CategoryButton>(v)) flying = b;
    ASSERT_TRUE(flying);
    // The offers grid takes no touches while a flight is in the air.
    EXPECT_FALSE(e->optionView()->isUserInteractionEnabled());
    driver.settle();
    // After one settle the flight is drawn at the source slot, in the editor's coordinates.
    EXPECT_EQ(flying->layer()->presentation().frame(), source);
    driver.advance(0.26);
    const CGRect slot =
        e->selectedView()->convertRectToView(e->selectedView()->rectForButtonOfIndex(3), e->view().get());
    EXPECT_EQ(flying->frame(), slot);
    // The flight has removed its button from the editor's view, so no CategoryButton remains
    // there.
    bool gone = true;
    for (const auto& v : e->view()->subviews())
        if (dynamic_cast<CategoryButton*>(v.get())) gone = false;
    EXPECT_TRUE(gone);
    EXPECT_EQ(e->selectedView()->buttons().size(), 4u);
    EXPECT_TRUE(e->optionView()->isUserInteractionEnabled());

    // Appearing again re-applies the tab bar state.
    tabs->tabBar()->setHidden(false);
    // While expanded, viewWillAppear hides the tab bar again even if something else showed it.
    e->viewWillAppear(false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());

    // Collapsing ends edit mode.
    driver.tap(QStringLiteral("排序删除"));
    EXPECT_TRUE(e->selectedView()->isEdit());
    recorder->calls.clear();
    driver.tapView(*e->topView()->arrowButton());
    // 0.6 s covers the collapse animation, after which the panel is hidden and the frame is back
    // to the 40-point bar.
    driver.advance(0.6);
    EXPECT_EQ(recorder->calls, QStringList({"expand 0"}));
    EXPECT_FALSE(e->selectedView()->isEdit());
    EXPECT_TRUE(e->containerView()->isHidden());
    EXPECT_EQ(e->view()->frame(), CGRect(0, 0, 375, 40));
    e->viewWillAppear(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

// In edit mode a tap on a chosen button does nothing. After "完成" ends edit mode, a tap picks the
// column, highlights it and collapses the editor, in that order of reports.
TEST_F(CategoryViewControllerTest, ChosenGridTapsPickAndCollapseOutsideEditMode) {
    auto e = editor({"动漫", "游戏"}, {});
    expand(*e);
    driver.tap(QStringLiteral("排序删除"));
    recorder->calls.clear();
    driver.tapView(*e->selectedView()->buttons()[3]);
    EXPECT_TRUE(recorder->calls.isEmpty());
    driver.tap(QStringLiteral("完成"));
    driver.tapView(*e->selectedView()->buttons()[3]);
    driver.advance(0.6);
    EXPECT_EQ(recorder->calls, QStringList({"pick 3", "expand 0"}));
    EXPECT_EQ(e->currentSelectedIndex(), 3);
    EXPECT_EQ(e->selectedView()->currentSelectedIndex(), 3);
    EXPECT_FALSE(e->expand());
}

TEST_F(CategoryViewControllerTest, PropertyPageChipsAreStoredWithTheColumns) {
    // Builds a column with one chip per name; `on` is the index of the chip marked selected, and
    // -1 marks none.
    const auto withProperties = [](const QString& name, const QStringList& chips, int on) {
        auto type = roleType(name);
        for (int i = 0; i < chips.size(); ++i) {
            auto p = std::make_shared<PropertyModel>();
            p->id = QString::number(i);
            p->category = chips[i];
            p->selected = i == on;
            type->propertyList.append(p);
        }
        return type;
    };
    HomeCacheTool::saveCategoryList({withProperties("动漫", {"热血", "治愈", "搞笑"}, -1),
                                     withProperties("游戏", {}, -1),
                                     withProperties("影视", {"古装", "科幻"}, 1)});
    auto editorWith = attachEditor({});
    expand(*editorWith);
    // "栏目设置" switches the panel to the property page, a collection view with one section per
    // stored column.
    driver.tap(QStringLiteral("栏目设置"));
    driver.advance(0.1);
    auto collection = editorWith->collectionView();
    EXPECT_FALSE(collection->isHidden());
    EXPECT_EQ(*editorWith->numberOfSectionsInCollectionView(*collection), 3);
    EXPECT_EQ(editorWith->numberOfItemsInSection(*collection, 1), 0);  // header and footer only
    // "动漫" has three chips, so section 0 has three items. "游戏" has none, so section 1 still counts
    // as a section but holds no items.
    EXPECT_EQ(editorWith->numberOfItemsInSection(*collection, 0), 3);
    auto columns = *editorWith->selectedDataList();
    // A column with no chip selected gets its first chip turned on. A column that already has one
    // keeps it: 影视 keeps chip 1.
    EXPECT_TRUE(columns[2]->propertyList[0]->selected);  // all off: the first on
    EXPECT_FALSE(columns[4]->propertyList[0]->selected);
    EXPECT_TRUE(columns[4]->propertyList[1]->selected);
    // Rendered at scale 2 and saved for inspection, then checked for chip colour.
    QImage image = view_snapshot::render(*editorWith->view(), 2);
    saveTestImage(image, "editor_property_page.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("治愈")));
    // The chosen chips' own red: the accent lies two levels from it.
    EXPECT_GT(widget_pixels::count(image, CGRect(0, 40, 375, 200), palette::chipOn(), 0), 500);

    // Chip taps toggle: 热血 turns off, and several chips may be on together. Each change is written
    // to the store at once.
    driver.tap(QStringLiteral("热血"));  // off
    EXPECT_FALSE(columns[2]->propertyList[0]->selected);
    driver.tap(QStringLiteral("治愈"));  // several on
    driver.tap(QStringLiteral("搞笑"));
    auto stored = HomeCacheTool::categoryList();
    EXPECT_FALSE(stored[0]->propertyList[0]->selected);
    EXPECT_TRUE(stored[0]->propertyList[1]->selected);
    EXPECT_TRUE(stored[0]->propertyList[2]->selected);
    // These taps turn the last two chips off, leaving every chip of "动漫" off.
    driver.tap(QStringLiteral("治愈"));
    driver.tap(QStringLiteral("搞笑"));
    editorWith->reloadDataWithComplete(nullptr);
    // The section is counted again after the reload, before the check that the first chip is on
    // again.
    editorWith->numberOfItemsInSection(*collection, 0);
    EXPECT_TRUE(columns[2]->propertyList[0]->selected);  // on again after a reload

    // Only the fixed columns: no sections.
    HomeCacheTool::saveCategoryList({});
    auto bare = editor({}, {});
    // With no stored columns the property page has no sections.
    EXPECT_EQ(*bare->numberOfSectionsInCollectionView(*bare->collectionView()), 0);
}

TEST_F(CategoryViewControllerTest, ADragReordersThePropertySectionsToo) {
    // Builds a column whose chips use their names as both id and category, with none selected.
    const auto withChips = [](const QString& name, const QStringList& chips) {
        auto type = roleType(name);
        for (const QString& chip : chips) {
            auto p = std::make_shared<PropertyModel>();
            p->id = chip;
            p->category = chip;
            type->propertyList.append(p);
        }
        return type;
    };
    HomeCacheTool::saveCategoryList({withChips("动漫", {"热血", "治愈"}), withChips("游戏", {"冒险"}),
                                     withChips("影视", {"古装", "科幻", "都市"})});
    auto e = attachEditor({});
    expand(*e);
    driver.tap(QStringLiteral("栏目设置"));
    driver.advance(0.1);
    auto collection = e->collectionView();
    collection->layoutIfNeeded();
    // Section by section: the header's title, then the chips under it.
    const auto shownSections = [&] {
        collection->layoutIfNeeded();
        QStringList out;
        for (qint64 s = 0; s < collection->numberOfSections(); ++s) {
            auto header = std::dynamic_pointer_cast<PropertyCollectionHeaderView>(
                collection->supplementaryViewForElementKind(UICollectionElementKindSectionHeader,
                                                            IndexPath(s, 0)));
            QStringList chips;
            for (qint64 i = 0; i < collection->numberOfItemsInSection(s); ++i) {
                auto chip = std::dynamic_pointer_cast<PropertyCollectionViewCell>(
                    collection->cellForItemAtIndexPath(IndexPath(s, i)));
                chips << (chip ? chip->typeNameLabel()->text() : QStringLiteral("?"));
            }
            out << (header ? header->titleLabel()->text() : QStringLiteral("?")) + QStringLiteral(": ") +
                       chips.join(u',');
        }
        return out;
    };
    EXPECT_EQ(shownSections(), QStringList({"动漫: 热血,治愈", "游戏: 冒险", "影视: 古装,科幻,都市"}));

    // "切换栏目" returns from the property page to the column grids so the chosen columns can be
    // dragged.
    driver.tap(QStringLiteral("切换栏目"));
    driver.advance(0.1);
    e->selectedView()->setIsEdit(true);
    const CGRect a = e->selectedView()->rectForButtonOfIndex(2);
    const CGRect b = e->selectedView()->rectForButtonOfIndex(4);
    const CGPoint down = e->selectedView()->convertPointToView(CGPoint(a.midX(), a.midY()), nullptr);
    const CGPoint drop = e->selectedView()->convertPointToView(b.origin, nullptr);
    // The same press, 12-point nudge and held drop as dragColumn above, moving the column at index
    // 2 over index 4.
    driver.drag({{down, 0}, {CGPoint(down.x, down.y + 12), 0.05}, {drop, 0.1}, {drop, 0.15}});
    driver.advance(0.4);
    ASSERT_EQ(columnNames(*e).mid(2), QStringList({"游戏", "影视", "动漫"}));

    driver.tap(QStringLiteral("栏目设置"));
    driver.advance(0.1);
    // The property sections follow the new column order.
    EXPECT_EQ(shownSections(), QStringList({"游戏: 冒险", "影视: 古装,科幻,都市", "动漫: 热血,治愈"}));
}

TEST_F(CategoryViewControllerTest, RendersCollapsedExpandedEditAndFlight) {
    using namespace widget_pixels;
    auto e =
        editor({"动漫", "游戏", "影视", "小说", "明星", "历史"}, {"体育", "音乐", "美食", "旅行", "科技"});
    QImage image = driver.screenshot();
    saveTestImage(image, "editor_collapsed.png");
    // The collapsed bar's titles leave ink in the 40-point band starting at window y 64.
    EXPECT_GT(ink(image, CGRect(0, 64, 340, 40)), 200);

    expand(*e);
    image = driver.screenshot();
    saveTestImage(image, "editor_expanded.png");
    const CGRect strip = e->separatorView()->convertRectToView(e->separatorView()->bounds(), nullptr);
    // The separator strip's own grey must fill most of its inner band, 2 points in from its top
    // and bottom.
    EXPECT_GT(
        count(image, CGRect(100, strip.minY() + 2, 150, strip.size.height - 4), palette::gridStrip(), 0),
        1000);
    const CGRect offers = e->optionView()->convertRectToView(e->optionView()->bounds(), nullptr);
    // Five offers make two rows of three: 12 + 30 + 12 + 30 + 12 = 96 points.
    EXPECT_EQ(offers.size.height, 96);
    EXPECT_GT(ink(image, offers), 200);

    driver.tap(QStringLiteral("排序删除"));
    image = driver.screenshot();
    saveTestImage(image, "editor_edit_mode.png");
    const CGRect third =
        e->selectedView()->convertRectToView(e->selectedView()->rectForButtonOfIndex(2), nullptr);
    // In edit mode the delete mark draws muted-text pixels around the third button's top-left
    // corner.
    EXPECT_GT(count(image, CGRect(third.minX() - 4, third.minY() - 4, 10, 10), palette::mutedText(), 0), 5);

    driver.tap(QStringLiteral("完成"));
    driver.tap(QStringLiteral("音乐"));
    // At 0.12 s the 0.25 s flight is about halfway, which this screenshot captures.
    driver.advance(0.12);
    image = driver.screenshot();
    saveTestImage(image, "editor_mid_flight.png");
    driver.advance(0.3);
    EXPECT_EQ(storeNames().last(), QStringLiteral("音乐"));
}

}  // namespace

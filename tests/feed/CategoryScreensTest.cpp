/*
 * Drives the category screens inside a navigation controller on a fresh window. The screens are
 * the grouped more-categories list, the lettered all-categories screen with its search, and the
 * earlier one-row screen with a fixed A to Z index. SetUp applies the app's bar themes, resets
 * screen and application state, registers the feed types, and makes the RoleTypeCell nib yield a
 * recording row; TearDown clears the root and the settings. Tests set the home store through
 * HomeCacheTool, show a screen, and act through the driver. They then check the screen's data, the
 * posted messages and what is drawn.
 */
#include "api/records/RoleTypeCategoryModel.h"
#include "feed/AllCategoryViewController.h"
#include "feed/FeedRegistration.h"
#include "feed/MoreCategoryViewController.h"
#include "feed/cells/CategoryTableViewCell.h"
#include "feed/earlier/AllCategoryViewControllerBack.h"
#include "feed/views/CategoryButton.h"
#include "feed/views/CategoryTagView.h"
#include "feed/views/SelectedCategoryStateView.h"
#include "feed/views/SelectedView.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewIndex.h"
#include "platform/ui/UITextField.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/RoleTypeCellInterface.h"
#include "tests/feed/CategoryPickerSupport.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/CustomBaseButton.h"
#include "widgets/Palette.h"

using namespace picker_support;

namespace {

// Stands in for the role-type row of the roles folder: records what it shows.
class RecordingRoleTypeCell : public UITableViewCell, public RoleTypeCellInterface {
public:
    // The constructor is private, so rows are only made here, as the nib registration in SetUp
    // does.
    static std::shared_ptr<RecordingRoleTypeCell> make() {
        return std::shared_ptr<RecordingRoleTypeCell>(new RecordingRoleTypeCell());
    }
    // Records the model and whether it was selected at that moment, so tests can read what the row
    // drew. A null model clears the text and counts as unselected.
    void setRoleType(const std::shared_ptr<RoleTypeModel>& type) override {
        shown = type;
        shownSelected = type && type->selected;
        textLabel()->setText(type ? type->name() : QString());
        textLabel()->setTextColor(shownSelected ? palette::accent() : UIColor::blackColor());
    }
    std::shared_ptr<RoleTypeModel> shown;
    bool shownSelected = false;

private:
    RecordingRoleTypeCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, QString()) {}
};

// A fixture built from scratch per test, with its own window, driver and virtual clock. The store
// owners come before any screen.
class CategoryScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Laid out under the app's opaque bars: the app sets their look once
        // per process, and other suites clear it for the kit's defaults.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        // Resets screen and application state left by other suites before any screen is built.
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerFeedTypes();
        UINib::registerNib(QStringLiteral("RoleTypeCell"), [] {
            return std::vector<std::shared_ptr<UIView>>{RecordingRoleTypeCell::make()};
        });
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }
    // Replaces the window's root with a new navigation controller around the screen, then settles
    // layout and lets 0.1 seconds pass.
    void show(const std::shared_ptr<UIViewController>& screen) {
        nav = BaseNavigationController::create(screen);
        window->setRootViewController(nav);
        driver.settle();
        driver.advance(0.1);
    }
    static std::shared_ptr<RoleTypeCategoryModel> group(const QString& name, const QStringList& types) {
        auto g = std::make_shared<RoleTypeCategoryModel>();
        g->typeName = name;
        g->contentList = roleTypes(types);
        return g;
    }
    // Shows an all-categories screen for the home store and gives it a further 0.1 seconds after
    // show's own advance.
    std::shared_ptr<AllCategoryViewController> allScreen(const QStringList& names) {
        auto screen = AllCategoryViewController::create();
        screen->setType(CategorySelection::homeCategory());
        screen->setCategoryList(roleTypes(names));
        show(screen);
        driver.advance(0.1);
        return screen;
    }
    // Walks every section and row through the screen's own data-source methods. A screen that
    // gives no section count is taken as one section.
    static QStringList rowTexts(AllCategoryViewController& screen) {
        QStringList out;
        auto table = screen.tableView();
        const qint64 sections = screen.numberOfSectionsInTableView(*table).value_or(1);
        for (qint64 s = 0; s < sections; ++s)
            for (qint64 r = 0; r < screen.numberOfRowsInSection(*table, s); ++r)
                out << screen.cellForRowAtIndexPath(*table, IndexPath(s, r))->textLabel()->text();
        return out;
    }
    // Formats each group as title, colon and comma-joined names, for example H:火影,海贼王.
    static QStringList groupTitles(const AllCategoryViewController& screen) {
        QStringList out;
        for (const auto& g : screen.groupArray()) out << g.title + ":" + namesOf(g.values).join(',');
        return out;
    }

    TestSandbox sandbox;
    VirtualTime time;
    StoreOwners owners;  // the home store's owner, before every picker
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    UIDriver driver;
};

// Groups with more than six tags show a more button in their header, and every row shows at most
// six tags. Tapping more pushes an all-categories screen for that group.
TEST_F(CategoryScreensTest, MoreCategoriesShowsSixTagsAndMoreForLargerGroups) {
    auto screen = MoreCategoryViewController::create();
    screen->setTitle(QStringLiteral("推荐栏目"));
    screen->setType(CategorySelection::homeCategory());
    screen->setCategoryList({group("动漫", {"火影", "海贼", "柯南", "银魂", "死神", "龙珠", "妖尾"}),
                             group("游戏", {"王者", "原神", "阴阳师", "梦幻", "魔兽", "星露"}),
                             group("影视", {"琅琊榜"})});
    show(screen);
    auto table = screen->tableView();
    struct Case {
        qint64 section;
        bool moreShown;
        int tags;
    };
    for (const Case& c : {Case{0, true, 6}, Case{1, false, 6}, Case{2, false, 1}}) {
        auto header = *screen->viewForHeaderInSection(*table, c.section);
        // Header buttons are found by tag 2000 plus the section number.
        auto* more = dynamic_cast<UIButton*>(header->viewWithTag(2000 + int(c.section)));
        ASSERT_TRUE(more);
        EXPECT_EQ(!more->isHidden(), c.moreShown) << c.section;
        // 50 points from the right edge of the 375-wide screen, 40 wide and 30 high.
        EXPECT_EQ(more->frame(), CGRect(375 - 50, 0, 40, 30));
        auto cell = std::dynamic_pointer_cast<CategoryTableViewCell>(
            screen->cellForRowAtIndexPath(*table, IndexPath(c.section, 0)));
        EXPECT_EQ(int(cell->categoryTagView()->buttonList().size()), c.tags);
    }
    // One line of tags 51, two 91, at either width.
    for (CGFloat width : {320.0, 375.0}) {
        table->setFrame(CGRect(0, 0, width, 500));
        // Section 0's six tags fill two lines of three; section 2's single tag fills one.
        EXPECT_EQ(*screen->heightForRowAtIndexPath(*table, IndexPath(0, 0)), 91) << width;
        EXPECT_EQ(*screen->heightForRowAtIndexPath(*table, IndexPath(2, 0)), 51) << width;
    }
    table->setFrame(CGRect(0, 0, 375, 603));
    driver.settle();
    ASSERT_TRUE(driver.tap(QStringLiteral("更多")));
    driver.advance(1);
    auto all = std::dynamic_pointer_cast<AllCategoryViewController>(nav->topViewController());
    ASSERT_TRUE(all);
    auto* title = dynamic_cast<UILabel*>(all->navigationItem()->titleView().get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("筛选 - 动漫"));
    // The pushed screen gets the first group's own list and the caller's store key.
    EXPECT_EQ(all->categoryList(), screen->categoryList()[0]->contentList);
    EXPECT_EQ(all->type(), CategorySelection::homeCategory());
}

// Loading shows the overlay and leaves no groups and zero sections. Grouping runs once the driver
// settles, and the overlay is gone a second later.
TEST_F(CategoryScreensTest, GroupingRunsOnTheTurnAfterTheOverlay) {
    auto screen = AllCategoryViewController::create();
    screen->setType(CategorySelection::homeCategory());
    screen->setCategoryList(roleTypes({"火影", "abc", "3月的狮子", "海贼王", "Bleach", "#标签"}));
    nav = BaseNavigationController::create(screen);
    window->setRootViewController(nav);
    screen->loadViewIfNeeded();
    EXPECT_TRUE(screen->hud());
    EXPECT_TRUE(screen->groupArray().isEmpty());
    EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->tableView()).value_or(-1), 0);
    driver.settle();
    // Names starting with a digit or #, here 3月的狮子 and #标签, land in no group. 火影 and 海贼王 share H
    // in list order.
    EXPECT_EQ(groupTitles(*screen), QStringList({"A:abc", "B:Bleach", "H:火影,海贼王"}));
    EXPECT_EQ(*screen->sectionIndexTitlesForTableView(*screen->tableView()), QStringList({"A", "B", "H"}));
    driver.advance(1);
    // Passes if the overlay is gone, hidden, or faded to half alpha or less.
    EXPECT_FALSE(screen->hud() && !screen->hud()->isHidden() && screen->hud()->alpha() > 0.5);
}

// Search matches initials, full pinyin in any case, and the characters themselves. While searching
// there is one section and no index, and ending the search brings the letter groups back.
TEST_F(CategoryScreensTest, SearchMatchesPinyinAndClearingRestoresTheGroups) {
    auto screen = allScreen({"火影", "海贼王", "3月的狮子", "火凤燎原"});
    driver.tap(QString());  // nothing: the search item is an image
    screen->searchClick();
    driver.settle();
    ASSERT_TRUE(screen->searchTextFiled());
    // While the search field is open, the right bar items are removed.
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().empty());
    struct Case {
        QString text;
        QStringList found;
    };
    // HUO finds both names that start with 火, while hy only matches the initials of 火影.
    for (const Case& c : {Case{"hy", {"火影"}}, Case{"huoying", {"火影"}}, Case{"HUO", {"火影", "火凤燎原"}},
                          Case{"火", {"火影", "火凤燎原"}}, Case{"影", {"火影"}}, Case{"3", {"3月的狮子"}},
                          Case{"zzz", {}}}) {
        screen->searchTextFiled()->setText(QString());
        driver.typeText(c.text);
        EXPECT_TRUE(screen->search()) << c.text.toStdString();
        EXPECT_EQ(namesOf(screen->searchArray()), c.found) << c.text.toStdString();
        EXPECT_EQ(screen->numberOfSectionsInTableView(*screen->tableView()).value_or(-1), 1);
        EXPECT_FALSE(screen->sectionIndexTitlesForTableView(*screen->tableView()));
    }
    // The empty search's header is on screen and says so.
    driver.settle();
    auto shownCount = driver.findView(QStringLiteral("搜索到0条记录"));
    ASSERT_TRUE(shownCount);
    EXPECT_TRUE(driver.isVisible(*shownCount));
    auto header = *screen->viewForHeaderInSection(*screen->tableView(), 0);
    QStringList labels;
    // The header's labels sit inside its first subview.
    for (const auto& v : header->subviews().front()->subviews())
        if (auto* label = dynamic_cast<UILabel*>(v.get())) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("搜索到0条记录"))) << labels.join(',').toStdString();

    // Another screen's field changes nothing here.
    auto other = UITextField::create(CGRect(0, 0, 100, 30));
    window->addSubview(other);
    other->becomeFirstResponder();
    driver.typeText(QStringLiteral("x"));
    // Still empty from the zzz case, so typing into another field did not search.
    EXPECT_EQ(namesOf(screen->searchArray()), QStringList());

    // Ending the search through the clear delegate, and then deleting with the keyboard, both
    // leave search off. The index returns with H, the only letter among the grouped names.
    screen->textFieldShouldClear(*screen->searchTextFiled());
    EXPECT_FALSE(screen->search());
    screen->searchTextFiled()->becomeFirstResponder();
    driver.pressDelete(3);
    EXPECT_FALSE(screen->search());
    EXPECT_EQ(*screen->sectionIndexTitlesForTableView(*screen->tableView()), QStringList({"H"}));
}

// A row tap posts an add or a delete for the row's name, updates the store, and flips the model's
// selected flag and the row's drawing. With twelve stored, an unchosen row shows the limit toast,
// posts nothing and stays unselected.
TEST_F(CategoryScreensTest, RowTapsChooseThroughMessagesAndFollowTheStore) {
    SelectionLog posted;
    HomeCacheTool::saveCategoryList(roleTypes({"火影"}));
    auto screen = allScreen({"火影", "海贼王", "柯南"});
    // Groups H then K give list order here.
    EXPECT_EQ(rowTexts(*screen), QStringList({"火影", "海贼王"}) << "柯南");
    // Selected from the start because the store already holds 火影.
    EXPECT_TRUE(screen->categoryList()[0]->selected);

    ASSERT_TRUE(driver.tap(QStringLiteral("海贼王")));
    EXPECT_EQ(posted.own, QStringList({"add KCategoryHome 海贼王"}));
    EXPECT_EQ(namesOf(HomeCacheTool::categoryList()), QStringList({"火影", "海贼王"}));
    ASSERT_TRUE(driver.tap(QStringLiteral("火影")));  // chosen: unchosen
    EXPECT_EQ(posted.own.last(), QStringLiteral("delete KCategoryHome 火影"));
    EXPECT_FALSE(screen->categoryList()[0]->selected);
    // Reads the table's real cell to check what the row drew after the delete.
    auto row = std::dynamic_pointer_cast<RecordingRoleTypeCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->shownSelected);

    // The limit: 12 stored, an unchosen row shows the toast and posts nothing.
    QStringList twelve;
    for (int i = 0; i < 12; ++i) twelve << QStringLiteral("类型%1").arg(i);
    HomeCacheTool::saveCategoryList(roleTypes(twelve));
    posted.own.clear();
    driver.advance(3);
    ASSERT_TRUE(driver.tap(QStringLiteral("柯南")));
    EXPECT_TRUE(posted.own.isEmpty());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("最多添加12个")));
    EXPECT_FALSE(screen->categoryList()[2]->selected);
}

// Removing a chip in the screen's own bar unselects the model at once. A model left selected after
// the store changed without a post is drawn unselected by the next screen, which also clears its
// flag.
TEST_F(CategoryScreensTest, OwnBarRemovalAndRemovalsBehindTheScreensBack) {
    HomeCacheTool::saveCategoryList(roleTypes({"火影", "海贼王"}));
    auto screen = allScreen({"火影", "海贼王"});
    EXPECT_TRUE(screen->categoryList()[1]->selected);
    driver.tapView(*screen->stateView()->hasSelectedButton());
    driver.advance(0.3);
    auto mark = screen->stateView()->selectedView()->buttons()[1]->deleIcon();
    driver.tapPoint(mark->convertPointToView(CGPoint(20, 20), nullptr));
    EXPECT_FALSE(screen->categoryList()[1]->selected);  // at once
    EXPECT_EQ(namesOf(HomeCacheTool::categoryList()), QStringList({"火影"}));

    // Dropped from the store where nobody posted: drawn unchosen next time.
    const RoleTypeList shared = screen->categoryList();
    HomeCacheTool::saveCategoryList({});
    auto again = AllCategoryViewController::create();
    again->setType(CategorySelection::homeCategory());
    again->setCategoryList(shared);
    show(again);
    driver.advance(0.1);
    auto row = std::dynamic_pointer_cast<RecordingRoleTypeCell>(
        again->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->shownSelected);
    EXPECT_FALSE(shared[0]->selected);
}

// Opening search focuses the field, and both a swipe on the table and a row tap end editing. A tap
// on W in the index scrolls that section into view.
TEST_F(CategoryScreensTest, EditingEndsOnDragAndRowTapAndTheIndexJumps) {
    QStringList many;
    // Thirty names over many letters, so the list is longer than the screen; 1区 starts with a
    // digit.
    for (const char* n : {"阿狸", "白蛇", "长安", "大鱼", "恶魔", "斗罗", "风云", "刚好", "哈利", "火影",
                          "极道", "凯撒", "蓝猫", "妙蛙", "哪吒", "欧皇", "盘古", "七龙", "人鱼", "三体",
                          "天官", "王者", "西游", "妖神", "战狼", "猪猪", "1区",  "布偶", "橙光", "东方"})
        many << QString::fromUtf8(n);
    auto screen = allScreen(many);
    screen->searchClick();
    driver.settle();
    EXPECT_TRUE(screen->searchTextFiled()->isFirstResponder());
    driver.swipe(CGPoint(180, 350), CGPoint(180, 150));  // above the keyboard
    EXPECT_FALSE(screen->searchTextFiled()->isFirstResponder());
    screen->searchTextFiled()->becomeFirstResponder();
    auto cells = screen->tableView()->visibleCells();
    ASSERT_FALSE(cells.empty());
    driver.tapView(*cells.front());
    EXPECT_FALSE(screen->searchTextFiled()->isFirstResponder());
    // Back to the top, so the index tap has to scroll to reach W.
    screen->tableView()->setContentOffset(screen->tableView()->minContentOffset());
    driver.settle();

    auto* index = screen->tableView()->sectionIndexView();
    ASSERT_TRUE(index);
    // The index only holds letters that have groups, so W's position is looked up rather than
    // assumed.
    const int w = int(index->titles().indexOf(QStringLiteral("W")));
    ASSERT_GE(w, 0);
    const CGRect letter = index->titleRect(w);
    driver.tapPoint(index->convertPointToView(CGPoint(letter.midX(), letter.midY()), nullptr));
    driver.advance(1);
    saveTestImage(driver.screenshot(), "all_categories_index_jump.png");
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("王者")))
        << driver.visibleTexts().join(',').toStdString();
    // 阿狸, under A, has scrolled out of view.
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("阿狸")));
}

TEST_F(CategoryScreensTest, RendersTheScreens) {
    using namespace widget_pixels;
    HomeCacheTool::saveCategoryList(roleTypes({"火影", "王者"}));
    auto more = MoreCategoryViewController::create();
    more->setTitle(QStringLiteral("推荐栏目"));
    more->setType(CategorySelection::homeCategory());
    more->setCategoryList({group("动漫", {"火影", "海贼", "柯南", "银魂", "死神", "龙珠", "妖尾"}),
                           group("游戏", {"王者", "原神"})});
    show(more);
    QImage image = driver.screenshot();
    saveTestImage(image, "more_categories.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("推荐栏目")));
    EXPECT_TRUE(driver.findView(QStringLiteral("更多")));
    // The bar counts the two stored names.
    EXPECT_TRUE(driver.findView(QStringLiteral("已选中2个")));
    EXPECT_GT(count(image, CGRect(0, 667 - 40, 375, 40), palette::accent(), 0), 8000);

    auto all = AllCategoryViewController::create();
    all->setType(CategorySelection::homeCategory());
    all->setCategoryList(roleTypes({"火影", "海贼王", "abc", "王者", "原神"}));
    nav = BaseNavigationController::create(all);
    window->setRootViewController(nav);
    all->loadViewIfNeeded();
    // This frame is grabbed while the overlay is still up, before the second passes.
    driver.settle();
    saveTestImage(driver.screenshot(), "all_categories_hud.png");
    driver.advance(1);
    image = driver.screenshot();
    saveTestImage(image, "all_categories_with_index.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("王者")));
    all->searchClick();
    driver.typeText(QStringLiteral("hy"));
    driver.advance(0.5);
    saveTestImage(driver.screenshot(), "all_categories_search.png");
    EXPECT_EQ(namesOf(all->searchArray()), QStringList({"火影"}));
}

}  // namespace

// The earlier all-categories screen: every type as tags in one row; a touch
// on a letter of its fixed A to Z index narrows the tags to what the letter
// finds, and each later touch searches the whole list again.
TEST_F(CategoryScreensTest, EarlierAllCategoriesNarrowsTheTagsByTheLetterTouched) {
    auto screen = AllCategoryViewControllerBack::create();
    screen->setType(CategorySelection::homeCategory());
    screen->setCategoryList(roleTypes({"火影", "海贼王", "abc", "柯南", "3月"}));
    show(screen);
    UITableView& table = *screen->tableView();
    auto* index = table.sectionIndexView();
    ASSERT_TRUE(index);
    // The index always holds the same 26 letters, whatever the names.
    EXPECT_EQ(index->titles(), AllCategoryViewControllerBack::indexLetters());
    EXPECT_EQ(index->titles().size(), 26);
    EXPECT_EQ(table.numberOfSections(), 1);
    ASSERT_TRUE(screen->stateView());
    // Counts the tags in the first visible cell, or returns -1 if that cell is not a category
    // cell.
    auto shownTags = [&] {
        auto cell = std::dynamic_pointer_cast<CategoryTableViewCell>(table.visibleCells().front());
        return cell ? int(cell->categoryTagView()->buttonList().size()) : -1;
    };
    EXPECT_EQ(shownTags(), 5);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<CategoryTableViewCell>(table.visibleCells().front())->hasRightIndex());

    struct Case {
        QString letter;
        QStringList found;
    };
    // The letter is the search text: names whose pinyin holds it, in list order.
    for (const Case& c : {Case{"H", {"火影", "海贼王"}}, Case{"K", {"柯南"}}, Case{"Q", {}},
                          Case{"A", {"海贼王", "abc", "柯南"}}, Case{"Y", {"火影", "3月"}}}) {
        const int i = int(index->titles().indexOf(c.letter));
        const CGRect letter = index->titleRect(i);
        driver.tapPoint(index->convertPointToView(CGPoint(letter.midX(), letter.midY()), nullptr));
        driver.advance(0.5);
        EXPECT_TRUE(screen->searched());
        EXPECT_EQ(namesOf(screen->shownTypes()), c.found) << c.letter.toStdString();
        EXPECT_EQ(table.numberOfSections(), 1);
        EXPECT_EQ(table.numberOfRowsInSection(0), 1);
        EXPECT_EQ(shownTags(), int(c.found.size())) << c.letter.toStdString();
    }
    // Measured as the more-categories rows: one line of tags 51, two 91.
    EXPECT_EQ(table.estimatedRowHeight(), 100);
    // Shown: the tags of the last letter and the whole index beside them.
    saveTestImage(driver.screenshot(), "all_categories_back.png");
    const QStringList texts = driver.visibleTexts();
    // Only the tags of the last letter, Y, are on screen, so 柯南 is gone.
    for (const QString& shown : {QStringLiteral("火影"), QStringLiteral("3月")})
        EXPECT_TRUE(texts.contains(shown)) << shown.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("柯南")));
    EXPECT_TRUE(driver.isVisible(*index));
    // Z's rect lies below A's, so the index runs top to bottom.
    EXPECT_GT(index->titleRect(25).minY(), index->titleRect(0).maxY());
    auto fresh = AllCategoryViewControllerBack::create();
    // Before any touch, all seven tags fill more than one line.
    fresh->setCategoryList(roleTypes({"火影", "海贼", "柯南", "银魂", "死神", "龙珠", "妖尾"}));
    UITableView& freshTable = *fresh->tableView();
    freshTable.setFrame(CGRect(0, 0, 375, 500));
    EXPECT_GT(*fresh->heightForRowAtIndexPath(freshTable, IndexPath(0, 0)), 51);
    // Touching K searches the whole list and leaves only 柯南, so the row drops to one line of 51.
    fresh->sectionForSectionIndexTitle(freshTable, QStringLiteral("K"), 10);
    EXPECT_EQ(*fresh->heightForRowAtIndexPath(freshTable, IndexPath(0, 0)), 51);
}

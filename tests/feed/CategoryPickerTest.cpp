/*
 * Drives the category picker widgets in a test window and checks them against the category lists
 * kept by HomeCacheTool. The widgets covered are the tag grid, the foot bar with its count title
 * and pop-up panel, and the table cell that wraps a grid. Each fixture test builds views on a
 * white host view, settles layout through the driver, then taps, drags or posts selection
 * messages. It then checks both the views and the stored lists. A SelectionLog records, while it
 * lives, the messages posted, and entries read as action, store key and name. One plain test
 * checks when two categories count as the same.
 */
#include "feed/cells/CategoryTableViewCell.h"
#include "feed/views/CategoryButton.h"
#include "feed/views/CategoryTagView.h"
#include "feed/views/SelectedCategoryStateView.h"
#include "feed/views/SelectedView.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/NotificationNames.h"
#include "tests/feed/CategoryPickerSupport.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/CustomBaseButton.h"
#include "widgets/Palette.h"

using namespace picker_support;

namespace {

// Answers every display-type query of the state view, the tag view and the table cell with one
// fixed key, so a single instance ties any of these widgets to one store.
class FixedKeySource : public SelectedCategoryStateViewDataSource,
                       public CategoryTagViewDataSource,
                       public CategoryTableViewCellDataSource {
public:
    explicit FixedKeySource(QString key) : key(std::move(key)) {}
    QString key;
    QString selectedCategoryStateViewDispalyType() override { return key; }
    QString categoryTagViewDisplayType() override { return key; }
    QString categoryTableViewCellDisplayType() override { return key; }
};

// Fixture whose SetUp adds a 375 by 667 white host view to the window inherited from WidgetScreen.
// Its helpers place each widget on that host and settle layout before returning it.
class CategoryPickerTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        host = UIView::create(CGRect(0, 0, 375, 667));
        host->setBackgroundColor(UIColor::whiteColor());
        window->addSubview(host);
    }
    // Puts the bar over the bottom 40 points of the host, from y 627 to 667. The panel tests rely
    // on this when they expect the panel's bottom edge at 627 and the cover's height of 627.
    std::shared_ptr<SelectedCategoryStateView> footBar(const std::shared_ptr<FixedKeySource>& source) {
        auto bar = SelectedCategoryStateView::create();
        bar->setDataSource(source);
        bar->setFrame(CGRect(0, 667 - 40, 375, 40));
        host->addSubview(bar);
        driver.settle();
        return bar;
    }
    // Adds a 320-wide grid with zero height, since the grid sets its own height from its tags on
    // layout. Callers pass a different y only to keep two grids apart.
    std::shared_ptr<CategoryTagView> tagGrid(const std::shared_ptr<FixedKeySource>& source,
                                             const RoleTypeList& tags, CGFloat y = 100) {
        auto grid = CategoryTagView::create();
        grid->setDataSource(source);
        grid->setFrame(CGRect(0, y, 320, 0));
        grid->setTagArray(tags);
        host->addSubview(grid);
        driver.settle();
        return grid;
    }
    // The index is not checked, so tests only ask for tags they passed in.
    CustomBaseButton& tag(const CategoryTagView& grid, int i) { return *grid.buttonList()[std::size_t(i)]; }

    // Declared first, so it is constructed before the owners and the sources below and destroyed
    // after them.
    TestSandbox sandbox;
    StoreOwners owners;  // before every picker
    // One source per store key: grids built from different sources read and write separate lists,
    // which the limit test relies on.
    std::shared_ptr<FixedKeySource> home =
        std::make_shared<FixedKeySource>(CategorySelection::homeCategory());
    std::shared_ptr<FixedKeySource> essence =
        std::make_shared<FixedKeySource>(CategorySelection::essenceCategory());
    std::shared_ptr<UIView> host;
};

// A name match or an id match makes two categories the same, but absent ids never match, and
// neither do empty names or empty ids. Each case is checked with its arguments both ways round, so
// the rule must be symmetric.
TEST(CategoryIdentityTest, NamesOrIdsButNeverAbsentOnes) {
    struct Case {
        const char* what;
        QString nameA, idA, nameB, idB;
        bool same;
    };
    // Default-constructed, standing for the absent ids in the cases below.
    const QString none;
    for (const Case& c : {Case{"equal names", "动漫", "1", "动漫", "2", true},
                          Case{"equal ids", "动漫", "1", "漫画", "1", true},
                          Case{"nothing equal", "动漫", "1", "游戏", "2", false},
                          Case{"absent ids", "推荐", none, "新闻", none, false},
                          Case{"empty names, absent ids", "", none, "", none, false},
                          Case{"empty ids", "动漫", "", "游戏", "", false}}) {
        RoleTypeModel a, b;
        a.setName(c.nameA);
        a.setId(c.idA);
        b.setName(c.nameB);
        b.setId(c.idB);
        EXPECT_EQ(CategorySelection::sameCategory(a, b), c.same) << c.what;
        EXPECT_EQ(CategorySelection::sameCategory(b, a), c.same) << c.what;
    }
}

// Twelve stored names fill the home store, so an unchosen home tag cannot be added. The
// still-empty essence store accepts the same name, and removing a chosen home tag is not held back
// by the limit.
TEST_F(CategoryPickerTest, TheLimitGuardsAddsPerStore) {
    SelectionLog posted;
    QStringList twelve;
    for (int i = 0; i < 12; ++i) twelve << QStringLiteral("类型%1").arg(i);
    HomeCacheTool::saveCategoryList(roleTypes(twelve));
    // Only the first tag's name is in the home store, so that tag starts selected in the home grid
    // and unselected in the essence grid.
    const RoleTypeList tags = {roleType(QStringLiteral("类型0")), roleType(QStringLiteral("新类型"))};
    auto homeGrid = tagGrid(home, tags);
    auto essenceGrid = tagGrid(essence, tags, 200);
    EXPECT_TRUE(tag(*homeGrid, 0).isSelected());
    EXPECT_FALSE(tag(*essenceGrid, 0).isSelected());

    driver.tapView(tag(*homeGrid, 1));  // unchosen, home full
    EXPECT_TRUE(posted.own.isEmpty());
    EXPECT_FALSE(tag(*homeGrid, 1).isSelected());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("最多添加12个")));
    driver.advance(3);

    driver.tapView(tag(*essenceGrid, 1));  // essence store still has room
    // The entry format is action, store key, name; the add lands in the essence list only.
    EXPECT_EQ(posted.own, QStringList({"add KCategoryEssence 新类型"}));
    EXPECT_EQ(namesOf(HomeCacheTool::essenceCategoryList()), QStringList({"新类型"}));

    driver.tapView(tag(*homeGrid, 0));  // chosen: a removal has no limit
    EXPECT_EQ(posted.own.last(), QStringLiteral("delete KCategoryHome 类型0"));
    // Twelve minus the removed category leaves 11.
    EXPECT_EQ(HomeCacheTool::categoryList().size(), 11);
    EXPECT_FALSE(tag(*homeGrid, 0).isSelected());
}

// The count title draws only its digits at 20 points and the rest at 16, all in white. The values
// 0, 5 and 12 cover one-digit and two-digit counts.
TEST_F(CategoryPickerTest, CountTitleFontsByRange) {
    auto bar = footBar(home);
    for (int n : {0, 5, 12}) {
        QStringList names;
        for (int i = 0; i < n; ++i) names << QStringLiteral("类%1").arg(i);
        HomeCacheTool::saveCategoryList(roleTypes(names));
        const NSAttributedString title = bar->selectedCountAttr();
        const QString digits = QString::number(n);
        EXPECT_EQ(title.string(), QStringLiteral("已选中%1个").arg(n));
        for (qsizetype i = 0; i < title.length(); ++i) {
            const auto attrs = title.attributesAtIndex(i);
            // The digits start after the three-character prefix. For n = 12, indices 3 and 4 are
            // the number and index 5 is the suffix.
            const bool number = i >= 3 && i < 3 + digits.size();
            EXPECT_EQ(attrs.font->pointSize(), number ? 20 : 16) << n << " at " << i;
            EXPECT_EQ(*attrs.foregroundColor, UIColor::whiteColor());
        }
    }
}

// Opens the panel, removes two chips and closes it. It checks that the panel stays seated on the
// bar top, that the bar count waits for an update post, and that closing frees both the panel and
// the cover.
TEST_F(CategoryPickerTest, PanelOpensSeatedRemovesAndCloses) {
    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏", "影视", "小说", "明星"}));
    owners.postUpdates = false;  // the count follows the owner's update only
    SelectionLog posted;
    auto bar = footBar(home);
    EXPECT_EQ(bar->hasSelectedButton()->currentAttributedTitle()->string(), QStringLiteral("已选中5个"));

    driver.tapView(*bar->hasSelectedButton());
    ASSERT_TRUE(bar->selectedView());
    // Weak references let the end of the test prove that the panel and the cover were destroyed,
    // not just detached from the bar.
    std::weak_ptr<UIView> panel = bar->selectedView()->sharedView();
    std::weak_ptr<UIView> cover = bar->coverView()->sharedView();
    driver.advance(0.3);
    // Five chips in rows of three take two rows, 96 high. Three chips take one row, 54 high, as
    // checked after the second removal.
    EXPECT_EQ(bar->selectedView()->frame().size.height, 96);
    EXPECT_EQ(bar->selectedView()->frame().maxY(), 667 - 40);
    // The cover spans everything above the bar.
    EXPECT_EQ(bar->coverView()->frame().size.height, 667 - 40);
    // The bar is moved to the front of the host's subviews, so its panel and cover sit above
    // sibling views.
    EXPECT_EQ(host->subviews().back().get(), bar.get());
    EXPECT_TRUE(bar->selectedView()->isEdit());
    EXPECT_EQ(bar->selectedView()->dataList(), bar->panelList());

    driver.tapView(*bar->hasSelectedButton());  // open: ignored
    EXPECT_EQ(bar->selectedView(), panel.lock().get());

    // Removing the fourth chip and the fifth: the panel shrinks and stays seated.
    auto mark = bar->selectedView()->buttons()[3]->deleIcon();
    // The point 20,20 inside the delete mark, converted to window coordinates for the driver.
    driver.tapPoint(mark->convertPointToView(CGPoint(20, 20), nullptr));
    driver.advance(0.3);
    EXPECT_EQ(posted.own, QStringList({"delete KCategoryHome 小说"}));
    // The panel's own list shrinks at once, from five to four.
    EXPECT_EQ(bar->panelList()->size(), 4);
    EXPECT_EQ(bar->selectedView()->frame().maxY(), 667 - 40);
    mark = bar->selectedView()->buttons()[3]->deleIcon();
    driver.tapPoint(mark->convertPointToView(CGPoint(20, 20), nullptr));
    driver.advance(0.3);
    EXPECT_EQ(bar->selectedView()->frame().size.height, 54);
    EXPECT_EQ(bar->selectedView()->frame().maxY(), 667 - 40);
    EXPECT_EQ(HomeCacheTool::categoryList().size(), 3);
    // Still five: owners.postUpdates is false, so the title only changes after the explicit update
    // post below.
    EXPECT_EQ(bar->hasSelectedButton()->currentAttributedTitle()->string(), QStringLiteral("已选中5个"));
    CategorySelection::postUpdate(CategorySelection::homeCategory());
    EXPECT_EQ(bar->hasSelectedButton()->currentAttributedTitle()->string(), QStringLiteral("已选中3个"));

    driver.tapPoint(CGPoint(200, 100));  // the cover
    driver.advance(0.1);
    // At 0.1 seconds the closing animation still runs and the panel is still held. By 0.3 seconds
    // it is gone.
    EXPECT_TRUE(bar->selectedView());
    driver.advance(0.2);
    EXPECT_FALSE(bar->selectedView());
    EXPECT_FALSE(bar->coverView());
    EXPECT_TRUE(panel.expired());
    EXPECT_TRUE(cover.expired());

    driver.tapView(*bar->hasSelectedButton());  // built anew from the store
    driver.advance(0.3);
    // Reopened, the panel lists the three names left in the store, not its earlier contents.
    EXPECT_EQ(namesOf(*bar->panelList()), QStringList({"动漫", "游戏", "影视"}));
}

// Drags the first chip over the third slot. The move posts one order entry from index 0 to index
// 2, and both the panel list and the store take the new order.
TEST_F(CategoryPickerTest, DraggedChipsPostOrderAndKeepTheirOwnEntry) {
    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏", "影视", "小说"}));
    SelectionLog posted;
    auto bar = footBar(home);
    driver.tapView(*bar->hasSelectedButton());
    driver.advance(0.3);
    const CGFloat top = bar->selectedView()->frame().minY();
    // Chip width (375 - 60) / 3 = 105: slots at x 15, 135, 255.
    const CGPoint down(15 + 52, top + 12 + 15);
    const CGPoint over(255, top + 12);
    // Each point carries its time in seconds. The last point repeats the target later, holding the
    // chip there before release.
    driver.drag({{down, 0}, {CGPoint(down.x, down.y + 12), 0.05}, {over, 0.1}, {over, 0.15}});
    driver.advance(0.3);
    EXPECT_EQ(posted.own, QStringList({"order KCategoryHome 0>2"}));
    EXPECT_EQ(namesOf(*bar->panelList()), QStringList({"游戏", "影视", "动漫", "小说"}));
    EXPECT_EQ(namesOf(HomeCacheTool::categoryList()), QStringList({"游戏", "影视", "动漫", "小说"}));

    // The dragged chip, now third, removed: its own category goes.
    auto mark = bar->selectedView()->buttons()[2]->deleIcon();
    // Index 2 now holds the dragged chip, so its delete removes the dragged category, not the name
    // that first sat in that slot.
    EXPECT_EQ(bar->selectedView()->buttons()[2]->currentTitle(), QStringLiteral("动漫"));
    driver.tapPoint(mark->convertPointToView(CGPoint(20, 20), nullptr));
    EXPECT_EQ(posted.own.last(), QStringLiteral("delete KCategoryHome 动漫"));
}

// A delete posted from another screen is matched by id alone. It clears the matching tag in grids
// of any key, after the owner has handled it, while an add leaves the marks until the next layout.
TEST_F(CategoryPickerTest, DeletesFromAnywhereClearTagsAfterTheOwnerHandledThem) {
    QStringList order;
    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏"}));
    HomeCacheTool::saveEssenceCategoryList(roleTypes({"动漫"}));
    auto homeGrid = tagGrid(home, roleTypes({"动漫", "游戏", "影视"}));
    auto essenceGrid = tagGrid(essence, roleTypes({"动漫", "游戏"}), 200);
    // The log shares the order list with the observer below, so the relative order of the update
    // and the logged delete can be checked.
    SelectionLog posted(&order);
    // The owner's nested update arrives inside its handler, before the log.
    Lifetime updates;
    NotificationCenter::defaultCenter().addObserver(
        updates, kUpdateSelectedRoleTypeNotification,
        [&](const Notification&) { order << QStringLiteral("update"); });
    // Starts the owner log empty, so only the delete posted next shows in it.
    owners.log.clear();
    EXPECT_TRUE(tag(*homeGrid, 0).isSelected());
    EXPECT_TRUE(tag(*essenceGrid, 0).isSelected());
    // From another screen, by id only.
    CategorySelection::postSelection(CategorySelection::deleteAction(), CategorySelection::homeCategory(),
                                     roleType(QStringLiteral("别名"), QStringLiteral("t-动漫")));
    EXPECT_FALSE(tag(*homeGrid, 0).isSelected());
    EXPECT_FALSE(tag(*essenceGrid, 0).isSelected());  // any key clears
    EXPECT_TRUE(tag(*homeGrid, 1).isSelected());
    EXPECT_EQ(owners.log, QStringList({"owner KCategoryHome delete"}));
    EXPECT_EQ(order, QStringList({"update", "delete KCategoryHome 别名"}));
    // Adds and orders leave the marks alone; the next layout pass redraws from the store.
    CategorySelection::postSelection(CategorySelection::addAction(), CategorySelection::homeCategory(),
                                     roleType(QStringLiteral("影视")));
    // Not yet marked: an add does not touch the tags until layout runs again.
    EXPECT_FALSE(tag(*homeGrid, 2).isSelected());
    homeGrid->setNeedsLayout();
    driver.settle();
    EXPECT_TRUE(tag(*homeGrid, 2).isSelected());
}

// An empty grid is 10 high. Seven tags make three rows of 30 with 10-point gaps, so the height is
// 10 + 3 × 40 = 130.
TEST_F(CategoryPickerTest, TagGridGeometryAndTitles) {
    auto grid = tagGrid(home, {});
    EXPECT_EQ(grid->heightForView(), 10);
    EXPECT_EQ(grid->frame().size.height, 10);
    grid->setTagArray(roleTypes({"a", "b", "c", "d", "e", "f", "g"}));
    driver.settle();
    EXPECT_EQ(grid->heightForView(), 130);
    EXPECT_EQ(grid->frame().size.height, 130);
    // Four 10-point gaps around three columns: (320 - 40) / 3 ≈ 93.33 each.
    const double w = (320 - 40) / 3.0;
    for (int i : {0, 2, 4, 6}) {
        const CGRect f = tag(*grid, i).frame();
        // For tag 4, column 1 and row 1 give x = 10 + 103.33 and y = 10 + 40 = 50.
        EXPECT_NEAR(f.origin.x, 10 + (i % 3) * (w + 10), 1e-9) << i;
        EXPECT_EQ(f.origin.y, 10 + (i / 3) * 40) << i;
        EXPECT_NEAR(f.size.width, w, 1e-9);
        EXPECT_EQ(f.size.height, 30);
    }
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString name, shown;
    };
    // Titles keep at most five characters of a name. With the character built from UTF-8 bytes at
    // the fifth place, the title stops after four.
    for (const Case& c : {Case{"abcdefghijkl", "abcde"}, Case{"海贼王航海", "海贼王航海"},
                          Case{"海贼王航海士", "海贼王航海"}, Case{"海贼王航" + smile + "士", "海贼王航"}}) {
        grid->setTagArray({roleType(c.name)});
        EXPECT_EQ(tag(*grid, 0).currentTitle(), c.shown) << c.name.toStdString();
    }
}

// The cell has its reuse id and no selection style, and it hands its source's key to its grid. Its
// content fits the grid: four tags in two rows give 90, and one tag gives 50.
TEST_F(CategoryPickerTest, TableCellFitsTheGrid) {
    auto table = UITableView::create(CGRect(0, 0, 320, 400));
    auto cell = CategoryTableViewCell::cellWithTableView(*table);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("CategoryTableViewCellID"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    cell->setDataSource(home);
    cell->setDataList(roleTypes({"动漫", "游戏", "影视", "小说"}));
    EXPECT_EQ(cell->categoryTagView()->displayType(), CategorySelection::homeCategory());
    EXPECT_EQ(cell->contentView()->fittingSizeAtWidth(320).height, 90);
    cell->setDataList(roleTypes({"动漫"}));
    EXPECT_EQ(cell->contentView()->fittingSizeAtWidth(320).height, 50);
    // With the right index shown, the grid loses 10 points: 310 of the 320 width.
    cell->setHasRightIndex(true);
    cell->setFrame(CGRect(0, 0, 320, 50));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->categoryTagView()->frame().size.width, 310);
}

// Each snapshot is rendered at scale 2 and saved for inspection, then checked by counting pixels
// of a colour in a region.
TEST_F(CategoryPickerTest, RendersBarPanelGridAndCell) {
    using namespace widget_pixels;
    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏", "影视"}));
    auto bar = footBar(home);
    QImage image = view_snapshot::render(*bar, 2);
    saveTestImage(image, "category_bar.png");
    EXPECT_EQ(bar->hasSelectedButton()->currentAttributedTitle()->string(), QStringLiteral("已选中3个"));
    // The bar is filled with the accent colour.
    EXPECT_GT(count(image, CGRect(0, 0, 375, 40), palette::accent(), 0), 8000);
    // The white title drawn in the middle of the bar.
    EXPECT_GT(count(image, CGRect(140, 5, 95, 30), UIColor::whiteColor(), 30), 100);

    auto grid = tagGrid(home, roleTypes({"动漫", "游戏", "历史", "体育", "音乐", "美食", "旅行"}));
    image = view_snapshot::render(*grid, 2);
    saveTestImage(image, "category_tag_grid.png");
    // Tag 1 matches a stored name and is drawn selected; tag 2 matches none, so its frame holds no
    // accent.
    const CGRect chosen = tag(*grid, 1).frame();
    EXPECT_GT(count(image, CGRect(chosen.minX() + 20, chosen.minY() + 5, chosen.size.width - 40, 20),
                    palette::accent(), 40),
              20);
    EXPECT_EQ(
        accentNeighbours(image, CGRect(chosen.minX() + 20, chosen.minY() + 5, chosen.size.width - 40, 20)),
        0);
    const CGRect plain = tag(*grid, 2).frame();
    EXPECT_EQ(count(image, plain, palette::accent(), 40), 0);

    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏", "影视", "小说", "明星"}));
    // The open bar reads the five names only after this update post.
    CategorySelection::postUpdate(CategorySelection::homeCategory());
    driver.tapView(*bar->hasSelectedButton());
    driver.advance(0.3);
    image = shoot("category_panel_open.png");
    // The cover: its grey at half strength over the white screen.
    EXPECT_GT(count(image, CGRect(0, 300, 375, 100), blended(palette::panelCover(), 0.5), 1), 1000);
    // The band above the bar where the two-row, 96-high panel sits.
    EXPECT_GT(ink(image, CGRect(15, 667 - 40 - 96, 345, 96)), 100);  // the chips

    auto table = UITableView::create(CGRect(0, 0, 320, 200));
    auto cell = CategoryTableViewCell::cellWithTableView(*table);
    cell->setDataSource(home);
    cell->setDataList(roleTypes({"动漫", "游戏", "历史", "体育"}));
    // Four tags in two rows, at the 91 height the more-categories rows use.
    cell->setFrame(CGRect(0, 0, 320, 91));
    image = view_snapshot::render(*cell, 2);
    saveTestImage(image, "category_table_cell.png");
    EXPECT_GT(ink(image, CGRect(10, 10, 300, 70)), 100);
}

}  // namespace

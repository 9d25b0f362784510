/*
 * Tests the column grids on their own inside a WidgetScreen window: SelectedView (the chosen
 * columns, with edit mode, delete marks and drag sorting), OptionView (the offers), CategoryButton
 * (title trimming and the looks of each type) and SeparatorView (the strip between the grids).
 * ColumnGridRecorder plays data source and delegate for both grids, with answers a test can
 * change, and records every callback. ProbedSelectedView records where each button is drawn around
 * every drag step, so shifts can be checked while they are still animating. Touch points add 100
 * to grid coordinates because the grids are placed at y 100.
 */
#include "api/records/RoleTypeModel.h"
#include "feed/views/CategoryButton.h"
#include "feed/views/OptionView.h"
#include "feed/views/OptionViewDelegate.h"
#include "feed/views/SelectedView.h"
#include "feed/views/SelectedViewDelegate.h"
#include "feed/views/SeparatorView.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Each model gets the id "id-" + name, so ids are unique as long as the names are.
SharedRoleTypeList columnGridList(const QStringList& names) {
    auto list = std::make_shared<RoleTypeList>();
    for (const auto& name : names) {
        auto type = std::make_shared<RoleTypeModel>();
        type->setName(name);
        type->setId(QStringLiteral("id-") + name);
        list->append(type);
    }
    return list;
}

// Returns the first n of ten fixed names. The first two are the ones the editor uses for its fixed
// columns.
QStringList columnGridNames(int n) {
    static const QStringList all = {QStringLiteral("推荐"), QStringLiteral("新闻"), QStringLiteral("动漫"),
                                    QStringLiteral("游戏"), QStringLiteral("影视"), QStringLiteral("小说"),
                                    QStringLiteral("明星"), QStringLiteral("历史"), QStringLiteral("体育"),
                                    QStringLiteral("音乐")};
    return all.mid(0, n);
}

class ColumnGridRecorder : public SelectedViewDataSource,
                           public SelectedViewDetegate,
                           public OptionViewDataSource,
                           public OptionViewDelegate {
public:
    // Answered as the count of leading buttons that are never editable; with 2, buttons 0 and 1
    // get type 2.
    qint64 fixed = 2;
    // Decides whether the recorder reports that it handles deletes; without it, delete marks do
    // nothing.
    bool handlesDelete = true;
    // These answers stay empty until a test sets them.
    std::optional<bool> canSelect;
    std::optional<qint64> maxShown;
    std::optional<CGFloat> maxHeight;
    std::vector<qint64> selected, deleted, optionPicked;
    std::vector<std::pair<qint64, qint64>> moved;

    DelegateAnswer<qint64> selectedViewMaxNoEditCount() override { return fixed; }
    Implemented selectedViewDidSelectedButtonIndex(qint64 i) override {
        selected.push_back(i);
        return Implemented::yes;
    }
    bool answersSelectedViewDidDeletedButtonIndex() const override { return handlesDelete; }
    Implemented selectedViewDidDeletedButtonIndex(qint64 i) override {
        deleted.push_back(i);
        return Implemented::yes;
    }
    Implemented selectedViewDidMovedFromIndex(qint64 f, qint64 t) override {
        moved.emplace_back(f, t);
        return Implemented::yes;
    }
    DelegateAnswer<bool> optionViewCanSelected() override { return canSelect; }
    DelegateAnswer<qint64> maxCountShowForOptionView(OptionView&) override { return maxShown; }
    DelegateAnswer<CGFloat> optionViewOfSupperViewLeftMaxHeight(OptionView&) override { return maxHeight; }
    Implemented optionViewSelectedButtonIndex(qint64 i) override {
        optionPicked.push_back(i);
        return Implemented::yes;
    }
};

// A chosen grid that keeps, at every drag step, where each button is drawn.
class ProbedSelectedView : public SelectedView {
public:
    static std::shared_ptr<ProbedSelectedView> make(const CGRect& frame) {
        return std::shared_ptr<ProbedSelectedView>(new ProbedSelectedView(frame));
    }
    struct Step {
        std::map<const CategoryButton*, CGRect> drawnBefore, drawnAfter;
        double draggedScale = 1;
        CGRect draggedModel;
    };
    std::vector<Step> steps;

    // Captures the presentation frames of all buttons just before and just after the base class
    // handles a move, plus the dragged button's drawn scale and its model frame.
    Implemented categoryButtonIsMoving(CategoryButton& button) override {
        Step step;
        for (const auto& b : buttons()) step.drawnBefore[b.get()] = b->layer()->presentation().frame();
        SelectedView::categoryButtonIsMoving(button);
        for (const auto& b : buttons()) step.drawnAfter[b.get()] = b->layer()->presentation().frame();
        step.draggedScale = button.layer()->presentation().transform.a;
        step.draggedModel = button.frame();
        steps.push_back(step);
        return Implemented::yes;
    }

private:
    explicit ProbedSelectedView(const CGRect& frame) : SelectedView(frame) {}
};

// Each test gets a new recorder and list from a fresh fixture; the list is kept to check that the
// grid never edits it.
class ColumnGridTest : public WidgetScreen {
protected:
    // A chosen grid 330 wide (buttons 90 wide: x 15, 120, 225) at y 100.
    std::shared_ptr<ProbedSelectedView> chosenGrid(int count, bool edit) {
        // The height of 0 is replaced by the grid's own layout, which sizes the grid to its rows.
        auto grid = ProbedSelectedView::make(CGRect(0, 100, 330, 0));
        grid->setSelectedViewDataSource(recorder);
        grid->setSelectedViewDetegate(recorder);
        grid->setDataList(list = columnGridList(columnGridNames(count)));
        grid->setIsEdit(edit);
        window->addSubview(grid);
        driver.settle();
        return grid;
    }
    // The button standing in a slot now (model frames).
    static QString titleInSlot(const SelectedView& grid, qint64 slot) {
        // Compares model frames, not drawn ones, so the result shows where a button belongs even
        // mid-animation. It returns an empty string if no button fills the slot.
        for (const auto& b : grid.buttons())
            if (sameRect(b->frame(), grid.rectForButtonOfIndex(slot))) return b->currentTitle();
        return {};
    }
    // Compares the rectangles with a tolerance of 1e-6, because the slot widths are fractions.
    static bool sameRect(const CGRect& a, const CGRect& b) {
        return std::abs(a.origin.x - b.origin.x) < 1e-6 && std::abs(a.origin.y - b.origin.y) < 1e-6 &&
               std::abs(a.size.width - b.size.width) < 1e-6 && std::abs(a.size.height - b.size.height) < 1e-6;
    }
    std::shared_ptr<ColumnGridRecorder> recorder = std::make_shared<ColumnGridRecorder>();
    SharedRoleTypeList list;
};

TEST_F(ColumnGridTest, GeometryAtWidth320) {
    // At width 320 each button is (320 − 4 × 15) / 3 ≈ 86.67 wide. Columns start at x 15, 15 +
    // 86.67 + 15 ≈ 116.67 and ≈ 218.33; rows start at y 12, 54 and 96, each 30 tall with 12
    // between.
    auto grid = SelectedView::create(CGRect(0, 0, 320, 0));
    // An empty grid keeps only its 12-point top margin.
    EXPECT_EQ(grid->rectForView().size.height, 12);  // empty
    grid->setDataList(columnGridList(columnGridNames(7)));
    struct Slot {
        qint64 index;
        double x, y;
    };
    for (const Slot& s : {Slot{0, 15, 12}, Slot{1, 116.67, 12}, Slot{2, 218.33, 12}, Slot{3, 15, 54},
                          Slot{5, 218.33, 54}, Slot{6, 15, 96}}) {
        const CGRect r = grid->rectForButtonOfIndex(s.index);
        EXPECT_NEAR(r.origin.x, s.x, 0.01) << s.index;
        EXPECT_NEAR(r.origin.y, s.y, 0.01) << s.index;
        EXPECT_NEAR(r.size.width, 86.67, 0.01);
        EXPECT_EQ(r.size.height, 30);
        EXPECT_TRUE(ColumnGridTest::sameRect(grid->buttons()[std::size_t(s.index)]->frame(), r)) << s.index;
    }
    // Seven buttons fill three rows: 12 + 3 × (30 + 12) = 138.
    EXPECT_EQ(grid->rectForView().size.height, 138);
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->frame().size.height, 138);
    // Setting an empty list shrinks the frame back to 12 on the next layout.
    grid->setDataList(std::make_shared<RoleTypeList>());
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->frame().size.height, 12);
}

TEST_F(ColumnGridTest, LongTitlesAreCutToFiveCharactersWithoutSplittingAnEmoji) {
    struct Case {
        QString name, shown;
    };
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Six CJK characters are cut to five, eleven ASCII letters to five, and ten ASCII letters are
    // kept. An emoji fits whole if it ends within the first five UTF-16 units (3 + 2) and is
    // dropped if it would cross that limit (4 + 2).
    for (const Case& c :
         {Case{QStringLiteral("火影忍者疾风"), QStringLiteral("火影忍者疾")},
          Case{QStringLiteral("abcdefghijk"), QStringLiteral("abcde")},
          Case{QStringLiteral("abcdefghij"), QStringLiteral("abcdefghij")},
          Case{QStringLiteral("海贼王") + smile + QStringLiteral("航海"), QStringLiteral("海贼王") + smile},
          Case{QStringLiteral("海贼王航") + smile + QStringLiteral("海"), QStringLiteral("海贼王航")}}) {
        auto button = CategoryButton::create(CGRect(0, 0, 90, 30), c.name, 0);
        EXPECT_EQ(button->titleForState(UIControlState::normal), c.shown) << c.name.toStdString();
        // The selected state shows the same trimmed title.
        EXPECT_EQ(button->titleForState(UIControlState::selected), c.shown);
    }
}

TEST_F(ColumnGridTest, TypesSetBorderMarkAndPan) {
    auto button = CategoryButton::create(CGRect(0, 0, 90, 30), QStringLiteral("动漫"), 0);
    EXPECT_EQ(button->layer()->cornerRadius(), 15);
    struct Case {
        int type;
        bool selected;
        UIColor border;
        bool markShown, pan;
    };
    // Type 0 has a border that turns accent when selected. Type 1 adds the delete mark and a pan
    // recognizer. Type 2 has a clear border and neither mark nor pan.
    for (const Case& c :
         {Case{0, false, palette::cardBorder(), false, false}, Case{0, true, palette::accent(), false, false},
          Case{1, false, palette::cardBorder(), true, true}, Case{1, true, palette::accent(), true, true},
          Case{2, true, UIColor::clearColor(), false, false}}) {
        // Selection is cleared before the type changes so each case starts unselected.
        button->setSelected(false);
        button->setType(c.type);
        button->setSelected(c.selected);
        EXPECT_EQ(button->layer()->borderColor(), c.border) << c.type;
        EXPECT_EQ(!button->deleIcon()->isHidden(), c.markShown) << c.type;
        EXPECT_EQ(button->gestureRecognizers().size(), c.pan ? 1u : 0u) << c.type;
    }
    button->setType(1);
    // Switching to type 0 and back keeps the same recognizer rather than making a new one.
    auto* pan = button->panGesture();
    button->setType(0);
    button->setType(1);
    EXPECT_EQ(button->panGesture(), pan);  // made once, kept
}

TEST_F(ColumnGridTest, DragSortingSlidesTheOthersAndReportsTheMove) {
    struct Case {
        const char* what;
        qint64 from;
        CGPoint dropTopLeft;         // grid coordinates
        std::vector<QString> order;  // titles of slots 2...5 after the drop
        std::pair<qint64, qint64> reported;
    };
    const std::vector<Case> cases = {
        {"slot 2 over slot 5", 2, CGPoint(225, 54), {"游戏", "影视", "小说", "动漫"}, {2, 5}},
        {"exactly half does not swap", 2, CGPoint(225, 69), {"动漫", "游戏", "影视", "小说"}, {2, 2}},
        {"more than half swaps", 2, CGPoint(225, 68), {"游戏", "影视", "小说", "动漫"}, {2, 5}},
        {"over a fixed button nothing", 3, CGPoint(15, 12), {"动漫", "游戏", "影视", "小说"}, {3, 3}},
        {"slot 5 back over slot 2", 5, CGPoint(225, 12), {"小说", "动漫", "游戏", "影视"}, {5, 2}},
        {"dropped on its own slot", 4, CGPoint(120, 54), {"动漫", "游戏", "影视", "小说"}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->moved.clear();
        auto grid = chosenGrid(8, true);
        const CGRect start = grid->rectForButtonOfIndex(c.from);
        // The press starts at the slot's centre, moved down by 100 because the grid sits at y 100.
        const CGPoint down(start.midX(), start.midY() + 100);
        const CGPoint drop(c.dropTopLeft.x, c.dropTopLeft.y + 100);
        // The 12-point move at 0.05 s starts the pan; the drop is held from 0.1 s to 0.15 s.
        driver.drag({{down, 0}, {CGPoint(down.x, down.y + 12), 0.05}, {drop, 0.1}, {drop, 0.15}});
        driver.advance(0.3);
        for (qint64 slot = 2; slot <= 5; ++slot)
            EXPECT_EQ(titleInSlot(*grid, slot), c.order[std::size_t(slot - 2)]) << slot;
        ASSERT_EQ(recorder->moved.size(), 1u);
        EXPECT_EQ(recorder->moved[0], c.reported);
        // The grid never reorders the owner's list.
        EXPECT_EQ((*list)[2]->name(), QStringLiteral("动漫"));
        grid->removeFromSuperview();
    }
}

TEST_F(ColumnGridTest, OverlappingShiftsStartFromWhatIsDrawnAndTheDraggedButtonIsScaled) {
    auto grid = chosenGrid(8, true);
    const CGRect start = grid->rectForButtonOfIndex(2);
    const CGPoint down(start.midX(), start.midY() + 100);
    // Over slot 5, then 0.1 s later back over slot 3, then held past 0.25 s.
    driver.drag({{down, 0},
                 {CGPoint(down.x, down.y + 12), 0.05},
                 {CGPoint(225, 154), 0.1},
                 {CGPoint(15, 154), 0.2},
                 {CGPoint(15, 155), 0.6},
                 {CGPoint(15, 155), 0.65}});
    ASSERT_GE(grid->steps.size(), 3u);
    // The second shift begins where the first left the buttons drawn.
    const auto& second = grid->steps[1];
    // Handling a move must not jump any button: each one's drawn frame after the call equals its
    // drawn frame before it.
    for (const auto& [b, before] : second.drawnBefore) {
        const CGRect after = second.drawnAfter.at(b);
        EXPECT_NEAR(after.origin.x, before.origin.x, 0.01) << b->currentTitle().toStdString();
        EXPECT_NEAR(after.origin.y, before.origin.y, 0.01) << b->currentTitle().toStdString();
    }
    // Drawn 1.2 times its size while the model keeps its size.
    const auto& late = grid->steps.back();
    EXPECT_NEAR(late.draggedScale, 1.2, 1e-6);
    // The dragged button is drawn at 1.2 scale through its layer's presentation, while its model
    // frame stays 90 × 30.
    EXPECT_EQ(late.draggedModel.size, CGSize(90, 30));
    driver.advance(0.3);
    EXPECT_EQ(titleInSlot(*grid, 2), QStringLiteral("游戏"));
    EXPECT_EQ(titleInSlot(*grid, 3), QStringLiteral("动漫"));
    EXPECT_EQ(titleInSlot(*grid, 4), QStringLiteral("影视"));
    ASSERT_EQ(recorder->moved.size(), 1u);
    // Only the release reports a move, from the start slot to where the button last settled.
    EXPECT_EQ(recorder->moved[0], std::make_pair(qint64(2), qint64(3)));
    auto dragged = grid->buttons()[3];
    EXPECT_NEAR(dragged->layer()->presentation().transform.a, 1, 1e-6);
}

// The window losing focus mid-drag cancels the touch: the drag settles as a
// release there would, so the grid and the owner's list agree.
TEST_F(ColumnGridTest, ACancelledDragSettlesLikeARelease) {
    auto grid = chosenGrid(8, true);
    const CGRect start = grid->rectForButtonOfIndex(2);
    const CGPoint down(start.midX(), start.midY() + 100);
    window->sendTouch(7, UITouchPhase::began, down, Clock::now());
    driver.advance(0.05);
    window->sendTouch(7, UITouchPhase::moved, CGPoint(down.x, down.y + 12), Clock::now());
    driver.advance(0.05);
    window->sendTouch(7, UITouchPhase::moved, CGPoint(225, 154), Clock::now());
    driver.advance(0.05);
    // The last move put the button over slot 5; cancelling must drop it there, report 2 to 5 and
    // return every button's scale to 1.
    window->cancelAllTouches(Clock::now());
    driver.advance(0.5);
    EXPECT_EQ(titleInSlot(*grid, 2), QStringLiteral("游戏"));
    EXPECT_EQ(titleInSlot(*grid, 4), QStringLiteral("小说"));
    EXPECT_EQ(titleInSlot(*grid, 5), QStringLiteral("动漫")) << "the dragged column in its slot";
    ASSERT_EQ(recorder->moved.size(), 1u);
    EXPECT_EQ(recorder->moved[0], std::make_pair(qint64(2), qint64(5)));
    for (const auto& b : grid->buttons())
        EXPECT_NEAR(b->layer()->presentation().transform.a, 1, 1e-6) << b->currentTitle().toStdString();
}

TEST_F(ColumnGridTest, DeleteMarksActOnlyInEditModeForADelegateThatDeletes) {
    struct Case {
        const char* what;
        bool edit, handles;
        std::vector<qint64> deleted, selected;
    };
    // Each case runs on a new 6-button grid. A tap 4 points inside slot 3's top-left corner hits
    // the delete mark only in edit mode with a delegate that handles deletes; outside edit mode it
    // taps the button itself.
    for (const Case& c : {Case{"edit mode, handled", true, true, {3}, {}},
                          Case{"edit mode, not handled", true, false, {}, {}},
                          Case{"outside edit mode the corner taps the button", false, true, {}, {3}}}) {
        SCOPED_TRACE(c.what);
        recorder->deleted.clear();
        recorder->selected.clear();
        recorder->handlesDelete = c.handles;
        auto grid = chosenGrid(6, c.edit);
        const CGRect slot = grid->rectForButtonOfIndex(3);
        driver.tapPoint(CGPoint(slot.minX() + 4, slot.minY() + 100 + 4));
        driver.advance(0.3);
        EXPECT_EQ(recorder->deleted, c.deleted);
        EXPECT_EQ(recorder->selected, c.selected);
        // A handled delete removes the button and shifts the next one, "影视", into slot 3.
        const qint64 expectCount = c.deleted.empty() ? 6 : 5;
        EXPECT_EQ(qint64(grid->buttons().size()), expectCount);
        if (!c.deleted.empty()) {
            EXPECT_EQ(titleInSlot(*grid, 3), QStringLiteral("影视"));
        }
        EXPECT_EQ(list->size(), 6);  // the owner edits its own list
        grid->removeFromSuperview();
    }
}

TEST_F(ColumnGridTest, TapsHighlightOutsideEditModeOnly) {
    auto grid = chosenGrid(6, false);
    // No button is highlighted until something is tapped or chosen.
    EXPECT_EQ(grid->currentSelectedIndex(), -1);
    driver.tap(QStringLiteral("影视"));
    EXPECT_EQ(recorder->selected, std::vector<qint64>{4});
    EXPECT_EQ(grid->currentSelectedIndex(), 4);
    // A highlight set through code does not report a selection.
    grid->defaultSelectedButtonAtIndex(1);
    EXPECT_EQ(grid->currentSelectedIndex(), 1);
    EXPECT_EQ(recorder->selected.size(), 1u);  // silent
    // Indexes out of range, such as 20 or -1, clear the highlight.
    grid->defaultSelectedButtonAtIndex(20);
    EXPECT_EQ(grid->currentSelectedIndex(), -1);
    grid->defaultSelectedButtonAtIndex(-1);
    EXPECT_EQ(grid->currentSelectedIndex(), -1);
    // In edit mode a tap neither reports nor highlights.
    grid->setIsEdit(true);
    driver.tap(QStringLiteral("小说"));
    EXPECT_EQ(recorder->selected.size(), 1u);
    EXPECT_EQ(grid->currentSelectedIndex(), -1);
}

TEST_F(ColumnGridTest, ReplacingTheListInEditModeShowsNoMarksUntilEditModeIsSwitchedAgain) {
    auto grid = chosenGrid(5, true);
    grid->defaultSelectedButtonAtIndex(3);
    // A new list built while in edit mode clears the highlight and makes unmarked buttons: type 2
    // for the fixed ones and 0 for the rest.
    grid->setDataList(columnGridList(columnGridNames(6)));
    EXPECT_TRUE(grid->isEdit());
    EXPECT_EQ(grid->currentSelectedIndex(), -1);
    for (const auto& b : grid->buttons()) EXPECT_TRUE(b->deleIcon()->isHidden());
    EXPECT_EQ(grid->buttons()[0]->type(), 2);
    EXPECT_EQ(grid->buttons()[2]->type(), 0);
    // A button made later in edit mode is editable at once.
    auto extra = std::make_shared<RoleTypeModel>();
    extra->setName(QStringLiteral("音乐"));
    // A button created while the grid is in edit mode gets type 1 at once.
    EXPECT_EQ(grid->createButtonAtIndex(6, extra)->type(), 1);
    grid->setIsEdit(false);
    grid->setIsEdit(true);
    // Switching edit mode off and on again gives marks to every button from index 2 on.
    for (const auto& b : grid->buttons()) EXPECT_EQ(!b->deleIcon()->isHidden(), b->index() >= 2);
}

TEST_F(ColumnGridTest, OptionGridTakesTappedColumnsOutUnlessRefused) {
    auto grid = OptionView::create(CGRect(0, 100, 330, 0));
    grid->setOptionViewDataSource(recorder);
    grid->setOptionViewDelegate(recorder);
    grid->setScrollEnabled(false);
    auto offers = columnGridList(columnGridNames(7));
    grid->setDataList(offers);
    window->addSubview(grid);
    driver.settle();
    // With no maximum answered, all seven offers are laid out in three rows, 138 tall.
    EXPECT_EQ(grid->frame().size.height, 138);

    recorder->canSelect = false;
    // When the delegate refuses, a tap reports nothing and keeps every button.
    driver.tap(QStringLiteral("新闻"));
    EXPECT_TRUE(recorder->optionPicked.empty());
    EXPECT_EQ(grid->buttons().size(), 7u);

    recorder->canSelect = true;
    driver.tap(QStringLiteral("新闻"));
    driver.advance(0.3);
    // An accepted tap reports the index and removes the button; later buttons move up one slot,
    // and the offers list keeps its seven entries.
    EXPECT_EQ(recorder->optionPicked, std::vector<qint64>{1});
    EXPECT_EQ(grid->buttons().size(), 6u);
    EXPECT_EQ(grid->buttons()[1]->frame(), grid->rectForButtonOfIndex(1));
    EXPECT_EQ(grid->buttons()[1]->currentTitle(), QStringLiteral("动漫"));
    EXPECT_EQ(offers->size(), 7);

    // Rows for at most 6 offers; cut to the room left, the rest untouchable.
    recorder->maxShown = 6;
    grid->setDataList(offers);
    grid->setNeedsLayout();
    driver.settle();
    // Six offers at most make two rows, 96 tall. A room limit of 54 then cuts the frame to one row
    // (12 + 30 + 12); the content height stays 96.
    EXPECT_EQ(grid->frame().size.height, 96);
    EXPECT_EQ(grid->contentSize().height, 96);
    recorder->maxHeight = 54;
    grid->setNeedsLayout();
    driver.settle();
    EXPECT_EQ(grid->frame().size.height, 54);
    recorder->optionPicked.clear();
    // The second row's buttons lie outside the cut frame, so a tap there reports nothing.
    driver.tapPoint(CGPoint(60, 100 + 54 + 15));  // the second row
    EXPECT_TRUE(recorder->optionPicked.empty());
}

TEST_F(ColumnGridTest, SeparatorStripReportsItsMoreButton) {
    struct MoreRecorder : SeparatorViewDelegate {
        int taps = 0;
        Implemented separatorViewMoreClick() override {
            ++taps;
            return Implemented::yes;
        }
    };
    auto more = std::make_shared<MoreRecorder>();
    auto strip = SeparatorView::create(CGRect(0, 100, 375, 30));
    strip->setDelegate(more);
    window->addSubview(strip);
    // At width 375 the more button takes the right 50 points and the title starts 10 points in,
    // ending 20 points before the button.
    EXPECT_EQ(strip->moreButton()->frame(), CGRect(325, 0, 50, 30));
    EXPECT_EQ(strip->titleLabel()->frame(), CGRect(10, 0, 295, 30));
    // The strip's more button carries the title "全部".
    driver.tap(QStringLiteral("全部"));
    EXPECT_EQ(more->taps, 1);
}

TEST_F(ColumnGridTest, SeparatorTitleGlowsWithASoftShadow) {
    auto strip = SeparatorView::create(CGRect(0, 0, 375, 30));
    const QImage image = view_snapshot::render(*strip, 2);
    saveTestImage(image, "separator_title_glow.png");
    // The title's ink, then the band just above it: a hard shadow lies down
    // and right of the glyphs, only a blurred one lightens the band.
    int top = image.height(), left = image.width(), right = 0;
    // Dark pixels (lightness under 120) in the left 150 pixels of the image give the title's ink
    // box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 150; ++x)
            if (image.pixelColor(x, y).lightness() < 120) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(top, image.height()) << "the title is drawn";
    // The title must start more than 6 pixels down so that the 4-pixel band above it lies inside
    // the image.
    ASSERT_GT(top, 6);
    // White blurred over grey 236 is faint: any pixel lighter than the strip counts.
    const int background = palette::gridStrip().toQColor().red();
    int lighter = 0;
    // Counts pixels in the band above the ink whose red channel is lighter than the strip's.
    for (int y = top - 4; y < top; ++y)
        for (int x = left; x <= right; ++x) lighter += image.pixelColor(x, y).red() > background ? 1 : 0;
    EXPECT_GT(lighter, (right - left) / 2) << "a glow above the title";
    EXPECT_EQ(strip->titleLabel()->text(), QStringLiteral("推荐栏目"));
}

TEST_F(ColumnGridTest, RendersGridsInTheirStates) {
    using namespace widget_pixels;
    auto grid = chosenGrid(8, false);
    // A white background gives the colour counts a known base.
    grid->setBackgroundColor(UIColor::whiteColor());
    grid->defaultSelectedButtonAtIndex(3);
    QImage image = view_snapshot::render(*grid, 2);
    saveTestImage(image, "column_grid_highlighted.png");
    // Fixed columns draw no border; the highlighted one an accent border.
    const CGRect fixed = grid->rectForButtonOfIndex(0);
    // A fixed column must have no card-border pixels, within a tolerance of 6, along its left edge
    // at mid-height.
    EXPECT_EQ(count(image, CGRect(fixed.minX(), fixed.midY() - 4, 2, 8), palette::cardBorder(), 6), 0);
    const CGRect lit = grid->rectForButtonOfIndex(3);
    EXPECT_GT(count(image, CGRect(lit.minX(), lit.midY() - 4, 2, 8), palette::accent(), 30), 4);
    // accentNeighbours must return 0 for the highlighted button's left edge.
    EXPECT_EQ(accentNeighbours(image, CGRect(lit.minX(), lit.midY() - 4, 2, 8)), 0);
    // The highlighted button's title still draws.
    EXPECT_GT(ink(image, CGRect(lit.minX() + 20, lit.minY() + 5, lit.size.width - 40, 20)), 10);

    grid->setIsEdit(true);
    image = view_snapshot::render(*grid, 2);
    saveTestImage(image, "column_grid_edit_marks.png");
    const CGRect edited = grid->rectForButtonOfIndex(4);
    EXPECT_GT(count(image, CGRect(edited.minX() - 3, edited.minY() - 3, 10, 10), palette::mutedText(), 0),
              10);
    // Fixed columns get no delete mark in edit mode.
    EXPECT_EQ(count(image, CGRect(fixed.minX() - 3, fixed.minY() - 3, 8, 8), palette::mutedText(), 30), 0);

    // Mid-drag: the dragged column floats, scaled, while the others slide.
    const CGRect from = grid->rectForButtonOfIndex(2);
    // The touch is held without a release so the snapshot catches the drag mid-way, after 0.3 s of
    // shifting.
    window->sendTouch(7, UITouchPhase::began, CGPoint(from.midX(), from.midY() + 100), Clock::now());
    driver.advance(0.05);
    window->sendTouch(7, UITouchPhase::moved, CGPoint(from.midX(), from.midY() + 112), Clock::now());
    driver.advance(0.05);
    window->sendTouch(7, UITouchPhase::moved, CGPoint(200, 160), Clock::now());
    driver.advance(0.3);
    image = view_snapshot::render(*grid, 2);
    saveTestImage(image, "column_grid_drag.png");
    EXPECT_EQ(titleInSlot(*grid, 2), QStringLiteral("游戏"));
    window->sendTouch(7, UITouchPhase::ended, CGPoint(200, 160), Clock::now());
    driver.advance(0.3);
    // The release reports the move from slot 2 to slot 5.
    EXPECT_EQ(recorder->moved.back(), std::make_pair(qint64(2), qint64(5)));

    auto strip = SeparatorView::create(CGRect(0, grid->frame().maxY(), 330, 30));
    window->addSubview(strip);
    auto offers = OptionView::create(CGRect(0, strip->frame().maxY(), 330, 0));
    offers->setDataList(
        columnGridList({QStringLiteral("体育"), QStringLiteral("音乐"), QStringLiteral("美食"),
                        QStringLiteral("旅行"), QStringLiteral("科技")}));
    window->addSubview(offers);
    driver.settle();
    const QImage strips = shoot("column_grids_with_strip.png");
    // The strip placed under the grid must show its grey across most of its inner band, and its
    // title must leave ink at the left.
    EXPECT_GT(count(strips, CGRect(100, strip->frame().minY() + 2, 100, 26), palette::gridStrip(), 0), 1000);
    EXPECT_GT(ink(strips, CGRect(10, strip->frame().minY(), 60, 30)), 20);
}

}  // namespace

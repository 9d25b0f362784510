/*
 * Checks the tool-bar item cell: where its icon and title sit for its frame, which icon and title
 * it shows for each option type, how long the pressed icon lasts after a touch, how long the item
 * stays alive after a press, and how a row of six items draws. toolIconShown turns the image
 * view's current picture back into a name by comparing it with each named image in kToolIconNames.
 * placeItem puts a 44-point item at (100, 100) in the window and settles the driver, and touch
 * aims inside that frame, so touch is only meaningful after placeItem. The tool-bar test instead
 * gets its items from a collection-view data source that dequeues reused cells and sets their
 * option again.
 */
#include "api/records/QuestionDetailOptionModel.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"
#include "question/cells/BottomToolViewCell.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

namespace {

// The only names toolIconShown can report; an icon made from any other name reads as "?", so a new
// icon name must be added here before a test can expect it.
const QStringList kToolIconNames = {"icon_error_nor", "icon_error_hl",       "icon_delete_nor",
                                    "icon_delete_hl", "icon_boring_nor",     "icon_boring_hl",
                                    "see_author_nor", "see_author_hl",       "to_answer_nor",
                                    "to_answer_hl",   "set_top_back_enable", "set_top_back_disable"};

// Which named picture the item's icon shows now ("" for none).
QString toolIconShown(const BottomToolViewCell& cell) {
    // A null image means the item shows no icon, reported as the empty string, which is what an
    // unknown option type expects.
    const UIImage& shown = cell.iconImageView()->image();
    if (shown.isNull()) return QString("");
    for (const QString& name : kToolIconNames) {
        // Matches on the underlying CGImage of imageNamed's result, and the first match in list
        // order wins.
        if (UIImage::imageNamed(name).cgImage() == shown.cgImage()) return name;
    }
    // "?" keeps an unlisted picture apart from no picture, so a wrong icon and a missing icon fail
    // with different values.
    return QStringLiteral("?");
}

// disabled defaults to false; among these tests only type 6 shows a different icon when it is
// true.
std::shared_ptr<QuestionDetailOptionModel> toolOption(quint64 type, bool disabled = false) {
    return std::make_shared<QuestionDetailOptionModel>(type, disabled);
}

class BottomToolViewCellTest : public WidgetScreen {
protected:
    // The frame and option are set before the item joins the window, and the driver settles
    // afterwards, so layout and the icon are in place before anything is asserted.
    std::shared_ptr<BottomToolViewCell> placeItem(quint64 type, bool disabled = false) {
        auto cell = BottomToolViewCell::create();
        cell->setFrame(CGRect(100, 100, 44, 44));
        cell->setOptionModel(toolOption(type, disabled));
        window->addSubview(cell);
        driver.settle();
        return cell;
    }
    // (122, 110) lies 22 right of and 10 below the item's origin at (100, 100), inside its 44 x 44
    // frame. Reusing touch id 7 lets the began and the lift pair up as one touch.
    void touch(UITouchPhase phase) { window->sendTouch(7, phase, CGPoint(122, 110), Clock::now()); }

    TestSandbox sandbox;
};

}  // namespace

// The default item measures 44 x 44, as the title's width shows. Both frames follow one rule: the
// icon keeps a 10-point inset on each side and is 20 shorter than the cell, and the title fills
// the bottom 20 points. So 44 x 44 gives a 24 x 24 icon, and 60 x 50 gives 40 x 30 with the title
// at y 30.
TEST_F(BottomToolViewCellTest, BuildsIconOverTitleForItsFrame) {
    auto cell = BottomToolViewCell::create();
    EXPECT_EQ(cell->iconImageView()->frame(), CGRect(10, 0, 24, 24));
    EXPECT_EQ(cell->tipLabel()->frame(), CGRect(0, 24, 44, 20));
    EXPECT_EQ(cell->tipLabel()->textAlignment(), NSTextAlignment::center);
    EXPECT_TRUE(cell->tipLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(cell->tipLabel()->font().pointSize(), 10);
    auto wide = BottomToolViewCell::create(CGRect(0, 0, 60, 50));
    EXPECT_EQ(wide->iconImageView()->frame(), CGRect(10, 0, 40, 30));
    EXPECT_EQ(wide->tipLabel()->frame(), CGRect(0, 30, 60, 20));
}

// Type 6 appears twice because its disabled flag selects a different picture, used for both
// states. Type 99 is unknown and must leave the names, the title and the icon all empty.
TEST_F(BottomToolViewCellTest, OptionTableAndOneReusedItemNeverKeepsAStaleIcon) {
    struct Case {
        quint64 type;
        bool disabled;
        QString normal, pressed, title;
    };
    const std::vector<Case> cases = {
        {1, false, "icon_error_nor", "icon_error_hl", "头像错误"},
        {2, false, "icon_delete_nor", "icon_delete_hl", "删除"},
        {3, false, "icon_boring_nor", "icon_boring_hl", "没劲"},
        {4, false, "see_author_nor", "see_author_hl", "查看作者"},
        {5, false, "to_answer_nor", "to_answer_hl", "我要回复"},
        {6, true, "set_top_back_disable", "set_top_back_disable", "设为置顶"},
        {6, false, "set_top_back_enable", "set_top_back_enable", "设为置顶"},
        {99, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto fresh = BottomToolViewCell::create();
        fresh->setOptionModel(toolOption(c.type, c.disabled));
        EXPECT_EQ(fresh->norIcon(), c.normal);
        EXPECT_EQ(fresh->hlIcon(), c.pressed);
        EXPECT_EQ(fresh->tipLabel()->text(), c.title);
        // Right after configuring, the item shows the normal picture, not the pressed one.
        EXPECT_EQ(toolIconShown(*fresh), c.normal);
        // Greyed the same whatever the disabled flag says.
        EXPECT_EQ(fresh->tipLabel()->textColor(), palette::mutedText());
    }
    // One item reused for a sequence of types changes icon and title at once.
    auto reused = BottomToolViewCell::create();
    // Goes error, disabled pin, enabled pin, unknown. This moves from a two-picture type to a
    // one-picture type, flips only the disabled flag, and ends on an unknown type, which must
    // clear the pin's icon and title.
    const std::vector<Case> sequence = {cases[0], cases[5], cases[6], cases[7]};
    for (const auto& c : sequence) {
        SCOPED_TRACE(c.type);
        reused->setOptionModel(toolOption(c.type, c.disabled));
        EXPECT_EQ(reused->hlIcon(), c.pressed);
        EXPECT_EQ(toolIconShown(*reused), c.normal);
        EXPECT_EQ(reused->tipLabel()->text(), c.title);
    }
}

// Timeline for each case: press, hold 0.3 s, then end or cancel the touch. The pressed picture
// must still show 0.49 s after the lift and must give way at 0.50 s. For the pin both names are
// equal, so that case only shows that nothing else appears.
TEST_F(BottomToolViewCellTest, PressedIconUntilHalfASecondAfterTheTouchEndsOrIsCancelled) {
    struct Case {
        const char* what;
        quint64 type;
        UITouchPhase lift;
        QString normal, pressed;
    };
    const std::vector<Case> cases = {
        {"ended", 3, UITouchPhase::ended, "icon_boring_nor", "icon_boring_hl"},
        {"cancelled", 5, UITouchPhase::cancelled, "to_answer_nor", "to_answer_hl"},
        {"pin", 6, UITouchPhase::ended, "set_top_back_enable", "set_top_back_enable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cell = placeItem(c.type);
        touch(UITouchPhase::began);
        driver.settle();
        EXPECT_EQ(toolIconShown(*cell), c.pressed);
        // If the half second were measured from the press, the 0.3 s hold plus 0.49 s would
        // already be past it, so this hold shows the delay starts at the lift.
        driver.advance(0.3);
        touch(c.lift);
        driver.advance(0.49);
        EXPECT_EQ(toolIconShown(*cell), c.pressed);
        driver.advance(0.01);
        EXPECT_EQ(toolIconShown(*cell), c.normal);
        // Removing the item keeps the next case's touch at (122, 110) from landing on this one as
        // well.
        cell->removeFromSuperview();
    }
}

// The only local shared_ptr dies with the scope after the tap and the removal, yet the weak
// pointer still locks. The item stays alive, still pressed, until the 0.5 s return has run, and it
// is released once that has passed.
TEST_F(BottomToolViewCellTest, TheDeferredReturnOutlivesTheToolBarsHold) {
    std::weak_ptr<BottomToolViewCell> weak;
    {
        auto cell = placeItem(1);
        weak = cell;
        driver.tapView(*cell);
        cell->removeFromSuperview();
    }
    ASSERT_TRUE(weak.lock());
    EXPECT_EQ(toolIconShown(*weak.lock()), "icon_error_hl");
    driver.advance(0.5);
    EXPECT_FALSE(weak.lock());
}

namespace {

// Six items of 44 x 44 in a flow layout, as an answer's tool bar shows them.
class ToolBarSource : public UICollectionViewDataSource {
public:
    // There is one section, sized by options.
    qint64 numberOfItemsInSection(UICollectionView&, qint64) override { return qint64(options.size()); }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& view,
                                                                 const IndexPath& path) override {
        // Dequeues under the identifier registered at setup, so a reused cell has its option set
        // again for its new index; options.at throws for an index past the list.
        auto cell = view.dequeueReusableCellAs<BottomToolViewCell>("BottomToolViewCell", path);
        cell->setOptionModel(options.at(std::size_t(path.item())));
        return cell;
    }
    std::vector<std::shared_ptr<QuestionDetailOptionModel>> options;
};

}  // namespace

// Six 44-point items with spacing 2 and side insets of 10 need 10 + 264 + 10 + 10 = 294 points, so
// they all fit in one row of the 375-wide bar.
TEST_F(BottomToolViewCellTest, RendersAToolBarWithOnePressedItemAndTheDisabledPin) {
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize(CGSize(44, 44));
    layout->setMinimumInteritemSpacing(2);
    layout->setSectionInset(UIEdgeInsets(5, 10, 0, 10));
    auto bar = UICollectionView::create(CGRect(0, 100, 375, 50), layout);
    bar->setBackgroundColor(UIColor::whiteColor());
    bar->registerCellClass<BottomToolViewCell>("BottomToolViewCell");
    auto source = std::make_shared<ToolBarSource>();
    // Types 1 to 6 in order; only the sixth, the pin, is disabled.
    for (quint64 type = 1; type <= 6; ++type) source->options.push_back(toolOption(type, type == 6));
    bar->setDataSource(source);
    window->addSubview(bar);
    driver.settle();

    // Index 2 holds type 3, the item that is pressed for the screenshot.
    auto pressed =
        std::dynamic_pointer_cast<BottomToolViewCell>(bar->cellForItemAtIndexPath(IndexPath(0, 2)));
    ASSERT_TRUE(pressed);
    // (22, 12) in the item lies inside its icon at (10, 0, 24, 24); a nullptr target converts into
    // window coordinates.
    const CGPoint at = pressed->convertPointToView(CGPoint(22, 12), nullptr);
    window->sendTouch(9, UITouchPhase::began, at, Clock::now());
    // The shot is taken while touch 9 is still down, so item 2 draws its pressed icon in it; the
    // touch ends only afterwards.
    const QImage image = shoot("question/tool_bar_pressed_boring.png");
    window->sendTouch(9, UITouchPhase::ended, at, Clock::now());

    // Every item's frame in the window, and what it draws there.
    for (qint64 i = 0; i < 6; ++i) {
        auto cell =
            std::dynamic_pointer_cast<BottomToolViewCell>(bar->cellForItemAtIndexPath(IndexPath(0, i)));
        ASSERT_TRUE(cell);
        const CGRect icon =
            cell->iconImageView()->convertRectToView(cell->iconImageView()->bounds(), nullptr);
        const CGRect title = cell->tipLabel()->convertRectToView(cell->tipLabel()->bounds(), nullptr);
        // Every item's title must draw visible text.
        EXPECT_GT(widget_pixels::ink(image, title, 200), 10) << i;
        const int accent = widget_pixels::count(image, icon, palette::accent(), 30);
        EXPECT_EQ(widget_pixels::accentNeighbours(image, icon), 0);
        const int grey = widget_pixels::count(image, icon, palette::mutedText(), 20);
        const int pale = widget_pixels::count(image, icon, palette::outline(), 12);
        // Only the pressed item may show the accent, with no grey. The disabled pin shows the
        // outline colour and no accent, and every other item shows grey and no accent. A zero
        // accentNeighbours count for each icon ties any red to the accent itself.
        if (i == 2) {
            EXPECT_GT(accent, 40) << "pressed";
            EXPECT_EQ(grey, 0);
        } else if (i == 5) {
            EXPECT_GT(pale, 40) << "disabled pin";
            EXPECT_EQ(accent, 0);
        } else {
            EXPECT_GT(grey, 40) << i;
            EXPECT_EQ(accent, 0) << i;
        }
    }
}

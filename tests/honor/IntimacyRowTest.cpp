/*
 * Checks the intimacy table row, its pulse on claimable parts and the cards its taps open, plus
 * the group heading with its count, arrow and countdown. Rows are bound from IntimacyModel records
 * built by intimacyRow and placed directly on the plain screen by showRow. shown walks the whole
 * window's view tree, so cards in alerts and toast labels are found wherever they were added.
 * outcomeOf taps a control, names what appeared, then hides every alert and advances two seconds
 * so the next tap starts from a clear screen. IntimacyHeaderTest reuses this fixture and adds
 * builders for a group and a header.
 */
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "honor/HonorRegistration.h"
#include "honor/cells/IntimacyTableViewCell.h"
#include "honor/views/IntimacyHeaderView.h"
#include "honor/views/IntimacyLevelView.h"
#include "honor/views/IntimacyRelationView.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/FDAlertView.h"
#include "widgets/ImageButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Depth-first and pre-order: the view itself is tested before its subviews, and subviews are
// visited in their stored order. The last match is therefore the last one in that walk.
template <class T>
void intimacyCollect(UIView& view, std::vector<T*>& found) {
    if (auto* hit = dynamic_cast<T*>(&view)) found.push_back(hit);
    for (const auto& sub : view.subviews()) intimacyCollect(*sub, found);
}

// claimed[0] is the relation and claimed[1..3] are the three levels, all false by default. Only a
// claimed relation gets a relation name, which the row then shows as its button title.
std::shared_ptr<IntimacyModel> intimacyRow(qint64 points, std::array<bool, 4> claimed = {},
                                           bool flag = false) {
    auto row = std::make_shared<IntimacyModel>();
    row->roleName = QStringLiteral("山河");
    row->totalScore = points;
    row->flag = flag;
    row->level_1 = claimed[0];
    row->level_2 = claimed[1];
    row->level_3 = claimed[2];
    row->level_4 = claimed[3];
    if (claimed[0]) row->relation = QStringLiteral("知己");
    return row;
}

// Both images are converted to ARGB32 before comparing, so only pixel content decides equality.
bool intimacySameImage(const UIImage& a, const UIImage& b) {
    return a.cgImage().convertToFormat(QImage::Format_ARGB32) ==
           b.cgImage().convertToFormat(QImage::Format_ARGB32);
}

class IntimacyRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        screen = UIViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(UIColor::whiteColor());
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
    }

    // The cell is added to the screen before it is bound, then settled so layout has run before
    // the test reads frames or taps.
    std::shared_ptr<IntimacyTableViewCell> showRow(const std::shared_ptr<IntimacyModel>& row,
                                                   CGFloat y = 80) {
        auto cell = IntimacyTableViewCell::create();
        cell->setFrame(CGRect(0, y, 375, IntimacyTableViewCell::kRowHeight));
        screen->view()->addSubview(cell);
        cell->setIntimacy(row);
        driver.settle();
        return cell;
    }
    // Searches from the window down, so views inside shown alerts count as well as views on the
    // screen.
    template <class T>
    std::vector<T*> shown() {
        std::vector<T*> found;
        intimacyCollect(*window, found);
        return found;
    }
    // Returns the text of each TipLabel in tree order, or an empty list when none is showing.
    QStringList toasts() {
        QStringList texts;
        for (auto* tip : shown<TipLabel>()) texts << tip->text();
        return texts;
    }
    // What a tap led to: the toast's text, "relation card" or "level card N".
    QString outcomeOf(const UIView& control) {
        // A level card takes precedence over a relation card, which takes precedence over toasts.
        // With more than one level card, the last in tree order names the number. If nothing
        // appeared, the joined toast text is empty.
        driver.tapView(control);
        driver.settle();
        QString outcome;
        if (auto levels = shown<IntimacyLevelView>(); !levels.empty())
            outcome = QStringLiteral("level card %1").arg(levels.back()->levelNumber());
        else if (!shown<IntimacyRelationView>().empty())
            outcome = QStringLiteral("relation card");
        else
            outcome = toasts().join(u'|');
        closeEverything();
        return outcome;
    }
    // The two-second advance is what lets the next outcomeOf see only its own toast. Each expected
    // outcome is a single text, which depends on earlier toasts being gone by then.
    void closeEverything() {
        for (auto* alert : shown<FDAlertView>()) alert->hide();
        driver.advance(2);
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    UIDriver driver;
};

// Claimed parts answer a tap with kClaimed; parts not yet reached answer with reach(n) for their
// threshold.
const QString kClaimed = QStringLiteral("已领取");
QString reach(int n) {
    return QStringLiteral("亲密度达到 %1 可领取").arg(n);
}

}  // namespace

// The relation opens at 20 points and the levels at 200, 400 and 1000. A claimed part shows
// kClaimed, a reached unclaimed part opens its card, and anything else toasts its threshold. For
// example, 400 points with nothing claimed gives relation card, level card 200, level card 400 and
// reach(1000).
TEST_F(IntimacyRowTest, ThresholdsDecidePicturesSelectionAndTaps) {
    const QString relationCard = QStringLiteral("relation card");
    const struct {
        qint64 points;
        std::array<bool, 4> claimed;
        std::array<QString, 4> outcomes;  // relation, junior, senior, red name
    } cases[] = {
        {19, {}, {reach(20), reach(200), reach(400), reach(1000)}},
        {20, {}, {relationCard, reach(200), reach(400), reach(1000)}},
        {199, {true}, {kClaimed, reach(200), reach(400), reach(1000)}},
        {200, {true}, {kClaimed, "level card 200", reach(400), reach(1000)}},
        {399, {true, true}, {kClaimed, kClaimed, reach(400), reach(1000)}},
        {400, {}, {relationCard, "level card 200", "level card 400", reach(1000)}},
        {999, {true, true, true}, {kClaimed, kClaimed, kClaimed, reach(1000)}},
        {1000, {true, true, true}, {kClaimed, kClaimed, kClaimed, "level card 1000"}},
        {1000, {true, true, true, true}, {kClaimed, kClaimed, kClaimed, kClaimed}},
    };
    // These arrays are indexed in parallel with the three buttons below: junior, senior, red name.
    const std::array<const char*, 3> selectedNames = {"daiyan_chuji_selected", "daiyan_gaoji_selected",
                                                      "honor_redName_selected"};
    const std::array<const char*, 3> greyNames = {"daiyan_chuji_unselected", "daiyan_gaoji_unselected",
                                                  "honor_redName_unselected"};
    const std::array<qint64, 3> thresholds = {200, 400, 1000};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 points, claimed %2%3%4%5")
                         .arg(c.points)
                         .arg(c.claimed[0])
                         .arg(c.claimed[1])
                         .arg(c.claimed[2])
                         .arg(c.claimed[3])
                         .toStdString());
        auto cell = showRow(intimacyRow(c.points, c.claimed));
        EXPECT_EQ(cell->relationButton()->currentTitle(),
                  c.claimed[0] ? QStringLiteral("知己") : QStringLiteral("+关系"));
        const std::array<ImageButton*, 3> buttons = {cell->chuJiView(), cell->gaoJiView(),
                                                     cell->redNameView()};
        for (int i = 0; i < 3; ++i) {
            // A claimed level counts as reached even below its points threshold, so it shows the
            // selected picture.
            const bool reached = c.claimed[i + 1] || c.points >= thresholds[i];
            const char* name = reached ? selectedNames[i] : greyNames[i];
            EXPECT_TRUE(intimacySameImage(buttons[i]->normalImage(),
                                          PictureOrPlaceholder::named(name, CGSize(40, 40))))
                << i;
            // The selected state follows the claim alone; being reached without a claim leaves the
            // button unselected.
            EXPECT_EQ(buttons[i]->isSelected(), c.claimed[i + 1]) << i;
        }
        EXPECT_EQ(outcomeOf(*cell->relationButton()), c.outcomes[0]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(outcomeOf(*buttons[i]), c.outcomes[i + 1]) << i;
        // The cell is removed so the next case's row, shown at the same place, is the only one hit
        // by taps.
        cell->removeFromSuperview();
    }
}

// At 1000 points with nothing claimed, all four parts are claimable, so all four pulse.
TEST_F(IntimacyRowTest, PulseFadesClaimablePartsEveryHalfSecond) {
    auto cell = showRow(intimacyRow(1000));
    std::vector<UIView*> parts = {cell->relationButton()->titleLabel(), cell->chuJiView()->imageView(),
                                  cell->gaoJiView()->imageView(), cell->redNameView()->imageView()};
    auto alphas = [&] {
        std::vector<double> out;
        for (auto* part : parts) out.push_back(part->layer()->presentation().alpha);
        return out;
    };
    // The pulse timer ticks every half second in the common run-loop mode.
    ASSERT_TRUE(cell->gcdTimer() && cell->gcdTimer()->isValid());
    EXPECT_DOUBLE_EQ(cell->gcdTimer()->interval(), 0.5);
    EXPECT_EQ(cell->gcdTimer()->mode(), RunLoopMode::Common);
    // Right after binding, the model alpha is already 0 while the presentation still shows about
    // 1. So each tick animates the part down from full.
    for (double a : alphas()) EXPECT_NEAR(a, 1, 0.05);  // first tick at 0
    for (auto* part : parts) EXPECT_EQ(part->alpha(), 0);
    driver.advance(0.25);
    // A quarter second in is mid-fade. At half a second the next tick restarts from full, and the
    // next quarter is mid-fade again.
    for (double a : alphas()) EXPECT_NEAR(a, 0.5, 0.2);  // mid-fade
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("intimacy_row_mid_pulse.png")));
    driver.advance(0.25);
    for (double a : alphas()) EXPECT_NEAR(a, 1, 0.05);  // back, and the next tick starts over
    driver.advance(0.25);
    for (double a : alphas()) EXPECT_NEAR(a, 0.5, 0.2);

    // Stopped, replaced by a rebind, or gone with its cell: no more fading.
    cell->stop();
    // stop drops the timer and restores model alpha 1. After a second no animation is left, so the
    // presentation alpha is exactly 1 too.
    EXPECT_FALSE(cell->gcdTimer());
    driver.advance(1);
    for (double a : alphas()) EXPECT_NEAR(a, 1, 1e-6);
    for (auto* part : parts) EXPECT_EQ(part->alpha(), 1);

    // Each rebind invalidates the previous timer and starts a new one, so only one timer drives
    // the cell.
    cell->setIntimacy(intimacyRow(1000));
    auto firstTimer = cell->gcdTimer();
    cell->setIntimacy(intimacyRow(1000));
    EXPECT_FALSE(firstTimer->isValid());
    EXPECT_NE(cell->gcdTimer(), firstTimer);
    auto lastTimer = cell->gcdTimer();
    // Once the cell is removed and this reference is dropped, its last timer must be invalid. The
    // following advance checks that no tick arrives for a gone cell.
    cell->removeFromSuperview();
    cell.reset();
    EXPECT_FALSE(lastTimer->isValid());
    driver.advance(1);  // a tick with the cell gone does nothing
}

// At 450 points with the relation and junior claimed, only the senior part is claimable. The red
// name is out of reach, so only the senior picture fades and the other parts keep alpha 1.
TEST_F(IntimacyRowTest, PulseSkipsClaimedAndOutOfReach) {
    auto cell = showRow(intimacyRow(450, {true, true, false, false}));
    driver.advance(0.25);
    EXPECT_NEAR(cell->gaoJiView()->imageView()->layer()->presentation().alpha, 0.5, 0.2);
    EXPECT_EQ(cell->relationButton()->titleLabel()->alpha(), 1);
    EXPECT_EQ(cell->chuJiView()->imageView()->alpha(), 1);
    EXPECT_EQ(cell->redNameView()->imageView()->alpha(), 1);
}

// At 1200 points a junior tap opens one card for 200 with the junior gift text. Cancel closes it
// without running any block. Confirm closes it and runs only chuJiBlock, once.
TEST_F(IntimacyRowTest, LevelCardNamesTheTappedRewardAndConfirms) {
    auto row = intimacyRow(1200);
    auto cell = showRow(row);
    int junior = 0, senior = 0, red = 0;
    cell->chuJiBlock = [&] { ++junior; };
    cell->gaoJiBlock = [&] { ++senior; };
    cell->redNameBlock = [&] { ++red; };
    driver.tapView(*cell->chuJiView());
    auto cards = shown<IntimacyLevelView>();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->levelNumber(), 200);
    EXPECT_TRUE(driver.findView(QStringLiteral("送你我的初级带盐")));
    driver.tapView(*cards[0]->cancelButton());
    driver.settle();
    EXPECT_TRUE(shown<IntimacyLevelView>().empty());
    EXPECT_EQ(junior, 0);

    driver.tapView(*cell->chuJiView());
    driver.tapView(*shown<IntimacyLevelView>().at(0)->confirmButton());
    driver.settle();
    EXPECT_TRUE(shown<IntimacyLevelView>().empty());
    EXPECT_EQ(junior, 1);
    EXPECT_EQ(senior + red, 0);
}

TEST_F(IntimacyRowTest, DraggedTapOpensOneCardAndSendsOneClaim) {
    auto cell = showRow(intimacyRow(450));
    int senior = 0;
    cell->gaoJiBlock = [&] { ++senior; };
    const CGRect r = cell->gaoJiView()->convertRectToView(cell->gaoJiView()->bounds(), nullptr);
    // A drag of at most 6 by 3 points over 0.1 s must still act as one tap on the senior button.
    // It must open a single card for 400, whose confirm runs gaoJiBlock exactly once.
    driver.drag({{CGPoint(r.midX(), r.midY()), 0},
                 {CGPoint(r.midX() + 3, r.midY() + 2), 0.05},
                 {CGPoint(r.midX() + 6, r.midY() + 3), 0.1}});
    driver.settle();
    auto cards = shown<IntimacyLevelView>();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->levelNumber(), 400);
    driver.tapView(*cards[0]->confirmButton());
    driver.settle();
    EXPECT_EQ(senior, 1);
}

// At 25 points the relation is claimable. Confirming with nothing chosen shows a toast and keeps
// the card, without calling relationBlock. After row 0 is ticked, the block gets the trimmed
// choice and the card closes.
TEST_F(IntimacyRowTest, RelationCardNeedsAChoiceAndHandsItOn) {
    auto cell = showRow(intimacyRow(25));
    QStringList sent;
    cell->relationBlock = [&](const QString& relation) { sent << relation; };
    driver.tapView(*cell->relationButton());
    auto cards = shown<IntimacyRelationView>();
    ASSERT_EQ(cards.size(), 1u);
    driver.tapView(*cards[0]->confirmButton());
    driver.settle();
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("请输入或选择关系")});
    EXPECT_EQ(shown<IntimacyRelationView>().size(), 1u) << "the card stays";
    EXPECT_TRUE(sent.isEmpty());

    auto choice = cards[0]->checkView()->cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(choice);
    driver.tapView(*choice);
    const QString picked = cards[0]->selectedRelation();
    ASSERT_FALSE(picked.isEmpty());
    driver.tapView(*cards[0]->confirmButton());
    driver.settle();
    // The padded text from selectedRelation is compared trimmed, matching what confirm hands on.
    EXPECT_EQ(sent, QStringList{picked.trimmed()});
    EXPECT_TRUE(shown<IntimacyRelationView>().empty());
}

// The red-name card is opened, then its row is removed and released before confirm. Confirm must
// still hide the card, and the released row's block must not run.
TEST_F(IntimacyRowTest, ConfirmAfterTheRowIsGoneRunsNoBlockAndHides) {
    auto cell = showRow(intimacyRow(1000, {true, true, true, false}));
    bool ran = false;
    cell->redNameBlock = [&] { ran = true; };
    driver.tapView(*cell->redNameView());
    auto cards = shown<IntimacyLevelView>();
    ASSERT_EQ(cards.size(), 1u);
    cell->removeFromSuperview();
    cell.reset();
    driver.tapView(*cards[0]->confirmButton());
    driver.settle();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(shown<IntimacyLevelView>().empty());
}

// A row bound claimed and flagged, then rebound unclaimed and unflagged, goes back to "+关系" and
// hides the grade image. After setIntimacy the model it holds has expand set, and the bottom area
// is 70 high.
TEST_F(IntimacyRowTest, ReboundRowForgetsTheClaimedRelationAndStartsStopped) {
    auto cell = showRow(intimacyRow(300, {true}, true));
    EXPECT_EQ(cell->relationButton()->currentTitle(), QStringLiteral("知己"));
    EXPECT_FALSE(cell->gradeImageView()->isHidden());
    cell->setIntimacy(intimacyRow(300));
    EXPECT_EQ(cell->relationButton()->currentTitle(), QStringLiteral("+关系"));
    EXPECT_TRUE(cell->gradeImageView()->isHidden());
    EXPECT_TRUE(cell->intimacy()->expand);
    EXPECT_DOUBLE_EQ(cell->bottomContentView()->frame().height(), 70);

    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    // A cell from the table factory carries the fixed reuse identifier and has no pulse timer
    // until it is bound.
    auto fresh = IntimacyTableViewCell::cellWithTableView(*table);
    EXPECT_EQ(fresh->reuseIdentifier(), QStringLiteral("IntimacyTableViewCellID"));
    EXPECT_FALSE(fresh->gcdTimer());
}

// Four rows are stacked from y 64, one row height apart. Their timers are stopped so every part is
// at full alpha before the screenshot.
TEST_F(IntimacyRowTest, RendersRowsAcrossThePointRanges) {
    const struct {
        qint64 points;
        std::array<bool, 4> claimed;
        bool flag;
    } rows[] = {{15, {}, false},
                {250, {true}, false},
                {450, {true, true}, false},
                {1200, {true, true, true, true}, true}};
    std::vector<std::shared_ptr<IntimacyTableViewCell>> cells;
    CGFloat y = 64;
    for (const auto& r : rows) {
        cells.push_back(showRow(intimacyRow(r.points, r.claimed, r.flag), y));
        y += IntimacyTableViewCell::kRowHeight;
    }
    for (auto& cell : cells) cell->stop();
    driver.settle();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("intimacy_rows.png")));
    const QImage shot = driver.screenshot();
    // Counts every non-white screenshot pixel inside the view's rectangle, at full pixel
    // resolution.
    auto inkIn = [&](const UIView& view) {
        const CGRect r = view.convertRectToView(view.bounds(), nullptr);
        int ink = 0;
        for (int py = int(r.minY() * 2); py < int(r.maxY() * 2); ++py)
            for (int px = int(r.minX() * 2); px < int(r.maxX() * 2); ++px)
                ink += shot.pixelColor(px, py) != QColor(Qt::white) ? 1 : 0;
        return ink;
    };
    // Looks for any strongly red pixel (red above 200, green and blue below 120) inside the view.
    auto hasAccent = [&](const UIView& view) {
        const CGRect r = view.convertRectToView(view.bounds(), nullptr);
        for (int py = int(r.minY() * 2); py < int(r.maxY() * 2); ++py)
            for (int px = int(r.minX() * 2); px < int(r.maxX() * 2); ++px) {
                const QColor c = shot.pixelColor(px, py);
                if (c.red() > 200 && c.green() < 120 && c.blue() < 120) return true;
            }
        return false;
    };
    for (auto& cell : cells) {
        EXPECT_TRUE(hasAccent(*cell->numberLabel()));
        EXPECT_GT(inkIn(*cell->iconView()), 20);
        EXPECT_GT(inkIn(*cell->chuJiView()), 100);
        EXPECT_GT(inkIn(*cell->bottomLineView()), 0);
    }
    // Only the flagged 1200-point row draws the grade image; the unflagged 15-point row hides it.
    EXPECT_GT(inkIn(*cells[3]->gradeImageView()), 50);
    EXPECT_TRUE(cells[0]->gradeImageView()->isHidden());
}

// The light fill behind a claimed relation's title belongs to the title label, not the button. The
// label's corners are rounded to 3 and the button's background is nil or fully clear.
TEST_F(IntimacyRowTest, TheRelationFillIsTheTitlesRoundedAndFadesWithIt) {
    const UIColor fill = UIColor::colorWithRed(246 / 255.0, 250 / 255.0, 255 / 255.0);
    auto cell = showRow(intimacyRow(250, {true}));
    cell->stop();
    driver.settle();
    UILabel* title = cell->relationButton()->titleLabel();
    EXPECT_DOUBLE_EQ(title->layer()->cornerRadius(), 3);
    EXPECT_TRUE(cell->relationButton()->backgroundColor().isNil() ||
                cell->relationButton()->backgroundColor().alpha() == 0);
    const CGRect label = title->convertRectToView(title->bounds(), nullptr);
    const CGRect button =
        cell->relationButton()->convertRectToView(cell->relationButton()->bounds(), nullptr);
    ASSERT_GT(label.width() * label.height(), 100);
    QImage shot = driver.screenshot();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("intimacy_relation_fill.png")));
    // The title's rectangle is filled but for its rounded corners.
    const int area = int(label.width() * label.height() * 4);
    const int filled = widget_pixels::count(shot, label, fill, 1);
    EXPECT_GT(filled, area / 3) << filled << " of " << area;
    // The top-left corner pixel must not be the fill colour, because the rounding cuts it away.
    EXPECT_NE(shot.pixelColor(int(label.minX() * 2), int(label.minY() * 2)), fill.toQColor())
        << "a cut corner";
    // Faded out with its title (as the pulse does), nothing of the fill stays on the button.
    title->setAlpha(0);
    // With the title faded to alpha 0, no fill-coloured pixel may remain anywhere in the button's
    // rectangle.
    shot = driver.screenshot();
    EXPECT_EQ(widget_pixels::count(shot, button, fill, 1), 0);
}

// ---- The group heading.

class IntimacyHeaderTest : public IntimacyRowTest {
protected:
    // Rows given 25 points are claimable because they pass the relation threshold; rows given 5
    // are not. For example, group(5, 2) holds 25, 25, 5, 5 and 5. When timed, the end time is set
    // secondsLeft from the wall clock, as local time in the format shown. Otherwise it is left
    // unset.
    std::shared_ptr<IntimacyGroupModel> group(int rows, int claimable, qint64 secondsLeft = 0,
                                              bool timed = false) {
        auto g = std::make_shared<IntimacyGroupModel>();
        g->typeName = QStringLiteral("古风");
        for (int i = 0; i < rows; ++i) g->rotalScores.append(intimacyRow(i < claimable ? 25 : 5));
        if (timed)
            g->setPrerogativeTime(Clock::wallNow()
                                      .addSecs(secondsLeft)
                                      .toLocalTime()
                                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return g;
    }
    // The header comes from a throwaway table's factory, is sized to the fixed header height and
    // is bound after it is on screen.
    std::shared_ptr<IntimacyHeaderView> showHeader(const std::shared_ptr<IntimacyGroupModel>& g,
                                                   CGFloat y = 80) {
        auto table = UITableView::create(CGRect(0, 0, 375, 600));
        auto header = IntimacyHeaderView::headerViewWithTableView(*table);
        header->setFrame(CGRect(0, y, 375, IntimacyHeaderView::kHeight));
        screen->view()->addSubview(header);
        header->setGroup(g);
        driver.settle();
        return header;
    }
};

// The count reads claimable/total, with the claimable number in accent at 20 pt and "/total" in
// secondary text at 16 pt. For 2 of 5 that is "2/5". With nothing claimable only the total shows,
// in the secondary colour.
TEST_F(IntimacyHeaderTest, CountShowsClaimableRowsInAccent) {
    auto header = showHeader(group(5, 2));
    const auto& text = *header->countLabel()->attributedText();
    ASSERT_EQ(text.string(), QStringLiteral("2/5"));
    EXPECT_EQ(*text.attributesAtIndex(0).foregroundColor, palette::accent());
    EXPECT_DOUBLE_EQ(text.attributesAtIndex(0).font->pointSize(), 20);
    for (int i : {1, 2}) {
        EXPECT_EQ(*text.attributesAtIndex(i).foregroundColor, palette::secondaryText());
        EXPECT_DOUBLE_EQ(text.attributesAtIndex(i).font->pointSize(), 16);
    }
    header->setGroup(group(5, 0));
    EXPECT_EQ(header->countLabel()->attributedText()->string(), QStringLiteral("5"));
    EXPECT_EQ(*header->countLabel()->attributedText()->attributesAtIndex(0).foregroundColor,
              palette::secondaryText());
    EXPECT_EQ(header->typeNameLabel()->text(), QStringLiteral("古风"));
}

// A tap on the type name flips expand at once, then turns the arrow. The arrow is at 45° after
// 0.125 s and at 90° (opening) or 0 (closing) by 0.325 s. arrowBlock is called only after the
// turn, with the header itself. A tap on the arrow button does the same.
TEST_F(IntimacyHeaderTest, TapTurnsTheArrowThenReports) {
    auto g = group(3, 1);
    auto header = showHeader(g);
    int reported = 0;
    header->arrowBlock = [&](IntimacyHeaderView& h) {
        EXPECT_EQ(&h, header.get());
        ++reported;
    };
    auto angle = [&] {
        const auto t = header->arrowButton()->imageView()->layer()->presentation().transform;
        return std::atan2(t.b, t.a);
    };
    for (bool opening : {true, false}) {
        SCOPED_TRACE(opening);
        driver.tapView(*header->typeNameLabel());
        EXPECT_EQ(g->expand, opening);
        driver.advance(0.125);
        EXPECT_NEAR(angle(), M_PI_4, 0.1);
        EXPECT_EQ(reported, opening ? 0 : 1);
        driver.advance(0.2);
        EXPECT_NEAR(angle(), opening ? M_PI_2 : 0, 1e-3);
        EXPECT_EQ(reported, opening ? 1 : 2);
    }
    driver.tapView(*header->arrowButton());
    driver.advance(0.3);
    EXPECT_TRUE(g->expand);
    EXPECT_EQ(reported, 3);
}

// The title is hours:minutes:seconds without zero padding, and hours do not wrap at 24. For
// example, 3723 seconds is 1 h 2 min 3 s, giving "1:2:3". An end time now or past, or no end time,
// hides the button and starts no timer.
TEST_F(IntimacyHeaderTest, CountdownShowsTimeLeftAndEnds) {
    const struct {
        qint64 secondsLeft;
        bool timed;
        QString title;  // null: no countdown
    } cases[] = {
        {3723, true, QStringLiteral("1:2:3")},
        {25 * 3600, true, QStringLiteral("25:0:0")},
        {0, true, QString()},
        {-5, true, QString()},
        {0, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        auto header = showHeader(group(2, 0, c.secondsLeft, c.timed));
        EXPECT_EQ(header->countdownButton()->isHidden(), c.title.isNull());
        EXPECT_EQ(bool(header->gcdTimer()), !c.title.isNull());
        if (!c.title.isNull()) {
            EXPECT_EQ(header->countdownButton()->currentTitle(), c.title);
        }
        header->removeFromSuperview();
    }

    // The end reached while shown: hidden, timer gone, no negative parts.
    auto header = showHeader(group(2, 0, 2, true));
    // Each second of virtual time takes one second off the title. On reaching zero the button
    // hides and the timer is both dropped and invalidated, so no negative time shows.
    auto timer = header->gcdTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(header->countdownButton()->currentTitle(), QStringLiteral("0:0:2"));
    driver.advance(1);
    EXPECT_EQ(header->countdownButton()->currentTitle(), QStringLiteral("0:0:1"));
    driver.advance(1);
    EXPECT_TRUE(header->countdownButton()->isHidden());
    EXPECT_FALSE(header->gcdTimer());
    EXPECT_FALSE(timer->isValid());

    // A later running group starts one timer; binding again keeps it.
    header->setGroup(group(2, 0, 100, true));
    // Binding a second running group keeps the same timer and only updates the title to the new
    // time left.
    auto again = header->gcdTimer();
    ASSERT_TRUE(again);
    header->setGroup(group(2, 0, 50, true));
    EXPECT_EQ(header->gcdTimer(), again);
    EXPECT_EQ(header->countdownButton()->currentTitle(), QStringLiteral("0:0:50"));
}

// Three headers are shown at different heights, covering closed, open and counting. Some strongly
// blue pixel must appear in the countdown, and each arrow must leave more than 20 non-white
// pixels.
TEST_F(IntimacyHeaderTest, RendersClosedOpenAndCountingHeaders) {
    auto closed = showHeader(group(4, 0), 70);
    auto openGroup = group(5, 2);
    openGroup->expand = true;
    auto open = showHeader(openGroup, 120);
    auto counting = showHeader(group(3, 1, 3723, true), 170);
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("intimacy_headers.png")));
    const QImage shot = driver.screenshot();
    const CGRect down =
        counting->countdownButton()->convertRectToView(counting->countdownButton()->bounds(), nullptr);
    bool blue = false;
    for (int py = int(down.minY() * 2); py < int(down.maxY() * 2) && !blue; ++py)
        for (int px = int(down.minX() * 2); px < int(down.maxX() * 2) && !blue; ++px) {
            const QColor c = shot.pixelColor(px, py);
            blue = c.blue() > 180 && c.red() < 100;
        }
    EXPECT_TRUE(blue);
    for (auto* header : {closed.get(), open.get(), counting.get()}) {
        const CGRect arrow =
            header->arrowButton()->convertRectToView(header->arrowButton()->bounds(), nullptr);
        int ink = 0;
        for (int py = int(arrow.minY() * 2); py < int(arrow.maxY() * 2); ++py)
            for (int px = int(arrow.minX() * 2); px < int(arrow.maxX() * 2); ++px)
                ink += shot.pixelColor(px, py) != QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(ink, 20) << "the arrow is drawn";
    }
    EXPECT_TRUE(closed->countdownButton()->isHidden());
    // The transform's b entry is the sine of the rotation, so b of 1 means the open group's arrow
    // is bound already turned 90°, with no tap.
    EXPECT_NEAR(open->arrowButton()->imageView()->transform().b, 1, 1e-6);
}

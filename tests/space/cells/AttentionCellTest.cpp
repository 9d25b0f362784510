// The swipeable person-or-role row: its look on load, the badge's turning on
// the virtual clock, the nudge of any views, the icon tap and the swipe.
#include "space/cells/AttentionCell.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "space/SpaceRegistration.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <cmath>
#include <numbers>

namespace {

constexpr double kAttentionFiveDegrees = 5 * M_PI / 180;

// Recovers a view's turn from its model transform, not from what is on screen. For a pure rotation
// by θ the matrix has a = cos θ and b = sin θ, so atan2(b, a) gives θ in (−π, π]. For example,
// four frames at 5° give 20°, which is about 0.349 rad.
double attentionTurn(const UIView& view) {
    return std::atan2(view.transform().b, view.transform().a);
}

// Members are built in the order they are declared, before SetUp runs. The virtual clock is in
// place before any window, link or animation exists, and driver.advance moves that clock forward
// so display-link frames and animations fire without real waiting.
class AttentionCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen is reset before the window is made, so sizes come from the default screen
        // whatever an earlier test changed. The window is made key and visible so that rows added
        // to it are on screen for the driver's taps and swipes.
        UIScreen::mainScreen().resetToDefault();
        registerSpaceTypes();
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }

    // A row as a list shows it: loaded, 64 high across the window.
    std::shared_ptr<AttentionCell> shownRow() {
        // The table is kept as a member so that it lives as long as the test. No table lays the
        // row out, so its frame is set by hand to 375 × kRowHeight (64), and layoutIfNeeded then
        // resolves the outlet frames that the tests read, such as the 45 × 45 icon.
        table = UITableView::create(CGRect(0, 0, 375, 600));
        auto cell = AttentionCell::cellWithTableView(*table);
        cell->setFrame(CGRect(0, 0, 375, AttentionCell::kRowHeight));
        window->addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITableView> table;
    UIDriver driver;
};

}  // namespace

TEST_F(AttentionCellTest, LoadsFromItsResourceWithItsLook) {
    auto cell = shownRow();
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("AttentionCellID"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    // Every outlet is there, and the icon is a 45-pt circle taking touches.
    for (UIView* outlet : std::initializer_list<UIView*>{
             cell->checkButton(), cell->iconImageView(), cell->titleLabel(), cell->publishButton(),
             cell->xiliButton(), cell->subTitleLabel(), cell->attentionLabel(), cell->honorImageView()})
        ASSERT_NE(outlet, nullptr);
    // The constraint outlet is checked apart from the others because it is not a UIView.
    ASSERT_NE(cell->publishButtonLeadingConstrat(), nullptr);
    EXPECT_EQ(cell->iconImageView()->frame().size, CGSize(45, 45));
    // 22.5 is half of 45. Together with clipsToBounds, this draws the icon as a circle.
    // Interaction must be enabled on the icon, or the icon tap in the tap test would never reach
    // it.
    EXPECT_EQ(cell->iconImageView()->layer()->cornerRadius(), 22.5);
    EXPECT_TRUE(cell->iconImageView()->clipsToBounds());
    EXPECT_TRUE(cell->iconImageView()->isUserInteractionEnabled());
    EXPECT_EQ(cell->subTitleLabel()->font().pointSize(), 14);
    const struct {
        UIButton* button;
        CGSize image;
    } counters[] = {{cell->publishButton(), CGSize(15, 15)}, {cell->xiliButton(), CGSize(10, 10)}};
    for (const auto& c : counters) {
        EXPECT_EQ(c.button->layer()->cornerRadius(), 7.5);
        EXPECT_EQ(c.button->titleLabel()->font().pointSize(), 13);
        const UIImage image = c.button->imageForState(UIControlState::normal);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.image);
    }
}

TEST_F(AttentionCellTest, TheBadgeTurnsFiveDegreesAFrameUntilStopped) {
    auto cell = shownRow();
    UIImageView& badge = *cell->honorImageView();
    // There is no display link until turning starts.
    EXPECT_EQ(cell->link(), nullptr);
    cell->startRotating();
    auto link = cell->link();
    ASSERT_NE(link, nullptr);
    // Each display frame adds 5°, so the expected turn grows linearly. Frame 3 expects 15°, about
    // 0.2618 rad, within 1e-3.
    for (int frame = 1; frame <= 3; ++frame) {
        driver.advance(CADisplayLink::frameDuration);
        EXPECT_NEAR(attentionTurn(badge), frame * kAttentionFiveDegrees, 1e-3) << "frame " << frame;
    }
    // A second start attaches no second link.
    cell->startRotating();
    EXPECT_EQ(cell->link(), link);
    driver.advance(CADisplayLink::frameDuration);
    EXPECT_NEAR(attentionTurn(badge), 4 * kAttentionFiveDegrees, 1e-3);

    // Stopping drops and invalidates the link and snaps the badge back to identity. Half a second
    // of further frames leaves the badge upright.
    cell->stopRotating();
    EXPECT_EQ(cell->link(), nullptr);
    EXPECT_FALSE(link->isValid());
    EXPECT_TRUE(badge.transform().isIdentity());
    driver.advance(0.5);
    EXPECT_TRUE(badge.transform().isIdentity());

    // A cell that goes while turning takes its link with it.
    cell->startRotating();
    // The test holds its own pointer to the link, so the link object outlives the cell and isValid
    // can still be asked. It reports invalid after the row is removed and released.
    auto kept = cell->link();
    cell->removeFromSuperview();
    cell.reset();
    driver.advance(0.2);
    EXPECT_FALSE(kept->isValid());
}

TEST_F(AttentionCellTest, TheNudgeEndsTurnedOrUprightByKeepForwards) {
    // Just before 0.5 s both have turned half a degree; by 1 s the
    // kept-forwards ones are upright again.
    const double halfADegree = std::numbers::pi / 360;
    const struct {
        bool keepForwards;
        double atHalf;
        double atWhole;
    } cases[] = {
        {false, halfADegree, halfADegree},
        {true, halfADegree, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepForwards);
        // Each case uses fresh views. Views from the earlier case stay in the window but are not
        // checked again.
        auto a = UIView::create(CGRect(10, 10, 40, 40));
        auto b = UIView::create(CGRect(60, 10, 40, 40));
        window->addSubview(a);
        window->addSubview(b);
        AttentionCell::rotationWithStartViews({a, b}, c.keepForwards);
        // At 0.25 s the animation is under way, so the presentation layer (what is drawn) reads a
        // turn strictly between 0 and 0.5°.
        driver.advance(0.25);
        for (const auto& v : {a, b}) {
            const double drawn =
                std::atan2(v->layer()->presentation().transform.b, v->layer()->presentation().transform.a);
            EXPECT_GT(drawn, 0);
            EXPECT_LT(drawn, halfADegree);
        }
        // The total is now 0.49 s, and the model transform is checked, not the drawn one. Both
        // flags read exactly 0.5° (π/360) within 1e-9.
        driver.advance(0.24);
        for (const auto& v : {a, b}) EXPECT_NEAR(attentionTurn(*v), c.atHalf, 1e-9);
        // The total is now 1.0 s, where the two flags part: false keeps 0.5°, true reads 0.
        driver.advance(0.51);
        for (const auto& v : {a, b}) EXPECT_NEAR(attentionTurn(*v), c.atWhole, 1e-9);
    }
}

TEST_F(AttentionCellTest, IconTapRunsTheCallbackAndNoButtonsMeansNoSwipe) {
    auto cell = shownRow();
    int clicks = 0;
    cell->setIconClick([&] { ++clicks; });
    driver.tapView(*cell->iconImageView());
    EXPECT_EQ(clicks, 1);
    // An empty callback is accepted, and a tap afterwards changes nothing.
    cell->setIconClick({});
    driver.tapView(*cell->iconImageView());
    EXPECT_EQ(clicks, 1);

    const struct {
        int buttons;
        bool opens;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        std::vector<std::shared_ptr<UIButton>> buttons;
        for (int i = 0; i < c.buttons; ++i) {
            auto button = UIButton::create(CGRect(0, 0, 90, 64));
            button->setTitle(QStringLiteral("取消关注"), UIControlState::normal);
            buttons.push_back(button);
        }
        cell->setRightSwipeButtons(buttons);
        // The swipe runs leftward from x 300 to x 80 along the row's middle (y 32 of 64). The 1 s
        // advance lets the open animation finish.
        driver.swipe(CGPoint(300, 32), CGPoint(80, 32));
        driver.advance(1);
        EXPECT_EQ(cell->isSwipeOpen(), c.opens);
        // The row is closed without animation, so the next case starts from a closed row.
        cell->hideSwipe(false);
    }
}

TEST_F(AttentionCellTest, AFilledRowWithItsBadgeTurned) {
    auto cell = shownRow();
    // A white background makes the untouched-corner check below a test for pure white.
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->iconImageView()->setImage(UIImage::imageNamed(QStringLiteral("ic_answer_photo_default")));
    cell->titleLabel()->setText(QStringLiteral("漩涡鸣人"));
    cell->subTitleLabel()->setText(QStringLiteral("12次扮演"));
    // As the honours list shows it: no counters.
    cell->publishButton()->setHidden(true);
    cell->xiliButton()->setHidden(true);
    cell->attentionLabel()->setHidden(true);
    cell->honorImageView()->setImage(UIImage::imageNamed(QStringLiteral("honour_large")));
    cell->startRotating();
    // Nine frames at 5° each give 45°. After that, the extra 0.6 s turns the badge further, and
    // stopping resets it to identity, so the snapshot turn is set by hand to exactly 45°.
    for (int i = 0; i < 9; ++i) driver.advance(CADisplayLink::frameDuration);  // 45°
    driver.advance(0.6);
    cell->stopRotating();
    cell->honorImageView()->setTransform(CGAffineTransform::makeRotation(9 * kAttentionFiveDegrees));
    cell->layoutIfNeeded();
    // At scale 2, the 375 × 64 row renders as 750 × 128 pixels. Each point coordinate below is
    // doubled to find its pixel.
    const QImage shot = view_snapshot::render(*cell, 2);
    saveTestImage(shot, "attention_cell_filled.png");
    EXPECT_EQ(shot.size(), QSize(750, 128));
    // The badge at the right is drawn, turned: its square's corners stay
    // white while its centre carries the picture.
    const CGRect badge =
        cell->honorImageView()->convertRectToView(cell->honorImageView()->bounds(), cell.get());
    // The badge centre is x = 375 − 15 − 20 = 340 (trailing inset 15 plus half of 40) and y = 32,
    // so the centre pixel is (680, 64).
    EXPECT_EQ(cell->honorImageView()->center(), CGPoint(375 - 15 - 20, 32));
    EXPECT_EQ(cell->honorImageView()->bounds().size, CGSize(40, 40));
    EXPECT_NE(shot.pixelColor(int(badge.midX() * 2), int(badge.midY() * 2)), QColor(Qt::white));
    // The point 19 pt up and left of the centre lies about 26.9 pt out along the diagonal. After a
    // 45° turn, the square's edge in that direction is only 20 pt out, so the point falls outside
    // the badge and stays white.
    EXPECT_EQ(shot.pixelColor(int((badge.midX() - 19) * 2), int((badge.midY() - 19) * 2)), QColor(Qt::white));
    // The icon at the left, the texts beside it.
    EXPECT_NE(shot.pixelColor(int((15 + 22.5) * 2), 64), QColor(Qt::white));
    for (const QString& text : {QStringLiteral("漩涡鸣人"), QStringLiteral("12次扮演")})
        EXPECT_NE(driver.findView(text), nullptr) << text.toStdString();
}

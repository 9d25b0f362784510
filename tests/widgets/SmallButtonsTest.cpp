/*
 * Checks the small buttons: BadgeView's width against its text and its red dot on screen,
 * ArrowButton's turn that flips on every setIsExpanded call, and RadioButton's image placed near
 * its right edge, each by frames and then by pixels in a screenshot.
 */
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/ArrowButton.h"
#include "widgets/BadgeView.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"

#include <QtGui/QPainter>

#include <cmath>

using namespace widget_pixels;

namespace {

// A 40 × 40 pixel ring at scale 2, so a 20 × 20 point image with a 4-pixel outline and a lighter
// fill.
UIImage smallButtonsRing(QColor colour) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 4));
    p.setBrush(colour.lighter(150));
    p.drawEllipse(QRectF(4, 4, 32, 32));
    p.end();
    return UIImage(image, 2);
}

class SmallButtonsTest : public WidgetScreen {};

// The width becomes the text width plus 5 at height 10 and plus 8 at height 16; origin and height
// stay as created. A picture name that cannot be found gives a null image.
TEST_F(SmallButtonsTest, BadgeWidthFollowsItsText) {
    const UIFont font = UIFont::systemFontOfSize(11);
    struct Case {
        QString value;
        CGFloat height;
        CGFloat width;
    } cases[] = {
        {QString(), 10, 0.5},  // narrower than half the 1-pt background
        {QStringLiteral("3"), 10, TextMeasure::sizeWithFont("3", font).width + 5},
        {QStringLiteral("99+"), 16, TextMeasure::sizeWithFont("99+", font).width + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        auto badge = BadgeView::create(CGRect(30, 40, 10, c.height));
        badge->setBadgeValue(c.value);
        EXPECT_EQ(badge->badgeValue(), c.value);
        EXPECT_EQ(badge->currentTitle(), c.value);
        EXPECT_NEAR(badge->frame().size.width, c.width, 1e-9);
        EXPECT_EQ(badge->frame().origin, CGPoint(30, 40));
        EXPECT_EQ(badge->frame().size.height, c.height);
    }
    auto badge = BadgeView::create();
    EXPECT_EQ(badge->titleLabel()->font().pointSize(), 11);
    EXPECT_EQ(badge->titleColorForState(UIControlState::normal), palette::badgeRed());
    EXPECT_FALSE(badge->adjustsImageWhenHighlighted());
    EXPECT_TRUE(BadgeView::resizedImage(QStringLiteral("no-such-picture")).isNull());
}

// A corner radius of half the side clips the 10 × 10 badge to a circle: the centre is red and the
// corner pixel shows the white window behind.
TEST_F(SmallButtonsTest, BadgeDrawsARedDot) {
    auto badge = BadgeView::create(CGRect(100, 100, 10, 10));
    badge->layer()->setCornerRadius(5);
    badge->setClipsToBounds(true);
    window->addSubview(badge);
    const QImage image = shoot(QStringLiteral("badge_dot.png"));
    EXPECT_TRUE(near(at(image, CGPoint(105, 105)), palette::badgeRed().toQColor(), 4));
    EXPECT_TRUE(near(at(image, CGPoint(100.5, 100.5)), Qt::white, 4));
    EXPECT_GT(count(image, CGRect(100, 100, 10, 10), palette::badgeRed(), 4), 250);
}

// A 20 × 20 image centred in a 60 × 40 button sits at (20, 10). Each setIsExpanded call turns the
// arrow over whatever value it gets: true turns it, true again turns it back, then false turns it
// again.
TEST_F(SmallButtonsTest, ArrowTurnsOverOnEveryCall) {
    auto arrow = ArrowButton::create(CGRect(100, 100, 60, 40));
    window->addSubview(arrow);
    driver.settle();
    EXPECT_EQ(arrow->imageView()->frame(), CGRect(20, 10, 20, 20));

    auto upsideDown = [&] { return arrow->imageView()->transform().a < -0.99; };
    struct Step {
        bool value;
        bool turned;
    } steps[] = {{true, true}, {true, false}, {false, true}, {true, false}};
    for (const Step& s : steps) {
        arrow->setIsExpanded(s.value);
        EXPECT_EQ(arrow->isExpanded(), s.value);
        driver.advance(ArrowButton::turnDuration);
        // a below -0.99 with b near 0 means a half turn that is complete, not an angle part-way
        // through.
        EXPECT_EQ(upsideDown(), s.turned);
        EXPECT_NEAR(std::abs(arrow->imageView()->transform().b), 0, 1e-9);
    }
}

TEST_F(SmallButtonsTest, ArrowDrawsBothTurns) {
    auto down = ArrowButton::create(CGRect(100, 100, 60, 40));
    auto up = ArrowButton::create(CGRect(200, 100, 60, 40));
    for (const auto& b : {down, up}) {
        ASSERT_FALSE(b->currentImage().isNull());  // the "triangle" picture
        window->addSubview(b);
    }
    up->setIsExpanded(true);
    driver.advance(ArrowButton::turnDuration);
    const QImage image = shoot(QStringLiteral("arrow_turns.png"));
    // The triangle's wide edge is at the top at rest and at the bottom once turned.
    EXPECT_GT(ink(image, CGRect(120, 110, 20, 10)), ink(image, CGRect(120, 120, 20, 10)) * 2);
    EXPECT_GT(ink(image, CGRect(220, 120, 20, 10)), ink(image, CGRect(220, 110, 20, 10)) * 2);
}

// The image is half the content height ch, placed 0.75 × ch from the right edge and 0.25 × ch from
// the top; the title gets the rest. At 200 × 30 with insets 5, 10, 5, 0, ch = 20, so the image is
// at (185, 5, 10, 10) and the title at (10, 5, 180, 20).
TEST_F(SmallButtonsTest, RadioPutsItsImageNearTheRightEdge) {
    struct Case {
        CGRect frame;
        UIEdgeInsets insets;
    } cases[] = {
        {CGRect(40, 100, 120, 40), UIEdgeInsets()},
        {CGRect(40, 160, 200, 30), UIEdgeInsets(5, 10, 5, 0)},
    };
    std::vector<std::shared_ptr<RadioButton>> buttons;
    for (const Case& c : cases) {
        auto radio = RadioButton::create(c.frame);
        radio->setContentEdgeInsets(c.insets);
        radio->setTitle(QStringLiteral("最近7天"), UIControlState::normal);
        radio->setTitleColor(palette::text(), UIControlState::normal);
        radio->setImage(smallButtonsRing(palette::accent().toQColor()), UIControlState::normal);
        window->addSubview(radio);
        radio->layoutIfNeeded();
        const CGFloat w = c.frame.size.width;
        const CGFloat ch = c.frame.size.height - c.insets.top - c.insets.bottom;
        EXPECT_EQ(radio->imageView()->frame(), CGRect(w - 0.75 * ch, 0.25 * ch, 0.5 * ch, 0.5 * ch));
        EXPECT_EQ(radio->titleLabel()->frame(), CGRect(c.insets.left, c.insets.top, w - ch, ch));
        EXPECT_FALSE(radio->adjustsImageWhenHighlighted());
        buttons.push_back(radio);
    }
    const QImage image = shoot(QStringLiteral("radio_buttons.png"));
    for (const auto& radio : buttons) {
        const UIImageView* iv = radio->imageView();
        // Pixels are checked in window space, so the image frame is converted to window
        // coordinates first.
        EXPECT_GT(count(image, iv->convertRectToView(iv->bounds(), nullptr), palette::accent(), 30), 20);
        EXPECT_EQ(accentNeighbours(image, iv->convertRectToView(iv->bounds(), nullptr)), 0);
        const UILabel* t = radio->titleLabel();
        EXPECT_GT(ink(image, t->convertRectToView(t->bounds(), nullptr)), 40);
    }
}

}  // namespace

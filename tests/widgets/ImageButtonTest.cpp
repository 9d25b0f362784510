/*
 * Checks ImageButton's layout, the picture it shows for its normal and selected states, its
 * touch-up-inside behaviour under drags, and how both states render with real asset pictures. make
 * adds a button with a 12-pt title to the shared window. grey and red are plain 40 × 40 pictures
 * used as the two state images.
 */
#include "widgets/ImageButton.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <functional>

using namespace widget_pixels;

namespace {

const QColor imageButtonGrey(190, 190, 190);
const QColor imageButtonRed(227, 88, 80);

class ImageButtonTest : public WidgetScreen {
protected:
    std::shared_ptr<ImageButton> make(CGRect frame, const QString& title) {
        auto button = ImageButton::create(frame);
        button->titleLabel()->setText(title);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        window->addSubview(button);
        return button;
    }
    UIImage grey = UIImage::imageWithColor(imageButtonGrey, CGSize(40, 40));
    UIImage red = UIImage::imageWithColor(imageButtonRed, CGSize(40, 40));
};

TEST_F(ImageButtonTest, ShowsThePictureOfItsState) {
    auto button = make(CGRect(100, 100, 80, 60), QStringLiteral("初级带盐"));
    driver.settle();
    // In an 80 × 60 button, the 40 × 40 picture is centred horizontally at the top, x = (80 - 40)
    // / 2 = 20. The title fills the 20 pt below it.
    EXPECT_EQ(button->imageView()->frame(), CGRect(20, 0, 40, 40));
    EXPECT_EQ(button->titleLabel()->frame(), CGRect(0, 40, 80, 20));
    EXPECT_EQ(button->titleLabel()->textAlignment(), NSTextAlignment::center);

    // Steps run in order on one button. Registering the selected picture shows it at once,
    // although the button was never selected. A state value other than the two named ones leaves
    // red showing.
    struct Step {
        const char* what;
        std::function<void()> act;
        const UIImage* shown;  // null: none
    } steps[] = {
        {"normal registered", [&] { button->setImage(grey, ImageButton::normalState); }, &grey},
        {"selected registered last", [&] { button->setImage(red, ImageButton::selectedState); }, &red},
        {"deselected", [&] { button->setSelected(false); }, &grey},
        {"selected", [&] { button->setSelected(true); }, &red},
        {"other state stores nothing", [&] { button->setImage(grey, 1); }, &red},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Forces layout so the image view reflects the latest state before it is read.
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->image(), *s.shown);
    }

    auto bare = make(CGRect(200, 100, 80, 60), QStringLiteral("红名认证"));
    bare->setImage(grey, ImageButton::normalState);
    bare->setSelected(true);
    // With only a normal picture registered, selecting shows no picture rather than falling back
    // to the normal one.
    EXPECT_TRUE(bare->imageView()->image().isNull());
    EXPECT_EQ(bare->controlState(), ImageButton::selectedState);
}

TEST_F(ImageButtonTest, ADragSendsOneTouchUpInside) {
    auto button = make(CGRect(100, 200, 80, 60), QStringLiteral("高级带盐"));
    int sends = 0;
    button->addAction([&](UIControl&) { ++sends; }, UIControlEvent::touchUpInside);
    // Each path holds window points with times in seconds. The button spans x 100–180 and y
    // 200–260, so the second drag stays inside it and the third ends far outside.
    struct Case {
        const char* what;
        std::vector<UIDriver::TimedPoint> path;
        int sends;
    } cases[] = {
        {"tap", {{{140, 230}, 0}, {{140, 230}, 0.05}}, 1},
        {"drag within", {{{110, 210}, 0}, {{130, 220}, 0.1}, {{150, 240}, 0.2}, {{170, 250}, 0.3}}, 1},
        {"drag far away", {{{140, 230}, 0}, {{200, 300}, 0.1}, {{300, 500}, 0.2}, {{340, 600}, 0.3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case so each path's count stands alone.
        sends = 0;
        driver.drag(c.path);
        EXPECT_EQ(sends, c.sends);
    }
}

TEST_F(ImageButtonTest, DrawsNormalAndSelected) {
    const UIImage off = UIImage::imageNamed(QStringLiteral("daiyan_chuji_unselected"));
    const UIImage on = UIImage::imageNamed(QStringLiteral("daiyan_chuji_selected"));
    ASSERT_FALSE(off.isNull());
    ASSERT_FALSE(on.isNull());
    auto normal = make(CGRect(60, 100, 80, 60), QStringLiteral("初级带盐"));
    auto selected = make(CGRect(200, 100, 80, 60), QStringLiteral("初级带盐"));
    for (const auto& b : {normal, selected}) {
        b->setImage(off, ImageButton::normalState);
        b->setImage(on, ImageButton::selectedState);
        // Radius 20 on a 40-pt picture makes it a circle.
        b->setImageViewCornerRadius(20);
    }
    normal->setSelected(false);
    selected->setSelected(true);
    const QImage image = shoot(QStringLiteral("image_buttons.png"));
    // The normal picture's frame in the window is (80, 100, 40, 40), so (88, 120) sits 8 pt inside
    // its left edge at mid height. The selected picture starts at x 220, giving the same spot at
    // (228, 120).
    EXPECT_TRUE(near(at(image, CGPoint(88, 120)), palette::outline().toQColor(), 0));
    EXPECT_TRUE(near(at(image, CGPoint(228, 120)), QColor(240, 150, 60), 8));
    // The point (81, 101) is local (1, 1) of the normal picture, outside its circle.
    EXPECT_TRUE(near(at(image, CGPoint(81, 101)), Qt::white, 4));  // outside the round picture
    // The 20-pt title rows under each picture must hold text ink.
    EXPECT_GT(ink(image, CGRect(60, 140, 80, 20)), 30);
    EXPECT_GT(ink(image, CGRect(200, 140, 80, 20)), 30);
}

}  // namespace

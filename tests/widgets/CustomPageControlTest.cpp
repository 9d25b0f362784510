/*
 * Checks CustomPageControl in its two styles. Plain style draws the platform's tinted dots; image
 * style puts a picture view inside each dot. Pictures are set either as one image per state or as
 * lists by index. The tests set the current page and the images in different orders, read each
 * dot's picture or colour, then shoot the screen to check the drawn pixels.
 */
#include "widgets/CustomPageControl.h"

#include "platform/ui/UIImageView.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

using namespace widget_pixels;

namespace {

UIImage pageDot(QColor colour) {
    // A 12-point square of one colour, so dots can be told apart both by image and by pixel.
    return UIImage::imageWithColor(colour, CGSize(12, 12));
}

const UIImageView* dotPicture(const CustomPageControl& control, int i) {
    const auto& dot = control.subviews().at(std::size_t(i));
    // Returns the dot's first subview as a picture view, or null when the dot has none, as in
    // plain style.
    return dot->subviews().empty() ? nullptr
                                   : dynamic_cast<const UIImageView*>(dot->subviews().front().get());
}

class CustomPageControlTest : public WidgetScreen {
protected:
    std::shared_ptr<CustomPageControl> make(CGFloat y, int pages) {
        auto control = CustomPageControl::create(CGRect(0, y, 375, 20));
        control->setNumberOfPages(pages);
        control->setPageIndicatorTintColor(palette::outline());
        control->setCurrentPageIndicatorTintColor(palette::accent());
        window->addSubview(control);
        return control;
    }
    // Four distinct dot pictures; on and off are also checked by colour in the drawing test.
    const UIImage on = pageDot(QColor(227, 88, 80));
    const UIImage off = pageDot(QColor(120, 120, 120));
    const UIImage a = pageDot(QColor(60, 140, 220));
    const UIImage b = pageDot(QColor(60, 200, 120));
};

TEST_F(CustomPageControlTest, PlainStyleIsThePlatformsDots) {
    auto control = make(100, 4);
    EXPECT_EQ(control->style(), CustomPageControl::plainStyle);
    // The size stays 15 × 15 both for 1 page and for 40.
    EXPECT_EQ(control->sizeForNumberOfPages(1), CGSize(15, 15));
    EXPECT_EQ(control->sizeForNumberOfPages(40), CGSize(15, 15));
    control->setImagePageStateNormal(on);
    control->setImagePageStateHighlighted(off);
    control->setCurrentPage(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(control->subviews()[i]->frame().size,
                  CGSize(UIPageControl::dotSize, UIPageControl::dotSize));
        EXPECT_EQ(dotPicture(*control, i), nullptr);
        // Images set in plain style are ignored: dots carry only the tint colours, with the accent
        // on the current page 2.
        EXPECT_EQ(control->subviews()[i]->backgroundColor(), i == 2 ? palette::accent() : palette::outline());
    }
}

TEST_F(CustomPageControlTest, ImageStyleFillsDotsFromSinglesOrLists) {
    auto control = make(100, 4);
    control->setStyle(CustomPageControl::imageStyle);
    control->setImagePageStateNormals({a, a, a, a});
    control->setImagePageStateHighlighteds({b, b, b, b});
    control->setCurrentPage(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(control->subviews()[i]->frame().size, CGSize(12, 12));
        EXPECT_EQ(control->subviews()[i]->backgroundColor(), UIColor::clearColor());
        ASSERT_TRUE(dotPicture(*control, i));
        // The current page shows the "normal" picture and the others show the "highlighted" one.
        // With page 1 current, dot 1 shows a and the rest show b.
        EXPECT_EQ(dotPicture(*control, i)->image(), i == 1 ? a : b);
    }

    // Lists shorter than the dots: the dots past their ends keep their pictures.
    control->setImagePageStateNormals({on});
    control->setImagePageStateHighlighteds({off, off});
    control->setCurrentPage(3);
    const UIImage expected[] = {off, off, b, b};
    // Page 3 is current. Dots 0 and 1 take off from the highlighted list, and dot 2, past that
    // list's end, keeps b. Dot 3 would take entry 3 of the one-entry normal list, which does not
    // exist, so it keeps b.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dotPicture(*control, i)->image(), expected[i]) << i;

    // Both singles win over the lists.
    control->setImagePageStateNormal(on);
    control->setImagePageStateHighlighted(off);
    // With both singles set, dot 3, the current page, shows on and every other dot shows off.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dotPicture(*control, i)->image(), i == 3 ? on : off) << i;
}

TEST_F(CustomPageControlTest, DrawsBothStyles) {
    auto plain = make(100, 4);
    plain->setCurrentPage(1);
    auto pictures = make(160, 4);
    pictures->setStyle(CustomPageControl::imageStyle);
    pictures->setImagePageStateNormal(on);
    pictures->setImagePageStateHighlighted(off);
    pictures->setCurrentPage(2);
    const QImage image = shoot(QStringLiteral("page_controls.png"));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const UIView& p = *plain->subviews()[i];
        // 3.5, 3.5 is the middle of a plain dot; a tolerance of 0 requires the exact tint.
        EXPECT_TRUE(near(at(image, p.convertPointToView(CGPoint(3.5, 3.5), nullptr)),
                         (i == 1 ? palette::accent() : palette::outline()).toQColor(), 0));
        const UIView& d = *pictures->subviews()[i];
        EXPECT_EQ(d.frame().size, CGSize(12, 12));
        // 6, 6 is the middle of a 12-point picture dot.
        EXPECT_TRUE(near(at(image, d.convertPointToView(CGPoint(6, 6), nullptr)),
                         i == 2 ? QColor(227, 88, 80) : QColor(120, 120, 120), 0));
    }
}

}  // namespace

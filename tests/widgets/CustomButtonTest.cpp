/*
 * Checks CustomButton's selection line and its one-pixel colour image. The line view is made once
 * and added only while the button is selected, with its frame chosen by the line type.
 */
#include "widgets/CustomButton.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomButtonTest, TheSelectionLineByType) {
    struct Case {
        quint64 type;
        CGRect line;
    };
    // Underline is a 2-point strip along the bottom of the 80 × 40 button (y 40 − 2 = 38), leftBar
    // is a 2-point strip down its left side, and an unknown type 7 leaves the frame empty.
    for (const Case& c : {Case{CustomButton::underline, CGRect(0, 38, 80, 2)},
                          Case{CustomButton::leftBar, CGRect(0, 0, 2, 40)}, Case{7, CGRect()}}) {
        SCOPED_TRACE(c.type);
        auto button = CustomButton::create(CGRect(10, 0, 80, 40));
        button->setLineViewType(c.type);
        UIView* line = button->lineView();
        // Before selection the line has no frame yet.
        EXPECT_EQ(line->frame(), CGRect());
        EXPECT_EQ(line->backgroundColor(), palette::selectionRed());
        button->setSelected(true);
        EXPECT_EQ(line->superview(), button.get());
        EXPECT_EQ(line->frame(), c.line);
        button->setSelected(false);
        EXPECT_EQ(line->superview(), nullptr);
        EXPECT_EQ(button->lineView(), line);  // made once
    }
}

TEST(CustomButtonTest, AOnePixelImageOfTheColour) {
    const UIImage image = CustomButton::createImageWithColor(palette::selectionRed());
    EXPECT_EQ(image.size(), CGSize(1, 1));
    EXPECT_EQ(image.cgImage().size(), QSize(1, 1));
    EXPECT_EQ(image.cgImage().pixelColor(0, 0), palette::selectionRed().toQColor());
}

}  // namespace

/*
 * Sets the main screen to three size and scale pairs and checks that UIScreenAdditions reports the
 * width, height and scale as set, with only scale 1 counting as not retina.
 */
#include "widgets/UIScreenAdditions.h"

#include "platform/ui/UIScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(UIScreenAdditionsTest, SizeAndScaleInPoints) {
    struct Case {
        CGSize size;
        CGFloat scale;
        bool retina;
    } cases[] = {
        {{375, 667}, 2, true},
        {{414, 736}, 3, true},
        {{320, 480}, 1, false},
    };
    for (const Case& c : cases) {
        // The trace labels each failure with the scale of the case.
        SCOPED_TRACE(c.scale);
        UIScreen::mainScreen().setSize(c.size);
        UIScreen::mainScreen().setScale(c.scale);
        EXPECT_FLOAT_EQ(UIScreenAdditions::screenWidth(), float(c.size.width));
        // The status bar here is never taller than 20: the height is whole.
        EXPECT_FLOAT_EQ(UIScreenAdditions::screenHeight(), float(c.size.height));
        EXPECT_EQ(UIScreenAdditions::scale(), c.scale);
        EXPECT_EQ(UIScreenAdditions::isRetina(), c.retina);
    }
    // The screen is shared, so it is reset for later tests.
    UIScreen::mainScreen().resetToDefault();
}

}  // namespace

/*
 * Checks that asking for a named picture that cannot be found yields a placeholder of the
 * requested size in the outline grey. A picture that is found keeps its own size, whatever size is
 * asked for.
 */
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

namespace {

TEST(PictureOrPlaceholderTest, AMissingPictureBecomesAGreyBoxOfItsSize) {
    const UIImage missing =
        PictureOrPlaceholder::named(QStringLiteral("no_such_picture_here"), CGSize(10, 30));
    ASSERT_FALSE(missing.isNull());
    EXPECT_EQ(missing.size(), CGSize(10, 30));
    EXPECT_EQ(missing.cgImage().pixelColor(5, 30), palette::outline().toQColor());

    const UIImage present = PictureOrPlaceholder::named(QStringLiteral("right_arrow"), CGSize(99, 99));
    ASSERT_FALSE(present.isNull());
    EXPECT_EQ(present.size(), CGSize(10, 30));  // the picture's own size
}

}  // namespace

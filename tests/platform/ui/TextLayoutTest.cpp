#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>


TEST(UIFontTest, SystemFontMetricsAreUnroundedAndStable) {
    ASSERT_TRUE(UIFont::loadSystemFont());
    const UIFont f = UIFont::systemFontOfSize(15);
    EXPECT_EQ(f.familyName(), UIFont::systemFontFamily());
    EXPECT_DOUBLE_EQ(f.pointSize(), 15);
    EXPECT_GT(f.ascender(), 0);
    EXPECT_LT(f.descender(), 0);
    EXPECT_DOUBLE_EQ(f.lineHeight(), f.ascender() - f.descender() + f.leading());
    // Metrics scale with the size: no hinting, no rounding.
    const UIFont big = UIFont::systemFontOfSize(30);
    EXPECT_NEAR(big.ascender(), 2 * f.ascender(), 1.0 / 32);  // 26.6 fixed point
    EXPECT_NEAR(big.lineHeight(), 2 * f.lineHeight(), 1.0 / 16);
    // An ideograph advances one em.
    EXPECT_DOUBLE_EQ(TextMeasure::sizeWithFont(QStringLiteral("修改"), f).width, 30);
}

TEST(UIFontTest, BoldKeepsTheWidthsOfTheRegularFace) {
    const QString s = QStringLiteral("粗体 Bold 123");
    const UIFont regular = UIFont::systemFontOfSize(17);
    const UIFont bold = UIFont::boldSystemFontOfSize(17);
    EXPECT_TRUE(bold.isBold());
    EXPECT_FALSE(regular.isBold());
    EXPECT_DOUBLE_EQ(TextMeasure::sizeWithFont(s, bold).width, TextMeasure::sizeWithFont(s, regular).width);
}

TEST(UIFontTest, FontWithName) {
    EXPECT_FALSE(UIFont::fontWithName(QStringLiteral("NoSuchFamily-Regular"), 12).has_value());
    EXPECT_FALSE(UIFont::fontWithName(QString(), 12).has_value());
    const auto f = UIFont::fontWithName(UIFont::systemFontFamily(), 12);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(*f, UIFont::systemFontOfSize(12));
    const auto b = UIFont::fontWithName(UIFont::systemFontFamily() + QStringLiteral("-Bold"), 12);
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(b->isBold());
    EXPECT_EQ(b->fontName(), UIFont::systemFontFamily() + QStringLiteral("-Bold"));
}

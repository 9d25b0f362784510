#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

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

// A box a hair shorter than the text (a rounded frame, a row's hairline
// separator) still shows every line; a box short by most of a line drops it.
TEST(TextLayoutTest, ABoxAHairTooShortKeepsItsLastLine) {
    TextLayout::Params p;
    p.font = UIFont::systemFontOfSize(18);
    p.size = CGSize(120, 0);
    const NSAttributedString text(QStringLiteral("喜欢在屋顶上看星星，也喜欢在海边听风。"));
    const TextLayout free(text, p);
    ASSERT_GE(free.lineCount(), 2);
    const CGFloat full = free.usedSize().height;
    const CGFloat last = full - free.lineRect(free.lineCount() - 2).maxY();
    const struct {
        CGFloat shortBy;
        int lines;
    } cases[] = {{0, free.lineCount()},
                 {0.5, free.lineCount()},
                 {0.9, free.lineCount()},
                 {last * 0.6, free.lineCount() - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortBy);
        p.size = CGSize(120, full - c.shortBy);
        const TextLayout boxed(text, p);
        EXPECT_EQ(boxed.lineCount(), c.lines);
    }
}

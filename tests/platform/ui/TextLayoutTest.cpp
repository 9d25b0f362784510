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

// Text in a single font that is not the box's default is laid out and drawn
// in its own font, as it is when that font is the default; a second font in
// the text still shows as itself.
TEST(TextLayoutTest, TextInOneFontLooksTheSameWhicheverFontTheBoxDefaultsTo) {
    const QString s = QStringLiteral("Wrap 这段文字 across lines, fi ffi AV");
    const UIFont own = UIFont::boldSystemFontOfSize(19);
    const auto drawn = [](const TextLayout& layout) {
        QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.draw(painter, CGPoint(2, 2));
        return image;
    };
    NSTextAttributes a;
    a.font = own;
    TextLayout::Params asDefault;
    asDefault.font = own;
    asDefault.size = CGSize(120, 0);
    const TextLayout reference(NSAttributedString(s), asDefault);
    ASSERT_GE(reference.lineCount(), 2);
    for (const UIFont& boxDefault : {UIFont::systemFontOfSize(9), own}) {
        TextLayout::Params p = asDefault;
        p.font = boxDefault;
        const TextLayout layout(NSAttributedString(s, a), p);
        EXPECT_EQ(layout.usedSize(), reference.usedSize());
        EXPECT_EQ(layout.lineCount(), reference.lineCount());
        EXPECT_EQ(drawn(layout), drawn(reference));
    }

    // A second font in the text: the same text in one font differs.
    NSAttributedString mixed(s, a);
    NSTextAttributes small;
    small.font = UIFont::systemFontOfSize(9);
    mixed.addAttributes(small, NSRange(0, 4));
    TextLayout::Params oneLine = asDefault;
    oneLine.size = CGSize();
    EXPECT_LT(TextLayout(mixed, oneLine).usedSize().width,
              TextLayout(NSAttributedString(s, a), oneLine).usedSize().width);
}

// Paragraph line heights, underlines and blurred shadows: where the ink lands
// against what measuring says.
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QPainter>

#include <cmath>

namespace {

void save(const QImage& image, const QString& name) {
    saveTestImage(image, name);
}

bool dark(QRgb p) {
    return qAlpha(p) > 0 && qGray(p) < 128;
}

// Pixel rows (at scale 2) holding any dark pixel between x0 and x1 points.
std::vector<int> inkRows(const QImage& image, CGFloat x0, CGFloat x1) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(x0 * 2); x < int(x1 * 2); ++x)
            if (dark(image.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

QImage draw(const TextLayout& layout, CGSize size) {
    QImage image(int(std::ceil(size.width * 2)), int(std::ceil(size.height * 2)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(2, 2);
    layout.draw(p, CGPoint());
    return image;
}

const QString kParagraph = QStringLiteral("小明认可了我是孙悟空的带盐人，小红愿效忠我cos的哪吒，誓死追随。");

}  // namespace

// Minimum and maximum line heights set every line's height; the glyphs sit
// on the line's bottom (less the descent) and measuring agrees with drawing.
TEST(TextStyleTest, MinimumAndMaximumLineHeightsTable) {
    const UIFont font = UIFont::systemFontOfSize(14);
    const CGFloat lh = font.lineHeight();
    const CGFloat below = lh - font.ascender();  // descent plus leading
    const struct {
        CGFloat minimum, maximum, line;
    } cases[] = {
        {lh, lh, lh},  // pinned to the font's own line
        {30, 30, 30},  // taller: room above the glyphs
        {30, 0, 30},   // a floor only
        {0, 12, 12},   // shorter: glyphs overflow the top
        {0, 0, lh},    // neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.maximum);
        NSAttributedString s(kParagraph + QStringLiteral("\n第二段"));
        s.addFont(font, NSRange(0, s.length()));
        NSParagraphStyle style;
        style.minimumLineHeight = c.minimum;
        style.maximumLineHeight = c.maximum;
        s.addParagraphStyle(style, NSRange(0, s.length()));
        TextLayout::Params p;
        p.size = CGSize(200, 0);
        const TextLayout layout(s, p);
        ASSERT_GE(layout.lineCount(), 3);
        for (int i = 0; i < layout.lineCount(); ++i) {
            EXPECT_NEAR(layout.lineRect(i).size.height, c.line, 1e-9) << i;
            EXPECT_NEAR(layout.lineRect(i).origin.y, i * c.line, 1e-9) << i;
        }
        const CGSize used = layout.usedSize();
        EXPECT_NEAR(used.height, layout.lineCount() * c.line, 1e-9);
        // The same text measured and given to a label of that height: every
        // line shows, none is cut.
        EXPECT_EQ(TextMeasure::boundingRect(
                      s, CGSize(200, 0), TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading)
                      .size,
                  used);
        TextLayout::Params boxed = p;
        boxed.size = CGSize(200, used.height);
        const TextLayout inBox(s, boxed);
        EXPECT_EQ(inBox.lineCount(), layout.lineCount());
        EXPECT_FALSE(inBox.isTruncated());

        // The first line's glyphs end on its baseline: its bottom less the
        // font's descent and leading (ideographs reach a little below it).
        TextLayout::Params one = p;
        one.numberOfLines = 1;
        one.lineBreakMode = NSLineBreakMode::byClipping;
        const std::vector<int> firstRows =
            inkRows(draw(TextLayout(s, one), CGSize(200, c.line + 20)), 0, 200);
        ASSERT_FALSE(firstRows.empty());
        EXPECT_NEAR((firstRows.back() + 1) / 2.0, c.line - below, 2.0);
        const QImage image = draw(layout, CGSize(200, used.height + 20));
        const std::vector<int> rows = inkRows(image, 0, 200);
        ASSERT_FALSE(rows.empty());
        EXPECT_LT(rows.back() / 2.0, used.height + 3);  // nothing under the last line
    }
}

// An underline runs just under the baseline and inside the line; in a label
// sized to fit, bottom + descender is the baseline (plus the font's leading).
// An underlined run measures as a plain one.
TEST(TextStyleTest, UnderlineSitsUnderTheBaselineWithinTheLine) {
    for (CGFloat size : {13.0, 18.0}) {
        const UIFont font = UIFont::systemFontOfSize(size);
        NSAttributedString plain(QStringLiteral("一二三四"));
        plain.addFont(font, NSRange(0, 4));
        NSAttributedString underlined = plain;
        underlined.addUnderline(NSUnderlineStyle::single, NSRange(0, 4));
        const CGRect a =
            TextMeasure::boundingRect(plain, CGSize(300, 0), TextMeasure::usesLineFragmentOrigin);
        const CGRect b =
            TextMeasure::boundingRect(underlined, CGSize(300, 0), TextMeasure::usesLineFragmentOrigin);
        EXPECT_EQ(a, b);

        auto render = [&](const NSAttributedString& text, CGSize* sized) {
            auto label = UILabel::create();
            label->setFont(font);
            label->setAttributedText(text);
            label->sizeToFit();
            *sized = label->bounds().size;
            QImage image(int(std::ceil(sized->width * 2)), int(std::ceil(sized->height * 2)) + 4,
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.scale(2, 2);
            label->drawTextInRect(p, label->bounds());
            return image;
        };
        CGSize sized;
        const QImage withLine = render(underlined, &sized);
        const QImage without = render(plain, &sized);
        EXPECT_NEAR(sized.height, font.lineHeight(), 1e-9);
        const CGFloat baseline = font.ascender();
        const CGFloat bottomPlusDescender = sized.height + font.descender();
        // The underline's rows: dark in most columns with the line, not without.
        std::vector<int> under;
        for (int y = 0; y < withLine.height(); ++y) {
            int extra = 0;
            for (int x = 0; x < withLine.width(); ++x)
                if (dark(withLine.pixel(x, y)) && !dark(without.pixel(x, y))) ++extra;
            if (extra > withLine.width() / 3) under.push_back(y);
        }
        ASSERT_FALSE(under.empty()) << size;
        const CGFloat top = under.front() / 2.0, bottom = (under.back() + 1) / 2.0;
        EXPECT_GE(top, baseline - 0.5) << size;
        EXPECT_LE(bottom, sized.height + 1e-9) << size;
        EXPECT_LE(bottom - top, 2.5) << size;  // a thin line, not glyph ink
        // A line a button draws itself at bottom + descender + 1 runs just
        // under the glyphs' baseline, inside the label.
        EXPECT_NEAR(bottomPlusDescender, baseline + font.leading(), 1e-9);
        EXPECT_GT(bottomPlusDescender + 1, baseline);
        EXPECT_LT(bottomPlusDescender + 1, sized.height);
    }
}

// A shadow with a blur radius spreads around the glyphs and is softer than a
// sharp one; without a radius it stays a crisp copy at its offset.
TEST(TextStyleTest, ShadowBlurRadiusSoftensTheShadow) {
    auto make = [](CGFloat blur) {
        auto label = UILabel::create(CGRect(10, 10, 160, 40));
        label->setFont(UIFont::systemFontOfSize(13));
        NSTextAttributes a;
        a.foregroundColor = UIColor::whiteColor();  // only the shadow inks
        NSShadow shadow;
        shadow.shadowColor = UIColor::blackColor();
        shadow.shadowOffset = CGSize(1, 1);
        shadow.shadowBlurRadius = blur;
        a.shadow = shadow;
        label->setAttributedText(NSAttributedString(QStringLiteral("推荐栏目"), a));
        return label;
    };
    auto root = UIView::create(CGRect(0, 0, 180, 120));
    root->setBackgroundColor(UIColor::whiteColor());
    auto sharp = make(0);
    auto soft = make(5);
    soft->setFrame(CGRect(10, 60, 160, 40));
    root->addSubview(sharp);
    root->addSubview(soft);
    const QImage shot = view_snapshot::render(*root, 2);
    save(shot, QStringLiteral("text-shadow-blur.png"));

    // Darkest pixel and spread (pixels visibly off white) of each shadow.
    auto measure = [&](CGFloat top, int* darkest, CGFloat* left, CGFloat* right) {
        *darkest = 255;
        *left = 1e9;
        *right = -1;
        for (int y = int(top * 2); y < int((top + 40) * 2); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const int g = qGray(shot.pixel(x, y));
                *darkest = std::min(*darkest, g);
                if (g < 250) {
                    *left = std::min<CGFloat>(*left, x / 2.0);
                    *right = std::max<CGFloat>(*right, x / 2.0);
                }
            }
    };
    int sharpDark = 0, softDark = 0;
    CGFloat sharpLeft = 0, sharpRight = 0, softLeft = 0, softRight = 0;
    measure(10, &sharpDark, &sharpLeft, &sharpRight);
    measure(60, &softDark, &softLeft, &softRight);
    EXPECT_LT(sharpDark, 40);             // a crisp black copy
    EXPECT_GT(softDark, sharpDark + 40);  // blurred: no full black
    EXPECT_LT(softDark, 235);             // but clearly there
    EXPECT_LT(softLeft, sharpLeft - 2);   // spreads past the glyphs
    EXPECT_GT(softRight, sharpRight + 2);
    EXPECT_LT(softRight - softLeft, sharpRight - sharpLeft + 2 * 10);  // about the radius
    // The sharp copy starts one point right of where the text would.
    const CGFloat textLeft = 10 + 0;  // left aligned at the label's edge
    EXPECT_NEAR(sharpLeft, textLeft + 1, 1.5);
}

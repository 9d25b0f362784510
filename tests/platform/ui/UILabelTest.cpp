#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The leftmost column (in points, of a picture at scale 2) with dark ink, or -1.
int firstInkColumn(const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 200) return x / 2;
    return -1;
}

// Whether any pixel is mostly red.
bool hasReddish(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return true;
        }
    return false;
}

// A label keeps its text's layout between measures and paints; every change
// that shapes the text must show on the very next measure or paint.
TEST(UILabelKeptLayout, EveryShapingChangeShowsOnTheNextMeasureAndPaint) {
    auto label = UILabel::create(CGRect(0, 0, 120, 80));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setText(QStringLiteral("角色扮演问答"));
    label->setBackgroundColor(UIColor::whiteColor());

    struct Case {
        const char* name;
        std::function<void(UILabel&)> change;
    };
    const Case cases[] = {
        {"text", [](UILabel& l) { l.setText(QStringLiteral("每个人都可以向喜欢的角色提问也可以回答")); }},
        {"lines", [](UILabel& l) { l.setNumberOfLines(l.numberOfLines() == 1 ? 0 : 1); }},
        {"font", [](UILabel& l) { l.setFont(UIFont::systemFontOfSize(20)); }},
        {"attributed text",
         [](UILabel& l) {
             NSTextAttributes big;
             big.font = UIFont::systemFontOfSize(22);
             l.setAttributedText(NSAttributedString(QStringLiteral("角色"), big));
         }},
        {"break mode",
         [](UILabel& l) {
             l.setText(QStringLiteral("supercalifragilistic expialidocious words"));
             l.setNumberOfLines(0);
             l.setLineBreakMode(l.lineBreakMode() == NSLineBreakMode::byCharWrapping
                                    ? NSLineBreakMode::byWordWrapping
                                    : NSLineBreakMode::byCharWrapping);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Measured and painted, so every kept layout is warm.
        const CGSize before = label->sizeThatFits(CGSize(120, 0));
        const CGSize intrinsicBefore = label->intrinsicContentSize();
        const QImage shotBefore = view_snapshot::render(*label, 2);
        c.change(*label);
        // What a label made afresh in the same state answers.
        auto fresh = UILabel::create(CGRect(0, 0, 120, 80));
        fresh->setFont(label->font());
        fresh->setNumberOfLines(label->numberOfLines());
        fresh->setLineBreakMode(label->lineBreakMode());
        if (label->attributedText())
            fresh->setAttributedText(*label->attributedText());
        else
            fresh->setText(label->text());
        fresh->setBackgroundColor(UIColor::whiteColor());
        EXPECT_EQ(label->sizeThatFits(CGSize(120, 0)), fresh->sizeThatFits(CGSize(120, 0)));
        EXPECT_EQ(label->intrinsicContentSize(), fresh->intrinsicContentSize());
        EXPECT_EQ(view_snapshot::render(*label, 2), view_snapshot::render(*fresh, 2));
        EXPECT_TRUE(label->sizeThatFits(CGSize(120, 0)) != before ||
                    label->intrinsicContentSize() != intrinsicBefore ||
                    view_snapshot::render(*label, 2) != shotBefore)
            << "the change made no difference to test";
    }

    // Colour and alignment only move ink.
    label->setText(QStringLiteral("角色"));
    label->setNumberOfLines(1);
    label->setTextAlignment(NSTextAlignment::left);
    EXPECT_LT(firstInkColumn(view_snapshot::render(*label, 2)), 20);
    label->setTextAlignment(NSTextAlignment::right);
    EXPECT_GT(firstInkColumn(view_snapshot::render(*label, 2)), 60);
    EXPECT_FALSE(hasReddish(view_snapshot::render(*label, 2)));
    label->setTextColor(UIColor::redColor());
    EXPECT_TRUE(hasReddish(view_snapshot::render(*label, 2)));

    // A new width is laid out anew, and the old width is still right after it.
    label->setText(QStringLiteral("每个人都可以向喜欢的角色提问也可以回答"));
    label->setNumberOfLines(0);
    const CGFloat narrow = label->sizeThatFits(CGSize(60, 0)).height;
    const CGFloat wide = label->sizeThatFits(CGSize(300, 0)).height;
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(label->sizeThatFits(CGSize(60, 0)).height, narrow);
}

}  // namespace

/*
 * Renders two HyperlinksButtons, one with an accent line colour and one left at its default, and
 * checks from the screenshot that each draws an underline in the expected colour just under its
 * title. The line's y is derived from the title label's frame in window coordinates and its font
 * metrics. It is then searched for in the image at twice the point coordinates.
 */
#include "widgets/HyperlinksButton.h"

#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

using namespace widget_pixels;

namespace {

class HyperlinksButtonTest : public WidgetScreen {};

TEST_F(HyperlinksButtonTest, UnderlinesTheTitleJustBelowTheBaselineInItsColour) {
    struct Case {
        UIColor line;  // none: the default stroke colour
        UIColor expected;
        CGFloat y;
    } cases[] = {
        {palette::accent(), palette::accent(), 100},
        {UIColor(), UIColor::blackColor(), 200},
    };
    std::vector<std::shared_ptr<HyperlinksButton>> buttons;
    for (const Case& c : cases) {
        auto button = HyperlinksButton::create(CGRect(100, c.y, 175, 30));
        button->setTitle(QStringLiteral("匿名回复"), UIControlState::normal);
        button->setTitleColor(palette::text(), UIControlState::normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(18));
        if (!c.line.isNil()) button->setLineColor(c.line);
        window->addSubview(button);
        buttons.push_back(button);
    }
    const QImage image = shoot(QStringLiteral("hyperlinks_button.png"));

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& button = buttons[i];
        const UILabel* title = button->titleLabel();
        const CGRect t = title->convertRectToView(title->bounds(), nullptr);
        // The label's bottom plus its font's descender plus 1. The check below that lineY is under
        // t.maxY holds only if the descender is less than -1.
        const CGFloat lineY = t.maxY() + title->font().descender() + 1;
        // The text is centred vertically in the label, so the baseline is the top plus half the
        // spare height plus the ascender.
        const CGFloat baseline =
            t.minY() + (t.size.height - title->font().lineHeight()) / 2 + title->font().ascender();
        EXPECT_GT(lineY, baseline);
        EXPECT_LT(lineY, t.maxY());
        // The line covers the title's width in its colour, and nothing beyond.
        // The title's pixel columns have a line pixel in a band around lineY
        // (the title's own strokes cover it in places).
        const QColor want = cases[i].expected.toQColor();
        int columns = 0, beyond = 0;
        // Scans the title's columns at 2 pixels per point, skipping 2 pixels at each end. Each
        // column is searched over rows from one point above lineY to one point below.
        for (int x = int(t.minX() * 2) + 2; x < int(t.maxX() * 2) - 2; ++x) {
            bool hit = false;
            for (int y = int((lineY - 1) * 2); y <= int((lineY + 1) * 2); ++y)
                hit |= near(image.pixelColor(x, y), want, 90);
            columns += hit;
        }
        // Samples 20 pixels on the line's row, starting 8 pixels past the title's right edge,
        // where no line colour may appear.
        for (int x = int(t.maxX() * 2) + 8; x < int(t.maxX() * 2) + 28; ++x)
            beyond += near(image.pixelColor(x, int(lineY * 2)), want, 90);
        // At least 80% of the scanned columns must hold a pixel within a tolerance of 90 of the
        // line colour.
        EXPECT_GT(columns, (int(t.maxX() * 2) - 2 - (int(t.minX() * 2) + 2)) * 8 / 10);
        EXPECT_EQ(beyond, 0);
        // The title's ink lies above it.
        EXPECT_GT(ink(image, CGRect(t.minX(), t.minY(), t.size.width, lineY - 1 - t.minY())), 50);
    }
}

}  // namespace

#include "widgets/HyperlinksButton.h"

#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

using namespace widget_pixels;

namespace {

class HyperlinksButtonTest : public WidgetScreen {};

TEST_F(HyperlinksButtonTest, UnderlinesTheTitleJustBelowTheBaselineInItsColour) {
    struct Case {
        UIColor line;       // none: the default stroke colour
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
        button->setTitleColor(palette::grey51(), UIControlState::normal);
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
        const CGFloat lineY = t.maxY() + title->font().descender() + 1;
        const CGFloat baseline = t.minY() + (t.size.height - title->font().lineHeight()) / 2 + title->font().ascender();
        EXPECT_GT(lineY, baseline);
        EXPECT_LT(lineY, t.maxY());
        // The line covers the title's width in its colour, and nothing beyond.
        const CGRect row(t.minX() + 1, lineY - 0.5, t.size.width - 2, 1);
        EXPECT_GT(count(image, row, cases[i].expected, 40), int(row.size.width * 2 * 0.9));
        EXPECT_EQ(count(image, CGRect(t.maxX() + 4, lineY - 0.5, 10, 1), cases[i].expected, 40), 0);
        // The title's ink lies above it.
        EXPECT_GT(ink(image, CGRect(t.minX(), t.minY(), t.size.width, lineY - 1 - t.minY())), 50);
    }
}

}  // namespace

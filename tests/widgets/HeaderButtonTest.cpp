/*
 * Tests HeaderButton, a square picture with a caption below it and an optional count label under
 * that, placed in the window that the WidgetScreen fixture supplies. The button sets its own
 * height from its width, ignoring the height it was given. That height is the width, plus the
 * caption, plus 3 points, plus the count label's height when a count is shown. The count label can
 * be swapped for another, which takes over its place and state. Frames, fonts and colours are read
 * from properties, then a screenshot is sampled through the widget_pixels helpers.
 */
#include "widgets/HeaderButton.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/support/LabelLayout.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <optional>

using namespace widget_pixels;

namespace {

class HeaderButtonTest : public WidgetScreen {
protected:
    // Every button gets the same solid 55 by 55 picture, so layout depends only on the frame
    // width, caption and count; the count is set only when given, which otherwise leaves its label
    // hidden.
    std::shared_ptr<HeaderButton> make(const QString& caption, std::optional<qint64> count, CGRect frame) {
        auto button = HeaderButton::create(frame);
        button->setImage(UIImage::imageWithColor(QColor(70, 130, 180), CGSize(55, 55)),
                         UIControlState::normal);
        button->setTitle(caption, UIControlState::normal);
        if (count) button->setCanUseCount(*count);
        window->addSubview(button);
        return button;
    }
};

TEST_F(HeaderButtonTest, FitsItsHeightToPictureCaptionAndCount) {
    // Measured from the font rather than fixed, so the one-line and two-line checks follow the
    // platform's font metrics.
    const CGFloat line13 = UIFont::systemFontOfSize(13).lineHeight();
    struct Case {
        QString caption;
        std::optional<qint64> count;
        // Counts of 0 and 1 are expected in the accent colour, and 2 or more in muted grey.
        bool red;
        bool wide;  // the caption overhangs the button
    } cases[] = {
        {QStringLiteral("QQ"), std::nullopt, false, false},
        {QStringLiteral("路飞"), 0, true, false},
        {QStringLiteral("路飞"), 1, true, false},
        {QStringLiteral("路飞"), 2, false, false},
        {QStringLiteral("蒙奇·D·路飞与他的伙伴们"), std::nullopt, false, true},
        {QStringLiteral("蒙奇·D·路飞与他的伙伴们"), 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " " + (c.count ? std::to_string(*c.count) : "-"));
        // The caller's height does not matter.
        auto button = make(c.caption, c.count, CGRect(40, 40, 55, 200));
        button->layoutIfNeeded();
        const CGFloat w = 55;
        const CGRect caption = button->titleLabel()->frame();
        const UILabel* count = button->canUseCountLabel();

        EXPECT_EQ(button->imageView()->frame(), CGRect(0, 0, w, w));
        // The caption starts 3 points under the 55-point picture, at 58, and stays centred on it
        // even when it is wider.
        EXPECT_DOUBLE_EQ(caption.minY(), w + 3);
        EXPECT_NEAR(caption.midX(), w / 2, 1e-9);
        EXPECT_EQ(caption.size.width > w, c.wide);
        // A caption may overhang to at most 1.8 times the width, 99 points for 55.
        EXPECT_LE(caption.size.width, w * 1.8);
        // With a count the caption is kept to one line; without one, a long caption may take two
        // lines of up to 32 points in all.
        if (c.count) {
            EXPECT_LE(caption.size.height, 16);  // held to one line's room
        } else if (c.wide) {
            EXPECT_GT(caption.size.height, line13 * 1.5);  // two lines
            EXPECT_LE(caption.size.height, 32);
        } else {
            EXPECT_NEAR(caption.size.height, line13, 0.5);
        }

        // For a caption of height h and no count this is 55 + h + 3.
        CGFloat expected = w + caption.size.height + 3;
        EXPECT_EQ(count->isHidden(), !c.count);
        if (c.count) {
            EXPECT_EQ(count->text(), QString::number(*c.count));
            const CGSize own = count->intrinsicContentSize();
            // The label is 10 points wider than its text and 2 points shorter than it.
            EXPECT_DOUBLE_EQ(count->frame().size.width, own.width + 10);
            EXPECT_DOUBLE_EQ(count->frame().size.height, own.height - 2);
            EXPECT_NEAR(count->frame().minY(), caption.maxY() + 3, 1e-9);
            EXPECT_NEAR(count->frame().midX(), w / 2, 1e-9);
            const UIColor colour = c.red ? palette::accent() : palette::mutedText();
            EXPECT_EQ(count->textColor(), colour);
            EXPECT_EQ(count->layer()->borderColor(), c.red ? palette::accent() : palette::pictureGround());
            // The button grows by the count label's height less 2, not by the 3-point gap above
            // the label.
            expected += own.height - 2;
        }
        EXPECT_NEAR(button->frame().size.height, expected, 1e-9);
        EXPECT_EQ(button->frame().origin, CGPoint(40, 40));

        // Laying out again changes nothing: nothing accumulates.
        const CGRect before = count->frame();
        button->setNeedsLayout();
        button->layoutIfNeeded();
        EXPECT_EQ(count->frame(), before);
        EXPECT_NEAR(button->frame().size.height, expected, 1e-9);
        // Removed so the next case's button does not draw beside it.
        button->removeFromSuperview();
    }
}

TEST_F(HeaderButtonTest, LooksOfPictureCaptionAndCount) {
    auto button = HeaderButton::create(CGRect(0, 0, 60, 90));
    // The picture fills and is clipped to radius 30, half of this button's 60-point width, so the
    // square picture shows as a circle.
    EXPECT_EQ(button->imageView()->contentMode(), UIViewContentMode::scaleAspectFill);
    EXPECT_TRUE(button->imageView()->layer()->masksToBounds());
    EXPECT_DOUBLE_EQ(button->imageView()->layer()->cornerRadius(), 30);
    EXPECT_FALSE(button->adjustsImageWhenHighlighted());
    EXPECT_EQ(button->titleColorForState(UIControlState::normal), palette::text());
    EXPECT_EQ(button->titleLabel()->font().pointSize(), 13);
    EXPECT_EQ(button->canUseCountLabel()->font().pointSize(), 12);
    EXPECT_DOUBLE_EQ(button->canUseCountLabel()->layer()->borderWidth(), 0.5);
    // A caller's radius of 0 gives square corners.
    button->setImageViewCornerRadius(0);
    EXPECT_DOUBLE_EQ(button->imageView()->layer()->cornerRadius(), 0);
}

TEST_F(HeaderButtonTest, AnotherCountLabelTakesTheCountsPlace) {
    struct Case {
        const char* what;
        std::optional<qint64> countBefore;  // set before the label is replaced
        bool shown;
    } cases[] = {
        {"no count yet: the new label waits hidden", std::nullopt, false},
        {"a count shown: the new label shows and is placed", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // make sets the count only in the second case, so the old label is hidden in the first
        // case and shown in the second.
        auto button = make(QStringLiteral("路飞"), c.countBefore, CGRect(40, 40, 55, 90));
        std::shared_ptr<UIView> old = button->canUseCountLabel()->sharedView();
        auto label = UILabel::create();
        button->setCanUseCountLabel(label);
        EXPECT_EQ(button->canUseCountLabel(), label.get());
        // The replaced label leaves the button, and the new one is added and takes over the old
        // label's hidden state.
        EXPECT_EQ(old->superview(), nullptr);
        EXPECT_EQ(label->superview(), button.get());
        EXPECT_EQ(label->isHidden(), !c.shown);

        // Count 1 after the swap must colour the new label with the accent and place it 3 points
        // under the caption, so layout now uses the new label.
        button->setCanUseCount(1);
        button->layoutIfNeeded();
        EXPECT_EQ(label->text(), QStringLiteral("1"));
        EXPECT_EQ(label->textColor(), palette::accent());
        EXPECT_NEAR(label->frame().minY(), button->titleLabel()->frame().maxY() + 3, 1e-9);

        button->setCanUseCountLabel(nullptr);  // ignored
        EXPECT_EQ(button->canUseCountLabel(), label.get());
        button->removeFromSuperview();
    }
}

TEST_F(HeaderButtonTest, RendersRoundPicturesWithRedAndGreyCounts) {
    // Three buttons side by side: count 1 in accent, count 3 in grey, and no count with square
    // corners.
    auto one = make(QStringLiteral("路飞"), 1, CGRect(60, 60, 55, 90));
    auto three = make(QStringLiteral("索隆"), 3, CGRect(160, 60, 55, 90));
    auto square = make(QStringLiteral("微博"), std::nullopt, CGRect(260, 60, 55, 90));
    square->setImageViewCornerRadius(0);
    const QImage image = shoot(QStringLiteral("header_buttons.png"));

    const QColor blue(70, 130, 180);
    // Round: the picture's corner is background, its centre the picture.
    EXPECT_TRUE(near(at(image, CGPoint(61, 61)), Qt::white));
    EXPECT_TRUE(near(at(image, CGPoint(87, 87)), blue));
    // (261, 61) is the same corner of the square-cornered third button.
    EXPECT_TRUE(near(at(image, CGPoint(261, 61)), blue));  // square corners stay

    // Converts the count label's bounds to window coordinates, with null as the target, so they
    // index the screenshot.
    auto countRect = [](const HeaderButton& b) {
        const UILabel* l = b.canUseCountLabel();
        return l->convertRectToView(l->bounds(), nullptr);
    };
    // More than 20 pixels within 40 of the accent show that the count of 1 was drawn in red.
    EXPECT_GT(count(image, countRect(*one), palette::accent(), 40), 20);
    EXPECT_EQ(accentNeighbours(image, countRect(*one)), 0);
    // The count of 3 draws no accent pixels, yet ink still finds its text.
    EXPECT_EQ(count(image, countRect(*three), palette::accent(), 40), 0);
    EXPECT_GT(ink(image, countRect(*three), 200), 10);
    // Captions are drawn under the pictures.
    for (const auto& b : {one, three, square}) {
        const UILabel* t = b->titleLabel();
        EXPECT_GT(ink(image, t->convertRectToView(t->bounds(), nullptr)), 20);
    }
}

// A caption held to its room shows the whole name when it fits and ends in
// an ellipsis when it does not; it is never cut after a glyph silently.
TEST_F(HeaderButtonTest, CaptionShowsTheWholeNameOrEndsInAnEllipsis) {
    struct Case {
        QString caption;
        std::optional<qint64> count;
        CGFloat width;
        bool fits;
    } cases[] = {
        {QStringLiteral("骑士长昊天"), 3, 45, true},
        {QStringLiteral("骑士长昊天"), std::nullopt, 45, true},
        {QStringLiteral("骑士长昊天"), 1, 55, true},
        {QStringLiteral("蒙奇·D·路飞与他的伙伴们"), 3, 45, false},
        {QStringLiteral("蒙奇·D·路飞与他的伙伴们"), 3, 55, false},
    };
    // The short name fits at 45 and at 55 points, with or without a count; the long name overflows
    // at both widths.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " " + std::to_string(int(c.width)));
        auto button = make(c.caption, c.count, CGRect(40, 40, c.width, 75));
        button->layoutIfNeeded();
        const UILabel* t = button->titleLabel();
        // Lays the text out within the label's own bounds, so truncation reflects what is drawn
        // rather than the full string.
        const TextLayout shown = layoutInBounds(*t);
        EXPECT_EQ(shown.isTruncated(), !c.fits);
        if (!c.fits) {
            // Either tail or middle truncation is accepted, since both put an ellipsis in the
            // shown text.
            EXPECT_TRUE(t->lineBreakMode() == NSLineBreakMode::byTruncatingTail ||
                        t->lineBreakMode() == NSLineBreakMode::byTruncatingMiddle);
        }
        button->removeFromSuperview();
    }
}

}  // namespace

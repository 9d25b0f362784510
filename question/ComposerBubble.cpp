/*
 * Builds the untouchable bubble button that shows the text being answered, and sizes it to a
 * title. `create` gives the button one stretched background picture and one pale title colour for
 * both normal and selected states, a label with unlimited lines, and 20-point insets on every
 * side. `showText` measures the title in the same 15-point system font and sets the frame from
 * that measurement. The bubble's origin is always (10, 5).
 */
#include "question/ComposerBubble.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {
// Shared by `create` and `showText`, so the measured size matches the drawn text; changing one
// without the other would clip or pad the bubble.
constexpr CGFloat kComposerBubbleFontSize = 15;
constexpr CGFloat kComposerBubbleTextInset = 20;
}  // namespace

std::shared_ptr<UIButton> ComposerBubble::create() {
    auto bubble = UIButton::create(CGRect(10, 5, 0, 0));
    const UIImage picture = UIImageExtension::resizedImage(QStringLiteral("chat_recive_press_pic"));
    bubble->setBackgroundImage(picture, UIControlState::normal);
    bubble->setBackgroundImage(picture, UIControlState::selected);
    bubble->setTitleColor(palette::paleText(), UIControlState::normal);
    bubble->setTitleColor(palette::paleText(), UIControlState::selected);
    bubble->titleLabel()->setFont(UIFont::systemFontOfSize(kComposerBubbleFontSize));
    bubble->titleLabel()->setNumberOfLines(0);
    bubble->setContentEdgeInsets(UIEdgeInsets(kComposerBubbleTextInset, kComposerBubbleTextInset,
                                              kComposerBubbleTextInset, kComposerBubbleTextInset));
    bubble->setAdjustsImageWhenHighlighted(false);
    // Touches pass through, so the bubble never reacts as a button.
    bubble->setUserInteractionEnabled(false);
    return bubble;
}

void ComposerBubble::showText(UIButton& bubble, const QString& title) {
    bubble.setTitle(title, UIControlState::normal);
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(kComposerBubbleFontSize);
    // Wraps at the screen width less 120. For example, a 375-wide screen wraps at 255 points; the
    // 1e6 height leaves the height in practice unbounded.
    const CGSize size = TextMeasure::boundingRect(title, CGSize(width - 120, 1e6),
                                                  TextMeasure::usesLineFragmentOrigin, attributes)
                            .size;
    // The frame adds the 20-point inset on each side, so text measured at 200 by 36 gives a 240 by
    // 76 bubble at (10, 5).
    bubble.setFrame(
        CGRect(10, 5, size.width + 2 * kComposerBubbleTextInset, size.height + 2 * kComposerBubbleTextInset));
}

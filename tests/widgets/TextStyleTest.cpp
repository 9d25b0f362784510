/*
 * Checks that a TextStyle carries a font and a colour, and that apply and applyTitle push them
 * onto labels, text fields, a CustomTextView and a UIButton. Each case first compares the style's
 * own font() with the expected system font and then reads the font back from each target. A
 * mismatch therefore shows whether the style or the apply step differs. Named styles from
 * textstyle are checked by their resolved size and palette colour.
 */
#include "widgets/TextStyle.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

#include <gtest/gtest.h>

namespace {

TEST(AppTextStyleTest, ApplyGivesLabelsAndFieldsTheFontAndColour) {
    struct Case {
        const char* what;
        TextStyle style;
        UIFont font;
    };
    // The third constructor argument selects the bold system font; the named mutedCaption style is
    // expected to be plain 12 pt.
    const Case cases[] = {
        {"plain", TextStyle(15, palette::text()), UIFont::systemFontOfSize(15)},
        {"bold", TextStyle(13, palette::accent(), true), UIFont::boldSystemFontOfSize(13)},
        {"named", textstyle::mutedCaption(), UIFont::systemFontOfSize(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.style.font(), c.font);
        auto label = UILabel::create();
        c.style.apply(*label);
        EXPECT_EQ(label->font(), c.font);
        EXPECT_EQ(label->textColor(), c.style.color());
        auto field = UITextField::create();
        c.style.apply(*field);
        EXPECT_EQ(field->font(), c.font);
        EXPECT_EQ(field->textColor(), c.style.color());
    }
}

// A text view with a placeholder keeps the placeholder in the text's font
// through its own setter; the style must reach that setter, not the base's.
TEST(AppTextStyleTest, ApplyReachesASubclassesOwnFontSetter) {
    auto view = CustomTextView::create(CGRect(0, 0, 200, 80));
    // The placeholder is set before the style is applied, so the placeholder label must take the
    // new font afterwards.
    view->setPlacehoder(QStringLiteral("说点什么吧..."));
    textstyle::softTitle().apply(*view);
    EXPECT_EQ(view->font(), UIFont::systemFontOfSize(18));
    EXPECT_EQ(view->placehoderLabel()->font(), UIFont::systemFontOfSize(18));
    EXPECT_EQ(view->textColor(), palette::secondaryText());
}

TEST(AppTextStyleTest, ApplyTitleSetsTheNormalTitleAndLeavesOtherStates) {
    auto button = UIButton::create();
    button->setTitle(QStringLiteral("更多"), UIControlState::normal);
    // A highlighted colour is set beforehand, so the test can see that applyTitle changes only the
    // normal state's colour.
    button->setTitleColor(palette::mutedText(), UIControlState::highlighted);
    textstyle::accentBody().applyTitle(*button);
    EXPECT_EQ(button->titleLabel()->font(), UIFont::systemFontOfSize(14));
    EXPECT_EQ(button->titleColorForState(UIControlState::normal), palette::accent());
    EXPECT_EQ(button->titleColorForState(UIControlState::highlighted), palette::mutedText());
}

}  // namespace

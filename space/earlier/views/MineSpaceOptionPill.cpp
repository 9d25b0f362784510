/*
 * Builds the two-way pill as a holder kHeight high and kSideMargin narrower than the strip,
 * centred in it. Two equal buttons sit side by side with a thin divider between them. For a 375 ×
 * 50 strip, width is 275, x is 50 and y is 10; each button is 137.5 wide. The caller places the
 * holder and gets the buttons back through the out references.
 */
#include "space/earlier/views/MineSpaceOptionPill.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<UIView> MineSpaceOptionPill::make(const CGRect& strip, const Side& left, const Side& right,
                                                  std::shared_ptr<UIButton>& leftButton,
                                                  std::shared_ptr<UIButton>& rightButton) {
    const CGFloat width = strip.width() - kSideMargin;
    auto holder =
        UIView::create(CGRect((strip.width() - width) / 2, (strip.height() - kHeight) / 2, width, kHeight));
    holder->layer()->setBorderColor(palette::pillBorder());
    holder->layer()->setBorderWidth(0.5);
    holder->layer()->setCornerRadius(4);
    const struct {
        const Side& side;
        std::shared_ptr<UIButton>& button;
    } sides[] = {{left, leftButton}, {right, rightButton}};
    for (int i = 0; i < 2; ++i) {
        auto button = UIButton::create(CGRect(i * width / 2, 0, width / 2, kHeight));
        button->titleLabel()->setFont(textfont::subhead());
        button->setTitle(sides[i].side.title, UIControlState::normal);
        button->setTitle(sides[i].side.title, UIControlState::selected);
        button->setTitleColor(palette::darkInk(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        // The side's quint64 tag is narrowed to int for the button.
        button->setTag(int(sides[i].side.tag));
        holder->addSubview(button);
        sides[i].button = button;
    }
    // The divider sits at the middle, 5 down and 20 high, so it is centred in the 30-high pill.
    auto divider = UIView::create(CGRect(width / 2, 5, 0.5, 20));
    divider->setBackgroundColor(palette::pillDivider());
    holder->addSubview(divider);
    return holder;
}

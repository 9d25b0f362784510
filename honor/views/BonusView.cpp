/*
 * Builds a fixed-size bonus card in code: a title picture across the top, a box with a caption and
 * an amount with its unit, a description area, and a full-width button along the bottom. The card
 * keeps weak pointers to the parts it later restyles. awakeFromNib colours them and fills the
 * description from campaignLines, so create alone leaves the description empty and the labels
 * uncoloured. A tap on the button runs moreHandler_ if one is set.
 */
#include "honor/views/BonusView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kBonusInset = 20;
constexpr CGFloat kBonusTitleHeight = 70;
constexpr CGFloat kBonusBoxHeight = 84;
constexpr CGFloat kBonusButtonHeight = 40;
}  // namespace

std::shared_ptr<BonusView> BonusView::create() {
    auto view = std::shared_ptr<BonusView>(new BonusView());
    view->setBackgroundColor(palette::background());
    view->setClipsToBounds(true);
    // The card width less 20 pt on each side; the box, the description and the labels inside the
    // box use it.
    const CGFloat inner = kWidth - 2 * kBonusInset;

    auto title = UIImageView::create(CGRect(0, 0, kWidth, kBonusTitleHeight));
    title->setImage(PictureOrPlaceholder::named(QStringLiteral("bonus_title"), title->bounds().size));

    // The box starts 12 pt below the title, at y = 82, and is 84 tall, so textTop works out to 82
    // + 84 + 10 = 176.
    auto box = UIView::create(CGRect(kBonusInset, kBonusTitleHeight + 12, inner, kBonusBoxHeight));
    auto boxTitle = UILabel::create(CGRect(0, 10, inner, 20));
    boxTitle->setText(QStringLiteral("当前红包"));
    boxTitle->setFont(textfont::body());
    boxTitle->setTextAlignment(NSTextAlignment::center);
    // The amount is right-aligned and ends 30 pt past the box centre, and the unit starts 4 pt
    // after that, so number and unit meet near the middle.
    auto amount = UILabel::create(CGRect(0, 36, inner / 2 + 30, 40));
    amount->setFont(textfont::boldLargeFigure());
    amount->setTextAlignment(NSTextAlignment::right);
    amount->setText(QStringLiteral("0"));
    auto unit = UILabel::create(CGRect(inner / 2 + 34, 48, 40, 24));
    unit->setText(QStringLiteral("元"));
    unit->setFont(textfont::callout());
    for (const auto& label : {boxTitle, amount, unit}) box->addSubview(label);

    const CGFloat textTop = box->frame().maxY() + 10;
    const CGFloat buttonTop = kHeight - kBonusButtonHeight;
    // The description runs from 176 down to 8 pt above the button, a height of kHeight − 224.
    auto text = UILabel::create(CGRect(kBonusInset, textTop, inner, buttonTop - textTop - 8));
    // The button reaches 1 pt past each side and 1 pt below the card, and the card clips to its
    // bounds, so only its top border line shows.
    auto more = UIButton::create(CGRect(-1, buttonTop, kWidth + 2, kBonusButtonHeight + 1));
    more->setTitle(QStringLiteral("查看更多"), UIControlState::normal);
    more->titleLabel()->setFont(textfont::subhead());
    // The button's border draws the line above it.
    more->layer()->setBorderWidth(0.5);
    more->layer()->setBorderColor(palette::outline());

    for (const auto& sub : std::vector<std::shared_ptr<UIView>>{title, box, text, more})
        view->addSubview(sub);
    view->titleImageView_ = title;
    view->containerView_ = box;
    view->containerTitleLabel_ = boxTitle;
    view->containerDetailLabel_ = amount;
    view->containerUnitLabel_ = unit;
    view->descriptionLabel_ = text;
    view->detailButton_ = more;
    // The card itself is the tap target; moreButtonClick forwards the tap to moreHandler_.
    more->addTarget(view, &BonusView::moreButtonClick, UIControlEvent::touchUpInside);
    return view;
}

BonusView::BonusView() : UIView(CGRect(0, 0, kWidth, kHeight)) {}
BonusView::~BonusView() = default;

QString BonusView::nibName() {
    return QStringLiteral("BonusView");
}

void BonusView::registerNib() {
    nib_row::registerCreated<BonusView>(nibName());
}

std::shared_ptr<BonusView> BonusView::bonusView() {
    // create is passed to loadOrMake as the builder, next to the nib name.
    return nib_row::loadOrMake<BonusView>(nibName(), [] { return create(); });
}

QStringList BonusView::campaignLines() {
    return {QStringLiteral("7月7日-21日 每得一个徽章"), QStringLiteral("就可领取一个红包"),
            QStringLiteral("满10元可在官方用户群兑换，群号XXXXXX")};
}

void BonusView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto box = containerView_.lock()) {
        box->layer()->setBorderWidth(0.3);
        box->layer()->setBorderColor(palette::faint());
        box->setBackgroundColor(palette::groupHeader());
    }
    if (auto label = containerTitleLabel_.lock()) label->setTextColor(palette::mutedText());
    // The amount and its unit share the accent colour.
    for (const auto& weakLabel : {containerDetailLabel_, containerUnitLabel_})
        if (auto label = weakLabel.lock()) label->setTextColor(palette::accent());
    if (auto text = descriptionLabel_.lock()) {
        textstyle::mutedCaption().apply(*text);
        text->setNumberOfLines(0);
        text->setText(campaignLines().join(QLatin1Char('\n')));
    }
    if (auto more = detailButton_.lock()) {
        more->setTitleColor(palette::detailBlue(), UIControlState::normal);
        more->setAdjustsImageWhenHighlighted(false);
    }
}

void BonusView::moreButtonClick() {
    // With no handler the tap does nothing; the copy keeps the handler alive for the call even if
    // running it replaces moreHandler_.
    if (moreHandler_) {
        auto block = moreHandler_;
        block();
    }
}

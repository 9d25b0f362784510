/*
 * Builds the red-packet card in code and lays it out. create adds a clipped flap, a round seal and
 * four labels, keeping weak references to the labels. shareBonusCaptureView tries the view
 * resource first and falls back to create. layoutSubviews places the labels from the current
 * width: it sets the name and its caption side by side on one centred line and narrows the name
 * first when space runs short.
 */
#include "honor/views/ShareBonusCaptureView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <algorithm>

namespace {
constexpr CGFloat kBonusCaptureInset = 20;
constexpr CGFloat kBonusSealSide = 90;
// A centred label with the given font and colour. The name and money labels start with no text.
std::shared_ptr<UILabel> bonusLabel(const UIFont& font, const UIColor& colour,
                                    const QString& text = QString()) {
    auto label = UILabel::create();
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(NSTextAlignment::center);
    label->setText(text);
    return label;
}
}  // namespace

std::shared_ptr<ShareBonusCaptureView> ShareBonusCaptureView::create() {
    auto view = std::shared_ptr<ShareBonusCaptureView>(new ShareBonusCaptureView());
    view->setBackgroundColor(palette::shareBonusRed());
    view->layer()->setCornerRadius(12);
    view->setClipsToBounds(true);
    // The flap of the packet and its gold seal.
    auto flap = UIView::create(CGRect(-60, -220, kWidth + 120, 360));
    flap->setBackgroundColor(palette::shareBonusFlap());
    flap->layer()->setCornerRadius(180);
    view->addSubview(flap);
    auto seal = bonusLabel(textfont::boldAmountFigure(), palette::shareBonusRed(), QStringLiteral("¥"));
    // The seal is centred on the flap's lower edge: at width 300 its frame is (105, 95, 90, 90).
    seal->setFrame(
        CGRect((kWidth - kBonusSealSide) / 2, 140 - kBonusSealSide / 2, kBonusSealSide, kBonusSealSide));
    seal->setBackgroundColor(palette::shareBonusGold());
    seal->layer()->setCornerRadius(kBonusSealSide / 2);
    seal->setClipsToBounds(true);
    view->addSubview(seal);

    auto name = bonusLabel(textfont::boldSubhead(), palette::background());
    auto tip = bonusLabel(textfont::subhead(), palette::background(), QStringLiteral("的红包"));
    auto money = bonusLabel(textfont::boldAmountFigure(), palette::shareBonusGold());
    auto desc = bonusLabel(textfont::body(), palette::shareBonusGold(), QStringLiteral("扮演越像，红包越大"));
    for (const auto& label : {name, tip, money, desc}) view->addSubview(label);
    view->roleName_ = name;
    view->roleTipLabel_ = tip;
    view->moneyLabel_ = money;
    view->bonourDescLabel_ = desc;
    return view;
}

ShareBonusCaptureView::ShareBonusCaptureView() : UIView(CGRect(0, 0, kWidth, kHeight)) {}
ShareBonusCaptureView::~ShareBonusCaptureView() = default;

QString ShareBonusCaptureView::nibName() {
    return QStringLiteral("ShareBonusCaptureView");
}

void ShareBonusCaptureView::registerNib() {
    nib_row::registerCreated<ShareBonusCaptureView>(nibName());
}

std::shared_ptr<ShareBonusCaptureView> ShareBonusCaptureView::shareBonusCaptureView() {
    auto views = UINib::loadNibNamed(nibName());
    // Same fallback as the other resource-backed views: the last top-level view if it has this
    // class, otherwise one made in code.
    auto view = views.empty() ? nullptr : std::dynamic_pointer_cast<ShareBonusCaptureView>(views.back());
    return view ? view : create();
}

void ShareBonusCaptureView::layoutSubviews() {
    UIView::layoutSubviews();
    auto name = roleName_.lock();
    auto tip = roleTipLabel_.lock();
    auto money = moneyLabel_.lock();
    auto desc = bonourDescLabel_.lock();
    // Layout is skipped if any label has been released.
    if (!name || !tip || !money || !desc) return;
    const CGFloat width = bounds().width();
    // "<name>的红包" centred on one line; the name gives way to the caption.
    const CGSize tipSize = tip->sizeThatFits(CGSize(width, 30));
    // room is the width minus both insets and the caption, floored at 0. At width 300 with a
    // 60-wide caption, room is 200.
    const CGFloat room = std::max<CGFloat>(0, width - 2 * kBonusCaptureInset - tipSize.width);
    const CGSize nameFit = name->sizeThatFits(CGSize(room, 30));
    // sizeThatFits may ask for more than room, so the name is capped at it. A name wanting 250
    // gets 200, and the line starts at (300 - 200 - 60) / 2 = 20.
    const CGFloat nameWidth = std::min(nameFit.width, room);
    const CGFloat lineX = (width - nameWidth - tipSize.width) / 2;
    const CGFloat lineY = 220;
    name->setFrame(CGRect(lineX, lineY, nameWidth, 30));
    tip->setFrame(CGRect(lineX + nameWidth, lineY, tipSize.width, 30));
    // The amount and the description span the width inside the insets at fixed heights.
    money->setFrame(CGRect(kBonusCaptureInset, 262, width - 2 * kBonusCaptureInset, 56));
    desc->setFrame(CGRect(kBonusCaptureInset, 340, width - 2 * kBonusCaptureInset, 24));
}

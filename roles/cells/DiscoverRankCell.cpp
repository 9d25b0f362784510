/*
 * Builds the two ranking buttons of the Discover row once, at creation, and lays them out on every
 * layout pass as two equal cards with 10-point margins. Each button carries its caption label as a
 * subview. Taps reach the cell's click methods, which forward to the handlers set through the
 * RankEntryCell interface, so a tap does nothing until a handler is set.
 */
#include "roles/cells/DiscoverRankCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>

namespace {
constexpr CGFloat kDiscoverRankMargin = 10;
}

std::shared_ptr<DiscoverRankCell> DiscoverRankCell::create() {
    // build calls shared_from_this, which needs an owning shared_ptr, so it cannot run inside the
    // constructor.
    auto cell = std::shared_ptr<DiscoverRankCell>(new DiscoverRankCell());
    cell->build();
    return cell;
}

DiscoverRankCell::DiscoverRankCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("DiscoverRankCellID")) {}
DiscoverRankCell::~DiscoverRankCell() = default;

QString DiscoverRankCell::nibName() {
    return QStringLiteral("DiscoverRankCell");
}

std::shared_ptr<UIButton> DiscoverRankCell::makeButton(const QString& imageName, const QString& title,
                                                       std::shared_ptr<UILabel>& label) {
    auto button = UIButton::create();
    button->setBackgroundImage(UIImageExtension::imageWithName(imageName), UIControlState::normal);
    // The label is returned through the reference so that build can keep it beside its button.
    label = UILabel::create();
    label->setText(title);
    label->setTextColor(palette::accent());
    label->setFont(textfont::title());
    // With interaction off, a touch on the caption falls through to the button and still fires its
    // action.
    label->setUserInteractionEnabled(false);
    // sizeToFit fixes the label's size here; placeLabel only moves it.
    label->sizeToFit();
    button->addSubview(label);
    contentView()->addSubview(button);
    return button;
}

void DiscoverRankCell::placeLabel(const UIButton& button, UILabel& label) {
    // Centred 20 points right of the button's centre, and never past its
    // edge: a narrow screen moves the text left rather than cutting it.
    const CGRect b = button.bounds();
    const CGSize size = label.frame().size;
    const CGFloat x =
        std::min(b.width() / 2 + kLabelOffset - size.width / 2, b.width() - kDiscoverRankMargin - size.width);
    label.setFrame(CGRect(std::max<CGFloat>(0, x), (b.height() - size.height) / 2, size.width, size.height));
}

void DiscoverRankCell::build() {
    setBackgroundColor(palette::clear());
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    userRankButton_ =
        makeButton(QStringLiteral("discover_userRank"), QStringLiteral("用户排行"), userRankLabel_);
    roleRankButton_ =
        makeButton(QStringLiteral("discover_roleRank"), QStringLiteral("明星排行"), roleRankLabel_);
    // The cell registers itself as the target so that the buttons' actions come back to its click
    // methods.
    auto me = std::static_pointer_cast<DiscoverRankCell>(shared_from_this());
    userRankButton_->addTarget(me, &DiscoverRankCell::userRankClick,
                               UIControlEvents(UIControlEvent::touchUpInside));
    roleRankButton_->addTarget(me, &DiscoverRankCell::roleRankClick,
                               UIControlEvents(UIControlEvent::touchUpInside));
}

void DiscoverRankCell::userRankClick(UIButton&) {
    if (userRankHandler_) userRankHandler_();
}

void DiscoverRankCell::roleRankClick(UIButton&) {
    if (roleRankHandler_) roleRankHandler_();
}

void DiscoverRankCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // Three margins share the width: on a 320-point row each card is (320 - 30) / 2 = 145 wide,
    // and the second card starts at 20 + 145 = 165.
    const CGFloat width = (b.width() - 3 * kDiscoverRankMargin) / 2;
    // A margin above the cards as beside and under them: they sit clear of
    // the bar, and the friend row below keeps its own bottom margin.
    const CGFloat height = b.height() - 2 * kDiscoverRankMargin;
    userRankButton_->setFrame(CGRect(kDiscoverRankMargin, kDiscoverRankMargin, width, height));
    roleRankButton_->setFrame(CGRect(2 * kDiscoverRankMargin + width, kDiscoverRankMargin, width, height));
    // The labels are placed after their buttons' frames are set, because placeLabel reads the new
    // bounds.
    placeLabel(*userRankButton_, *userRankLabel_);
    placeLabel(*roleRankButton_, *roleRankLabel_);
}

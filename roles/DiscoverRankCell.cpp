/*
 * Builds a table cell holding two background-image buttons, each with a sized-to-fit title label
 * on top, and forwards their taps to the user-rank and role-rank handlers. create() constructs the
 * cell and then calls build(). layoutSubviews splits the content width between the two buttons and
 * then places each label.
 */
#include "roles/DiscoverRankCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kDiscoverRankMargin = 10;
}

std::shared_ptr<DiscoverRankCell> DiscoverRankCell::create() {
    // build() runs only after the shared_ptr owns the cell, because shared_from_this needs an
    // existing owner.
    auto cell = std::shared_ptr<DiscoverRankCell>(new DiscoverRankCell());
    cell->build();
    return cell;
}

DiscoverRankCell::DiscoverRankCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("DiscoverRankCellID")) {}
DiscoverRankCell::~DiscoverRankCell() = default;

QString DiscoverRankCell::nibName() { return QStringLiteral("DiscoverRankCell"); }

std::shared_ptr<UIButton> DiscoverRankCell::makeButton(const QString& imageName, const QString& title,
                                                       std::shared_ptr<UILabel>& label) {
    auto button = UIButton::create();
    button->setBackgroundImage(UIImageExtension::imageWithName(imageName), UIControlState::normal);
    label = UILabel::create();
    label->setText(title);
    label->setTextColor(palette::accent());
    label->setFont(UIFont::systemFontOfSize(18));
    // The label takes no touches, so a tap on the title still reaches the button.
    label->setUserInteractionEnabled(false);
    label->sizeToFit();
    button->addSubview(label);
    contentView()->addSubview(button);
    return button;
}

void DiscoverRankCell::placeLabel(const UIButton& button, UILabel& label) {
    const CGRect b = button.bounds();
    const CGSize size = label.frame().size;
    // The label starts kLabelOffset to the right of the button's centre and is centred vertically.
    label.setFrame(CGRect(b.width() / 2 + kLabelOffset, (b.height() - size.height) / 2, size.width, size.height));
}

void DiscoverRankCell::build() {
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    userRankButton_ = makeButton(QStringLiteral("discover_userRank"), QStringLiteral("用户排行"), userRankLabel_);
    roleRankButton_ = makeButton(QStringLiteral("discover_roleRank"), QStringLiteral("明星排行"), roleRankLabel_);
    // The targets hold the cell weakly, so the buttons never keep their own cell alive, and a tap
    // after the cell is gone does nothing.
    std::weak_ptr<DiscoverRankCell> weak = std::static_pointer_cast<DiscoverRankCell>(shared_from_this());
    userRankButton_->addTarget(
        weak,
        [weak](UIControl&) {
            auto self = weak.lock();
            if (self && self->userRankHandler_) self->userRankHandler_();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    roleRankButton_->addTarget(
        weak,
        [weak](UIControl&) {
            auto self = weak.lock();
            if (self && self->roleRankHandler_) self->roleRankHandler_();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
}

void DiscoverRankCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // Two columns with three margins. For a content view 375 wide and 85 high, each button is
    // 172.5 by 75, placed at x 10 and x 192.5, with a 10-point gap below.
    const CGFloat width = (b.width() - 3 * kDiscoverRankMargin) / 2;
    const CGFloat height = b.height() - kDiscoverRankMargin;
    userRankButton_->setFrame(CGRect(kDiscoverRankMargin, 0, width, height));
    roleRankButton_->setFrame(CGRect(2 * kDiscoverRankMargin + width, 0, width, height));
    // Labels are placed after the frames are set, since placeLabel reads each button's bounds.
    placeLabel(*userRankButton_, *userRankLabel_);
    placeLabel(*roleRankButton_, *roleRankLabel_);
}

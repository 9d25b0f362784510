/*
 * Builds the heading of a block in another user's space in code. initWithReuseIdentifier lays out
 * the title and "more" labels once and puts a tap recognizer on the whole view, whose target
 * viewTap forwards to tapHandler. HeaderWithTableView first asks the table for a reusable view
 * under reuseIdentifierText() and builds a new header only when none of this class comes back, so
 * a reused header keeps its labels, its text and its handler.
 */
#include "space/views/UserInfoSectionHeaderView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {}  // namespace

UserInfoSectionHeaderView::UserInfoSectionHeaderView(const QString& reuseIdentifier)
    : UITableViewHeaderFooterView(reuseIdentifier) {}

std::shared_ptr<UserInfoSectionHeaderView> UserInfoSectionHeaderView::initWithReuseIdentifier(
    const QString& reuseIdentifier) {
    // layoutUI runs before the recognizer is added. The recognizer sits on the header itself, not
    // on rightLabel_, so a tap on either label or on the space between them ends in viewTap.
    std::shared_ptr<UserInfoSectionHeaderView> header(new UserInfoSectionHeaderView(reuseIdentifier));
    header->layoutUI();
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(header, &UserInfoSectionHeaderView::viewTap);
    header->addGestureRecognizer(tap);
    return header;
}

std::shared_ptr<UserInfoSectionHeaderView> UserInfoSectionHeaderView::HeaderWithTableView(
    UITableView& tableView) {
    // dynamic_pointer_cast gives null both when the queue is empty and when the view queued under
    // this identifier is of another class; in either case a fresh header is built with the same
    // identifier.
    if (auto header = std::dynamic_pointer_cast<UserInfoSectionHeaderView>(
            tableView.dequeueReusableHeaderFooterView(reuseIdentifierText())))
        return header;
    return initWithReuseIdentifier(reuseIdentifierText());
}

void UserInfoSectionHeaderView::viewTap() {
    // With no handler set, the tap is dropped.
    if (tapHandler) tapHandler();
}

void UserInfoSectionHeaderView::layoutUI() {
    // Guard: a second call would add a second pair of labels over the first.
    if (titleLabel_) return;
    UIView* content = contentView();
    titleLabel_ = UILabel::create();
    titleLabel_->setTextColor(palette::sectionHeadTitle());
    titleLabel_->setFont(textfont::bannerTitle());
    content->addSubview(titleLabel_);

    rightLabel_ = UILabel::create();
    textstyle::linkCallout().apply(*rightLabel_);
    rightLabel_->setText(moreText());
    content->addSubview(rightLabel_);

    // Both labels sit 10 points above the content's bottom and 20 points in from their own side,
    // so their bottom edges line up whatever height the table gives the header.
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content->leadingAnchor()).offset(20);
        m.bottom().equalTo(content).offset(-10);
    });
    rightLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(content->trailingAnchor()).offset(-20);
        m.bottom().equalTo(content).offset(-10);
    });
}

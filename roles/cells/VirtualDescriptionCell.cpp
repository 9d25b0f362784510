/*
 * Builds a description row in code: a fixed-width title on the left and a wrapping detail label
 * filling the rest. create always runs build, so any cell it returns already has both labels in
 * its content view. CellWithTableView reuses a queued row of the same identifier or makes a new
 * one. Only the detail label is pinned to the bottom of the content view, so the row's height
 * follows the detail text. layoutSubviews passes the detail label's laid-out width back in as its
 * wrap width.
 */
#include "roles/cells/VirtualDescriptionCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/TextStyles.h"

std::shared_ptr<VirtualDescriptionCell> VirtualDescriptionCell::create(UITableViewCellStyle style,
                                                                       const QString& identifier) {
    auto cell = std::shared_ptr<VirtualDescriptionCell>(new VirtualDescriptionCell(style, identifier));
    cell->build();
    return cell;
}

VirtualDescriptionCell::VirtualDescriptionCell(UITableViewCellStyle style, const QString& identifier)
    : UITableViewCell(style, identifier) {}
VirtualDescriptionCell::~VirtualDescriptionCell() = default;

QString VirtualDescriptionCell::identifier() {
    return QStringLiteral("VirtualDescriptionCell");
}

std::shared_ptr<VirtualDescriptionCell> VirtualDescriptionCell::CellWithTableView(UITableView& table) {
    // A queued cell that is missing or of another type casts to null, and a fresh cell is made
    // under the same identifier.
    auto cell = std::dynamic_pointer_cast<VirtualDescriptionCell>(table.dequeueReusableCell(identifier()));
    if (!cell) cell = create(UITableViewCellStyle::defaultStyle, identifier());
    return cell;
}

void VirtualDescriptionCell::build() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    titleLabel_ = UILabel::create();
    textstyle::inverseBody().apply(*titleLabel_);
    detailLabel_ = UILabel::create();
    textstyle::inverseBody().apply(*detailLabel_);
    // Zero lines lets the detail wrap onto as many lines as its text needs.
    detailLabel_->setNumberOfLines(0);
    UIView* content = contentView();
    content->addSubview(titleLabel_);
    content->addSubview(detailLabel_);
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(10);
        m.leading().equalTo(content->leadingAnchor()).offset(10);
        m.width().equalTo(40);
    });
    // The detail starts 10 points after the 40-point title and keeps 10 points from the right, top
    // and bottom edges, so it alone sets the row's height.
    detailLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(10);
        m.leading().equalTo(titleLabel_->trailingAnchor()).offset(10);
        m.trailing().equalTo(content->trailingAnchor()).offset(-10);
        m.bottom().equalTo(content).offset(-10);
    });
}

void VirtualDescriptionCell::layoutSubviews() {
    // The first pass gives the detail label its real frame. The wrap width is then set from that
    // frame, and the second pass lays the text out again at that width.
    UITableViewCell::layoutSubviews();
    contentView()->layoutIfNeeded();
    // Wrap at the real width, so a sizing cell gives the drawn height.
    detailLabel_->setPreferredMaxLayoutWidth(detailLabel_->frame().width());
    UITableViewCell::layoutSubviews();
}

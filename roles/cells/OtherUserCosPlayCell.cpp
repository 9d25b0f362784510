/*
 * Fills and lays out a row showing a role's photo, name and answer count. create builds the row in
 * code, adding a count label and a unit label beside what buildPhotoAndName makes. awakeFromNib
 * styles the labels and setCosplayRoleModel fills them. layoutSubviews pins the count pair to the
 * right edge before giving the remaining width to the name.
 */
#include "roles/cells/OtherUserCosPlayCell.h"

#include "api/records/CosplayRoleModel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/TextStyles.h"

std::shared_ptr<OtherUserCosPlayCell> OtherUserCosPlayCell::create() {
    // The constructor is protected, so the shared_ptr is built from new here; make_shared could
    // not reach it.
    auto cell = std::shared_ptr<OtherUserCosPlayCell>(new OtherUserCosPlayCell());
    cell->buildPhotoAndName();
    auto count = UILabel::create();
    auto unit = UILabel::create();
    cell->contentView()->addSubview(count);
    cell->contentView()->addSubview(unit);
    cell->countLabel_ = count;
    cell->unitLabel_ = unit;
    return cell;
}

std::shared_ptr<OtherUserCosPlayCell> OtherUserCosPlayCell::CellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<OtherUserCosPlayCell>(table, nibName(), nibName(), [] { return create(); });
}

OtherUserCosPlayCell::OtherUserCosPlayCell() : OtherUserCardCell(nibName()) {}
OtherUserCosPlayCell::~OtherUserCosPlayCell() = default;

QString OtherUserCosPlayCell::nibName() {
    return QStringLiteral("OtherUserCosPlayCell");
}

void OtherUserCosPlayCell::registerNib() {
    nib_row::registerCreated<OtherUserCosPlayCell>(nibName());
}

void OtherUserCosPlayCell::awakeFromNib() {
    OtherUserCardCell::awakeFromNib();
    if (auto* name = roleNameLabel()) textstyle::inkLargeTitle().apply(*name);
    // Both labels are held as weak references, so each use locks them and skips the step when one
    // is gone.
    if (auto count = countLabel_.lock()) {
        textstyle::inkLargeTitle().apply(*count);
    }
    if (auto unit = unitLabel_.lock()) {
        textstyle::softFootnote().apply(*unit);
    }
}

void OtherUserCosPlayCell::setCosplayRoleModel(const std::shared_ptr<CosplayRoleModel>& model) {
    model_ = model;
    // A null model is stored, but the views keep the text and photo they showed before.
    if (!model) return;
    loadPhoto(model->photourl);
    if (auto* name = roleNameLabel()) name->setText(model->rolename);
    if (auto count = countLabel_.lock()) count->setText(QString::number(model->answerCount));
    if (auto unit = unitLabel_.lock()) unit->setText(QStringLiteral("次"));
    setNeedsLayout();
}

void OtherUserCosPlayCell::layoutSubviews() {
    OtherUserCardCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.height() / 2;
    auto count = countLabel_.lock();
    auto unit = unitLabel_.lock();
    if (!count || !unit) return;
    // The count and its unit sit on the right; the name takes what is left.
    const CGSize unitSize = unit->sizeThatFits(CGSize(100, b.height()));
    const CGSize countSize = count->sizeThatFits(CGSize(b.width() / 2, b.height()));
    const CGFloat unitX = b.width() - kInset - unitSize.width;
    unit->setFrame(CGRect(unitX, midY - unitSize.height / 2, unitSize.width, unitSize.height));
    const CGFloat countX = unitX - 4 - countSize.width;
    count->setFrame(CGRect(countX, midY - countSize.height / 2, countSize.width, countSize.height));
    placeName(countX - 10);
}

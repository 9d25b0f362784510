/*
 * Builds the album picker's camera tile: a centred title label and a centred picture laid out
 * against the cell's bounds, plus a tap recognizer that reports to the delegate. Construction goes
 * through create, which makes the shared pointer before build runs, because build needs
 * shared_from_this for the tap handler.
 */
#include "ask/cells/OptionCollectionViewCell.h"

#include "ask/cells/OptionCollectionViewCellDelegate.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kOptionTitleHeight = 20;
constexpr CGFloat kOptionTitleAboveBottom = 30;
constexpr CGFloat kOptionShootSide = 30;
constexpr CGFloat kOptionShootAboveMiddle = 22.5;
}  // namespace

std::shared_ptr<OptionCollectionViewCell> OptionCollectionViewCell::create(const CGRect& frame) {
    // build cannot run inside the constructor, since shared_from_this only works once a shared
    // pointer owns the cell.
    std::shared_ptr<OptionCollectionViewCell> cell(new OptionCollectionViewCell(frame));
    cell->build();
    return cell;
}

OptionCollectionViewCell::OptionCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void OptionCollectionViewCell::build() {
    setBackgroundColor(palette::cameraTile());
    titleLabel_ = UILabel::create();
    titleLabel_->setText(QStringLiteral("拍照片"));
    textstyle::inverseCaption().apply(*titleLabel_);
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    contentView()->addSubview(titleLabel_);
    shootView_ = UIImageView::createWithImage(
        PictureOrPlaceholder::named(QStringLiteral("shoot"), CGSize(kOptionShootSide, kOptionShootSide)));
    contentView()->addSubview(shootView_);

    auto tap = UITapGestureRecognizer::create();
    // The guard keeps a tap from reaching a cell that is gone; with no live delegate the tap does
    // nothing.
    tap->addAction(weakGuard(shared_from_this(), [this](UIGestureRecognizer&) {
        if (auto d = deledate()) d->optionCollectionViewCellOpen();
    }));
    addGestureRecognizer(tap);
    setNeedsLayout();
}

void OptionCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = bounds();
    const CGFloat w = b.size.width, h = b.size.height;
    // In a cell 100 points high the title spans y 60 to 80, and the 30-point picture below spans
    // 27.5 to 57.5, leaving 2.5 points between them.
    titleLabel_->setFrame(
        CGRect(0, h - kOptionTitleAboveBottom - kOptionTitleHeight / 2, w, kOptionTitleHeight));
    shootView_->setFrame(CGRect((w - kOptionShootSide) / 2, h / 2 - kOptionShootAboveMiddle, kOptionShootSide,
                                kOptionShootSide));
}

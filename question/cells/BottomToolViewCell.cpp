/*
 * Draws one item of an answer's tool bar and builds the tool bar itself. makeToolBar sets up a
 * flow layout and registers this class under one identifier. itemForOption dequeues an item under
 * that identifier and gives it its option, and optionAt maps a tapped index back to its option.
 * Each item keeps its option's normal and pressed icon names. A touch shows the pressed icon, and
 * releaseDelay seconds after the touch ends or is cancelled, a scheduled task puts the normal one
 * back. pendingRestore_ holds that task so that a new press or a new option can cancel it.
 */
#include "question/cells/BottomToolViewCell.h"

#include "api/records/QuestionDetailOptionModel.h"
#include "platform/foundation/IndexPath.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

std::shared_ptr<BottomToolViewCell> BottomToolViewCell::create(const CGRect& frame) {
    // build reads the size from the frame, so the views are laid out for the frame passed in, 44 x
    // 44 by default.
    auto cell = std::shared_ptr<BottomToolViewCell>(new BottomToolViewCell(frame));
    cell->build();
    return cell;
}

BottomToolViewCell::BottomToolViewCell(const CGRect& frame) : UICollectionViewCell(frame) {}
BottomToolViewCell::~BottomToolViewCell() = default;

namespace {
// The one identifier used both to register items and to dequeue them.
const QString kBottomToolItemId = QStringLiteral("BottomToolViewCell");
}  // namespace

std::shared_ptr<UICollectionView> BottomToolViewCell::makeToolBar(
    const std::shared_ptr<UICollectionViewDataSource>& dataSource,
    const std::shared_ptr<UICollectionViewDelegateFlowLayout>& delegate) {
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize(CGSize(44, 44));
    layout->setMinimumInteritemSpacing(2);
    layout->setSectionInset(UIEdgeInsets(5, 10, 0, 10));
    auto toolBar = UICollectionView::create(CGRect(), layout);
    toolBar->setBackgroundColor(palette::clear());
    // Registering here is what lets itemForOption dequeue items under kBottomToolItemId.
    toolBar->registerCellClass<BottomToolViewCell>(kBottomToolItemId);
    toolBar->setDataSource(dataSource);
    toolBar->setCollectionDelegate(delegate);
    return toolBar;
}

std::shared_ptr<BottomToolViewCell> BottomToolViewCell::itemForOption(UICollectionView& toolBar,
                                                                      const IndexPath& indexPath,
                                                                      const Options& options) {
    auto cell = toolBar.dequeueReusableCellAs<BottomToolViewCell>(kBottomToolItemId, indexPath);
    // For an index outside options, the dequeued item is returned without being given a new
    // option.
    if (cell && indexPath.item() >= 0 && indexPath.item() < options.size())
        cell->setOptionModel(options.at(indexPath.item()));
    return cell;
}

std::shared_ptr<QuestionDetailOptionModel> BottomToolViewCell::optionAt(const Options& options,
                                                                        const IndexPath& indexPath) {
    // A negative or too-large index gives null, so a tap handler must check the result.
    return indexPath.item() >= 0 && indexPath.item() < options.size() ? options.at(indexPath.item())
                                                                      : nullptr;
}

void BottomToolViewCell::build() {
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;
    // In a 44 x 44 item the icon is 24 x 24 at the top, centred at x 22. The max keeps the icon's
    // size from going negative in frames under 20 pt.
    iconImageView_ =
        UIImageView::create(CGRect(0, 0, std::max<CGFloat>(0, w - 20), std::max<CGFloat>(0, h - 20)));
    iconImageView_->setCenter(CGPoint(w / 2, iconImageView_->center().y));
    contentView()->addSubview(iconImageView_);

    const CGFloat iconBottom = iconImageView_->frame().maxY();
    // The title fills from the icon's bottom to the item's bottom: 44 - 24 = 20 pt in the default
    // frame.
    tipLabel_ = UILabel::create(CGRect(0, iconBottom, w, std::max<CGFloat>(0, h - iconBottom)));
    tipLabel_->setTextAlignment(NSTextAlignment::center);
    tipLabel_->setTextColor(palette::mutedText());
    tipLabel_->setFont(textfont::badge());
    tipLabel_->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(tipLabel_);
}

void BottomToolViewCell::setOptionModel(const std::shared_ptr<QuestionDetailOptionModel>& model) {
    optionModel_ = model;
    // Both names are set every time, so a reused item never keeps the icons of
    // the type it showed before; an unknown type shows nothing.
    norIcon_ = model ? model->iconName() : QString();
    hlIcon_ = model ? model->highlightedIconName() : QString();
    // Drops a restore still pending from a press on the previous option.
    pendingRestore_.cancel();
    showIcon(norIcon_);
    tipLabel_->setText(model ? model->label() : QString());
    // The colour is reset on every fill, so a reused item always starts in the muted colour.
    tipLabel_->setTextColor(palette::mutedText());
}

void BottomToolViewCell::showIcon(const QString& name) {
    // An empty name clears the image instead of looking up a picture.
    if (name.isEmpty()) {
        iconImageView_->setImage(UIImage());
        return;
    }
    iconImageView_->setImage(PictureOrPlaceholder::named(name, iconImageView_->bounds().size));
}

void BottomToolViewCell::touchesBegan(const UITouches& touches, UIEvent* event) {
    UICollectionViewCell::touchesBegan(touches, event);
    // A second press while the last one is still showing keeps the pressed icon.
    pendingRestore_.cancel();
    // An option with no pressed icon name shows no icon while it is held.
    showIcon(hlIcon_);
}

void BottomToolViewCell::touchesEnded(const UITouches& touches, UIEvent* event) {
    UICollectionViewCell::touchesEnded(touches, event);
    // Ending and cancelling both schedule the restore, so a cancelled touch also gets its normal
    // icon back.
    restoreIconLater();
}

void BottomToolViewCell::touchesCancelled(const UITouches& touches, UIEvent* event) {
    UICollectionViewCell::touchesCancelled(touches, event);
    restoreIconLater();
}

void BottomToolViewCell::restoreIconLater() {
    // Only one restore is ever pending; a later release restarts the delay.
    pendingRestore_.cancel();
    // Held strongly until it runs: the item shows its normal icon again even
    // when the tool bar let go of it in the meantime.
    auto self = std::static_pointer_cast<BottomToolViewCell>(shared_from_this());
    // Released at time t, the item shows norIcon_ again at t + 0.5 s, reading the name when the
    // task runs.
    pendingRestore_ = MainQueue::after(releaseDelay, [self] { self->showIcon(self->norIcon_); });
}

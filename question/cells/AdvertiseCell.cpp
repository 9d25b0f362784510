/*
 * Implements the advertisement row. The constructor sets the colours; create then adds a whole-row
 * tap plus a picture and two labels held weakly, and builds the constraints once on the first
 * pass. setAdvertiseModel fills the views from the model, or from an empty one when the model is
 * null. A tap forwards to advertiseTapBlock, with the cell kept alive while it runs.
 */
#include "question/cells/AdvertiseCell.h"

#include "api/records/AdvertiseModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

std::shared_ptr<AdvertiseCell> AdvertiseCell::create(UITableViewCellStyle style,
                                                     const QString& reuseIdentifier) {
    // The constructor is protected, so make_shared cannot reach it. initView runs after wrapping
    // because shared_from_this needs an owning pointer.
    std::shared_ptr<AdvertiseCell> cell(new AdvertiseCell(style, reuseIdentifier));
    cell->initView();
    return cell;
}

std::shared_ptr<AdvertiseCell> AdvertiseCell::cellWithTableView(UITableView& tableView) {
    // A dequeued cell of this identifier is reused; otherwise a new default-style cell is made.
    if (auto cell = tableView.dequeueReusableCellAs<AdvertiseCell>(reuseIdentifier())) return cell;
    return create();
}

AdvertiseCell::AdvertiseCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    // The row takes its superview's colour, and a new row has none: it is
    // clear, so the table's ground shows beside the white card.
    setBackgroundColor(UIColor());
    contentView()->setBackgroundColor(palette::background());
}

AdvertiseCell::~AdvertiseCell() = default;

void AdvertiseCell::initView() {
    auto tap = UITapGestureRecognizer::create();
    // This needs shared_from_this, which is why it can only run after create has wrapped the cell.
    tap->addTarget(std::static_pointer_cast<AdvertiseCell>(shared_from_this()), &AdvertiseCell::advertiseTap);
    addGestureRecognizer(tap);

    auto picture = UIImageView::create();
    contentView()->addSubview(picture);
    leftImageView_ = picture;
    auto title = UILabel::create();
    title->setFont(textfont::callout());
    contentView()->addSubview(title);
    titleLabel_ = title;
    auto detail = UILabel::create();
    detail->setFont(textfont::body());
    contentView()->addSubview(detail);
    detailLabel_ = detail;
    // Running the constraint pass now sets didSetupConstraints_ and places the subviews before any
    // model arrives.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
}

void AdvertiseCell::updateConstraints() {
    // Later passes skip this block, so calling updateConstraints again does not add the
    // constraints twice.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        auto picture = leftImageView_.lock();
        auto title = titleLabel_.lock();
        auto detail = detailLabel_.lock();
        UIView* content = contentView();
        // The content view is inset 10 points from each side and pinned to the top; its height
        // comes from the picture inside it.
        content->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(topAnchor());
            m.leading().equalTo(leadingAnchor()).offset(10);
            m.trailing().equalTo(trailingAnchor()).offset(-10);
        });
        picture->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content->topAnchor()).offset(5);
            m.leading().equalTo(content->leadingAnchor()).offset(5);
            m.width().equalTo(50);
            m.height().equalTo(50);
            // The picture sets the content height: 5 + 50 + 5 = 60 points.
            m.bottom().equalTo(content->bottomAnchor()).offset(-5);
        });
        title->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(picture->topAnchor()).offset(3);
            m.leading().equalTo(picture->trailingAnchor()).offset(5);
            m.trailing().equalTo(content->trailingAnchor()).offset(-5);
            // Title at picture top + 3 and 20 high, then the detail 5 below and 20 high: 48
            // points, which stays inside the 50-point picture.
            m.height().equalTo(20);
        });
        detail->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(5);
            m.leading().equalTo(title->leadingAnchor());
            m.trailing().equalTo(content->trailingAnchor()).offset(-5);
            m.height().equalTo(20);
        });
    }
    UITableViewCell::updateConstraints();
}

void AdvertiseCell::setAdvertiseModel(const std::shared_ptr<AdvertiseModel>& model) {
    advertiseModel_ = model;
    const AdvertiseModel empty;
    // A null model shows empty texts and the placeholder, so a reused row drops the previous
    // advertisement.
    const AdvertiseModel& m = model ? *model : empty;
    if (auto picture = leftImageView_.lock()) {
        const UIImage placeholder =
            PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(50, 50));
        if (m.img.isEmpty()) {
            // Loads for this view are cancelled first, so an earlier image does not land over the
            // placeholder.
            ImageLoader::shared()->cancelLoads(picture.get());
            picture->setImage(placeholder);
        } else {
            ImageLoader::shared()->load(picture, m.img, placeholder);
        }
    }
    if (auto title = titleLabel_.lock()) title->setText(m.title);
    if (auto detail = detailLabel_.lock()) detail->setText(m.desc);
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
}

CGFloat AdvertiseCell::fittingHeightAtWidth(CGFloat width) {
    updateConstraintsIfNeeded();
    // Width minus the two 10-point insets, clamped at 0; at width 375 the content is fitted at
    // 355, and a 60-point fit returns 61.
    return contentView()->fittingSizeAtWidth(std::max<CGFloat>(0, width - 20)).height + 1;
}

void AdvertiseCell::advertiseTap() {
    // With no block set, the tap is ignored.
    if (!advertiseTapBlock) return;
    // The block runs on a shared reference, so the cell stays alive even if the block reloads the
    // table.
    auto self = std::static_pointer_cast<AdvertiseCell>(shared_from_this());
    advertiseTapBlock(*self);
}

/*
 * Lays out a headline row by hand from a record. setTopModel sets frames in a fixed order: the
 * text first, then the strip under it at a provisional width, then the icon and count aligned to
 * the strip's foot, and finally the strip narrowed to end before the icon. Each step reads frames
 * set by the one before. The finished height is written into the cell and into the record.
 */
#include "feed/earlier/cells/TopLineCell.h"

#include "feed/earlier/TopLineModel.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<TopLineCell> TopLineCell::create(UITableViewCellStyle style, const QString& reuseIdentifier) {
    auto cell = std::shared_ptr<TopLineCell>(new TopLineCell(style, reuseIdentifier));
    // The protected constructor leaves the row empty; build adds its four views.
    cell->build();
    return cell;
}

std::shared_ptr<TopLineCell> TopLineCell::CellWithTableView(UITableView& table) {
    // Rows are reused only under identifier(); otherwise a new default-style row is made.
    if (auto cell = table.dequeueReusableCellAs<TopLineCell>(identifier())) return cell;
    return create(UITableViewCellStyle::defaultStyle, identifier());
}

TopLineCell::TopLineCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}
TopLineCell::~TopLineCell() = default;

void TopLineCell::build() {
    UIView* content = contentView();
    questionLabel_ = UILabel::create();
    questionLabel_->setFont(textfont::callout());
    // Zero lines lets the question wrap as far as it needs; setTopModel sizes the label to fit.
    questionLabel_->setNumberOfLines(0);
    content->addSubview(questionLabel_);
    imageContainerView_ = UIScrollView::create();
    imageContainerView_->setShowsHorizontalScrollIndicator(false);
    imageContainerView_->layer()->setBorderWidth(1);
    imageContainerView_->layer()->setBorderColor(palette::warning());
    content->addSubview(imageContainerView_);
    iconImageView_ = UIImageView::create();
    iconImageView_->layer()->setMasksToBounds(true);
    // No picture is loaded into it: a light disc keeps the round slot visible.
    iconImageView_->setBackgroundColor(palette::pictureGround());
    content->addSubview(iconImageView_);
    countLabel_ = UILabel::create();
    countLabel_->setFont(textfont::caption());
    content->addSubview(countLabel_);
}

// Green slots, 80 square and 5 apart; no picture is loaded into them.
void TopLineCell::fillSlots(qint64 count) {
    // Clears the old slots first, so the count below is the whole strip. Slot k starts at x = 85k:
    // with 3 slots they start at 0, 85 and 170, and the content width is 80·3 + 5·2 = 250. A count
    // of 0 gives a zero content size.
    UIViewExtension::removeAllSubviews(*imageContainerView_);
    for (qint64 k = 0; k < count; ++k) {
        auto slot = UIImageView::create(CGRect((kSlotSide + kSlotGap) * k, 0, kSlotSide, kSlotSide));
        slot->setBackgroundColor(palette::success());
        imageContainerView_->addSubview(slot);
    }
    const CGFloat width = count > 0 ? kSlotSide * count + kSlotGap * (count - 1) : 0;
    imageContainerView_->setContentSize(CGSize(width, count > 0 ? kSlotSide : 0));
}

void TopLineCell::setTopModel(const std::shared_ptr<TopLineModel>& model) {
    topModel_ = model;
    if (!model) return;
    const CGFloat W = UIScreen::mainScreen().bounds().size.width;

    // Wraps at the screen width minus 10, leaving 5 on each side of the label placed at x 5.
    questionLabel_->setPreferredMaxLayoutWidth(W - 10);
    questionLabel_->setText(model->question);
    const CGSize textSize = questionLabel_->intrinsicContentSize();
    questionLabel_->setFrame(CGRect(5, 5, textSize.width, textSize.height));

    // Placed 5 under the text and 80 high; it keeps its old width until the icon's place is known.
    CGRect strip(10, questionLabel_->frame().maxY() + 5, imageContainerView_->frame().size.width, kSlotSide);
    imageContainerView_->setFrame(strip);
    // A record without entries empties the strip too, so a reused row never
    // keeps the slots of the one it showed before.
    fillSlots(model->imageUrls.size());

    countLabel_->setText(QString::number(model->count));
    const CGSize countSize = countLabel_->intrinsicContentSize();
    // The icon ends 10 plus the count's width before the screen edge, with its bottom level with
    // the strip's. For a width of 375 and a count 20 wide, it sits at x 315.
    const CGRect icon(W - kIconSide - countSize.width - 10, strip.maxY() - kIconSide, kIconSide, kIconSide);
    iconImageView_->setFrame(icon);
    iconImageView_->layer()->setCornerRadius(kIconSide / 2);
    CGRect count(icon.maxX() + 5, 0, countSize.width, countSize.height);
    // The count starts 5 right of the icon and is centred on it; in the example it spans 350 to
    // 370.
    count.origin.y = icon.midY() - countSize.height / 2;
    countLabel_->setFrame(count);

    // The strip, which starts at x 10, now stops 5 short of the icon. In the example it is 305
    // wide and ends at 315.
    strip.size.width = icon.minX() - 15;
    imageContainerView_->setFrame(strip);

    // 5 below the strip; the record keeps it, so the table can read the height without the row.
    cellHeight_ = strip.maxY() + 5;
    model->cellHeight = cellHeight_;
}

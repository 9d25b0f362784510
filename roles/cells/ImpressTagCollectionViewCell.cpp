/*
 * Shows one impression as a two-part chip. Its labels are made in create and held only through
 * weak pointers, so each use locks them and skips a label that is gone. setImpressionModel stores
 * the record, colours the chip through initAttrbute, fills the text, measures the name and then
 * forces a layout. layoutSubviews splits the width between the name and the count from that
 * measure.
 */
#include "roles/cells/ImpressTagCollectionViewCell.h"

#include "api/records/ImpressionModel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "roles/ImpressionColors.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<ImpressTagCollectionViewCell> ImpressTagCollectionViewCell::create() {
    auto cell = std::shared_ptr<ImpressTagCollectionViewCell>(new ImpressTagCollectionViewCell());
    auto name = UILabel::create();
    name->setTextAlignment(NSTextAlignment::center);
    auto number = UILabel::create();
    number->setTextAlignment(NSTextAlignment::center);
    cell->contentView()->addSubview(name);
    cell->contentView()->addSubview(number);
    cell->tagNameLabel_ = name;
    cell->numberLabel_ = number;
    return cell;
}

ImpressTagCollectionViewCell::ImpressTagCollectionViewCell()
    : UICollectionViewCell(CGRect(0, 0, 60, kHeight)) {}
ImpressTagCollectionViewCell::~ImpressTagCollectionViewCell() = default;

QString ImpressTagCollectionViewCell::nibName() {
    return QStringLiteral("ImpressTagCollectionViewCell");
}

void ImpressTagCollectionViewCell::registerNib() {
    nib_row::registerCreated<ImpressTagCollectionViewCell>(nibName());
}

void ImpressTagCollectionViewCell::awakeFromNib() {
    UICollectionViewCell::awakeFromNib();
    if (auto name = tagNameLabel_.lock()) name->setFont(textfont::body());
    if (auto number = numberLabel_.lock()) number->setFont(textfont::caption());
}

void ImpressTagCollectionViewCell::initAttrbute() {
    auto model = impressionModel_;
    if (!model) return;
    // The scan only ever sets supported, never clears it, and it writes to the shared record
    // itself, so every other holder of that record sees the change.
    for (const QString& id : HomeCacheTool::supportedImpresses())
        if (id == model->id) model->supported = true;
    auto name = tagNameLabel_.lock();
    auto number = numberLabel_.lock();
    if (!name || !number) return;
    name->setTextColor(palette::background());
    number->setTextColor(palette::background());
    // Both parts' backgrounds come from the support count and the supported mark, while the text
    // on both parts stays the background colour.
    const auto colours = impression_colors::forImpression(model->supportCount, model->supported);
    name->setBackgroundColor(colours.text);
    number->setBackgroundColor(colours.number);
}

void ImpressTagCollectionViewCell::setImpressionModel(const std::shared_ptr<ImpressionModel>& model) {
    impressionModel_ = model;
    initAttrbute();
    const QString text = model ? model->name : QString();
    if (auto name = tagNameLabel_.lock()) {
        name->setText(text);
        // Ten points of padding go on top of the measured text width, and this width later fixes
        // where the count part starts.
        nameWidth_ = TextMeasure::sizeWithFont(text, textfont::body()).width + 10;
    }
    if (auto number = numberLabel_.lock())
        number->setText(model && model->supportCount != 0 ? QString::number(model->supportCount) : QString());
    setNeedsLayout();
    // Layout runs at once so that the split uses the new name width.
    layoutIfNeeded();
}

void ImpressTagCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // For example, a 60-point chip with a 42-point name gives the count 18 points, while a name
    // measured at 80 is cut to 60 and the count gets no width.
    const CGFloat nameWidth = std::min(nameWidth_, b.width());
    if (auto name = tagNameLabel_.lock()) name->setFrame(CGRect(0, 0, nameWidth, b.height()));
    if (auto number = numberLabel_.lock())
        number->setFrame(CGRect(nameWidth, 0, b.width() - nameWidth, b.height()));
}

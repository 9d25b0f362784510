/*
 * Builds and fills the question row of the recommended feed, and holds the static rules that sort
 * feed items by their activeType. create constructs the cell and then runs layoutUI, so every
 * subview exists before setRecommentQuestionModel writes the picture, texts and colours into it.
 * The picture at the right pins the content view's bottom, and the three labels stack to its left,
 * with the state line ending at the picture's bottom edge. stateText is static, so any caller
 * holding an item can build the same state line.
 */
#include "feed/cells/RecommentQuestionCell.h"

#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<RecommentQuestionCell> RecommentQuestionCell::create(UITableViewCellStyle style,
                                                                     const QString& reuseIdentifier) {
    // The constructor is protected, so std::make_shared cannot reach it; the cell is built with
    // new here, wrapped at once, and only then laid out.
    auto cell = std::shared_ptr<RecommentQuestionCell>(new RecommentQuestionCell(style, reuseIdentifier));
    cell->layoutUI();
    return cell;
}

RecommentQuestionCell::RecommentQuestionCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}
RecommentQuestionCell::~RecommentQuestionCell() = default;

QString RecommentQuestionCell::className() {
    return QStringLiteral("RecommentQuestionCell");
}

bool RecommentQuestionCell::isQuestionItem(const RecommentQuestionModel& item) {
    return item.activeType == 1 || item.activeType == 2;
}

bool RecommentQuestionCell::isAnswerItem(const RecommentQuestionModel& item) {
    return item.activeType >= 3 && item.activeType <= 6;
}

QString RecommentQuestionCell::stateText(const RecommentQuestionModel& item) {
    const RecommentAnswerModel* answer = item.answerObj.get();
    // Kinds 2 and 4, and any unlisted value, give an empty line. Kinds 3, 5 and 6 read the answer
    // record and give an empty line without one. Kind 1 takes the name from the item itself, kind
    // 3 from the answer's user_name, kind 5 from xiliUserName, and kind 6 shows the xili_num
    // count.
    switch (item.activeType) {
        case 1:
            return QStringLiteral("%1の脑洞").arg(item.userName);
        case 3:
            return answer ? QStringLiteral("%1の脑洞").arg(answer->user_name) : QString();
        case 5:
            return answer ? QStringLiteral("%1给了一个赞").arg(answer->xiliUserName) : QString();
        case 6:
            return answer ? QStringLiteral("%1个赞达成!").arg(answer->xili_num) : QString();
        default:
            return QString();
    }
}

void RecommentQuestionCell::layoutUI() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    UIView* content = contentView();
    figureImageView_ = UIImageView::create();
    figureImageView_->setClipsToBounds(true);
    figureImageView_->setContentMode(UIViewContentMode::scaleAspectFill);
    // The frame below sets the picture's size, never the image's own: a large
    // cached picture would otherwise outweigh the height and stretch the row.
    figureImageView_->setContentCompressionResistancePriority(UILayoutPriorityDefaultLow,
                                                              UILayoutConstraintAxis::vertical);
    figureImageView_->layer()->setBorderWidth(0.5);
    figureImageView_->layer()->setBorderColor(palette::pictureBorder());
    content->addSubview(figureImageView_);
    titleLabel_ = UILabel::create();
    titleLabel_->setFont(textfont::rowTitle());
    content->addSubview(titleLabel_);
    contentLabel_ = UILabel::create();
    contentLabel_->setFont(textfont::subhead());
    content->addSubview(contentLabel_);
    stateLabel_ = UILabel::create();
    textstyle::accentBadge().apply(*stateLabel_);
    content->addSubview(stateLabel_);

    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    figureImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(11);
        m.trailing().equalTo(content).offset(-13);
        m.width().equalTo(124);
        // High rather than required, so when the title and question need more than 85 pt the
        // picture gives way and the row grows; otherwise 11 + 85 + 11 gives the 107 pt row.
        m.height().equalTo(85).priorityHigh();
    });
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->topAnchor());
        m.leading().equalTo(content).offset(13);
        m.trailing().equalTo(figureImageView_->leadingAnchor()).offset(-13);
    });
    contentLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(titleLabel_->bottomAnchor()).offset(7);
        m.leading().equalTo(content).offset(13);
        m.trailing().equalTo(figureImageView_->leadingAnchor()).offset(-13);
        // Less-or-equal keeps the question at least 5 pt above the state line without pulling it
        // down, so short texts leave a gap instead of stretching.
        m.bottom().lessOrEqual(stateLabel_->topAnchor()).offset(-5);
    });
    stateLabel_->makeConstraints([&](ConstraintMaker& m) {
        // With the bottom tied to the picture's bottom, this cap keeps the state line inside the
        // last 10 pt of the picture's height.
        m.height().lessOrEqual(10);
        m.leading().equalTo(content).offset(13);
        m.trailing().equalTo(figureImageView_->leadingAnchor()).offset(-13);
        m.bottom().equalTo(figureImageView_->bottomAnchor());
    });
    // Added after the picture's constraints because it refers to figureImageView_'s anchor; the
    // content view ends 11 pt under the picture.
    content->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(figureImageView_->bottomAnchor()).offset(11); });
}

void RecommentQuestionCell::setRecommentQuestionModel(const std::shared_ptr<RecommentQuestionModel>& item) {
    item_ = item;
    // A null item only clears item_; the labels and the picture keep what the previous item put
    // there.
    if (!item) return;
    ImageLoader::shared()->load(
        figureImageView_, item->photo_url,
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(124, 85)));
    titleLabel_->setText(QStringLiteral("Hi，%1，").arg(item->title));
    // Kind 1 rows give the question two lines; every other kind gets one.
    contentLabel_->setNumberOfLines(item->activeType == 1 ? 2 : 1);
    contentLabel_->setText(item->question);
    stateLabel_->setText(stateText(*item));
    // Items marked read through HomeCacheTool dim both the title and the question; the state line
    // keeps its badge style.
    const UIColor colour =
        HomeCacheTool::isReadWithId(item->id) ? palette::paleText() : palette::unreadTitle();
    titleLabel_->setTextColor(colour);
    contentLabel_->setTextColor(colour);
    setNeedsLayout();
}

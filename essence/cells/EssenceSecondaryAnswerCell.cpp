/*
 * Lays out a reply row by hand. build() makes the panel and its subviews once.
 * setSecondaryAnswer() then sets the texts and places the frames from top to bottom, measuring
 * each text with StringExtension::ContentSize. The row's height is the bottom of the strip or of
 * the hairline. That height sizes the panel and the content view and is written back to the
 * reply's viewHeight. Taps on the check box and the strip reach checkBlock and loadMoreBlock
 * through runBlock, which passes them the cell.
 */
#include "essence/cells/EssenceSecondaryAnswerCell.h"

#include "api/records/SecondaryAnswerModel.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/LoadMoreView.h"
#include "widgets/MentionRendering.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/helpers/StringExtension.h"

#include <limits>

namespace {

// Used as the height limit in every measure, so text is bounded by width alone.
constexpr CGFloat kReplyUnbounded = std::numeric_limits<double>::max();
constexpr qint64 kReplyWordWrap = 0;
// The width kept free beside the reply text for the check box, and the box's own side, in option
// type 1.
constexpr CGFloat kReplyCheckBoxSide = 40;
constexpr CGFloat kReplyStripHeight = 30;

}  // namespace

const QString EssenceSecondaryAnswerCell::cellIdentifier = QStringLiteral("SecondaryAnswerCellID");

std::shared_ptr<EssenceSecondaryAnswerCell> EssenceSecondaryAnswerCell::create(
    UITableViewCellStyle style, const QString& reuseIdentifier) {
    auto cell =
        std::shared_ptr<EssenceSecondaryAnswerCell>(new EssenceSecondaryAnswerCell(style, reuseIdentifier));
    cell->build();
    return cell;
}

EssenceSecondaryAnswerCell::EssenceSecondaryAnswerCell(UITableViewCellStyle style,
                                                       const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

EssenceSecondaryAnswerCell::~EssenceSecondaryAnswerCell() = default;

std::shared_ptr<EssenceSecondaryAnswerCell> EssenceSecondaryAnswerCell::cellWithTableView(
    UITableView& tableView, quint64 optionType) {
    // Selection style, interaction and option type are set only on a new cell; a reused one keeps
    // what it had.
    if (auto cell = tableView.dequeueReusableCellAs<EssenceSecondaryAnswerCell>(cellIdentifier)) return cell;
    auto cell = create(UITableViewCellStyle::defaultStyle, cellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setUserInteractionEnabled(true);
    cell->setOptionType(optionType);
    return cell;
}

void EssenceSecondaryAnswerCell::build() {
    // The content view follows the row's width at once, so a row given a new
    // width measures against it before its next layout pass.
    contentView()->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);

    rigthContentView_ = UIView::create();
    rigthContentView_->setBackgroundColor(palette::replyCard());
    contentView()->addSubview(rigthContentView_);

    nameLabel_ = UILabel::create();
    nameLabel_->setTextAlignment(NSTextAlignment::left);
    nameLabel_->setTextColor(palette::secondaryText());
    rigthContentView_->addSubview(nameLabel_);

    hfNameLabel_ = UILabel::create();
    hfNameLabel_->setTextAlignment(NSTextAlignment::left);
    rigthContentView_->addSubview(hfNameLabel_);

    answerLabel_ = UILabel::create();
    answerLabel_->setTextColor(palette::secondaryText());
    rigthContentView_->addSubview(answerLabel_);

    checkButton_ = EssenceMainAnswerHeaderView::makeCheckButton();
    // The handler reads checkBlock when the tap happens, so a block assigned after build() is
    // still the one that runs.
    checkButton_->addTarget(
        sharedView(), [this](UIControl&) { runBlock(checkBlock); },
        UIControlEvents(UIControlEvent::touchUpInside));
    rigthContentView_->addSubview(checkButton_);

    loadMoreView_ = LoadMoreView::create();
    loadMoreView_->tipLabel()->setBackgroundColor(palette::loadMoreGround());
    loadMoreView_->tipLabel()->setTextColor(palette::accent());
    loadMoreView_->tipLabel()->setText(QStringLiteral("加载更多"));
    loadMoreView_->addTarget(
        sharedView(), [this](UIControl&) { runBlock(loadMoreBlock); },
        UIControlEvents(UIControlEvent::touchUpInside));
    rigthContentView_->addSubview(loadMoreView_);

    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::cardBorder());
    rigthContentView_->addSubview(bottomLineView_);
}

void EssenceSecondaryAnswerCell::runBlock(const Block& block) {
    if (!block) return;
    // Holding a shared owner keeps the cell alive while the block runs, even if the block drops
    // every other reference to it.
    auto self = std::static_pointer_cast<EssenceSecondaryAnswerCell>(sharedView());
    const Block copy = block;  // the block may replace itself
    copy(*self);
}

void EssenceSecondaryAnswerCell::setSecondaryAnswer(
    const std::shared_ptr<SecondaryAnswerModel>& secondaryAnswer) {
    secondaryAnswer_ = secondaryAnswer;
    // With no reply, a default record is laid out instead, and no viewHeight is written.
    const SecondaryAnswerModel empty;
    const SecondaryAnswerModel& s = secondaryAnswer_ ? *secondaryAnswer_ : empty;

    const bool read = HomeCacheTool::isReadWithId(s.secondaryId);
    nameLabel_->setTextColor(palette::mention());
    nameLabel_->setFont(textfont::headline());
    // The same colour goes into the mention rendering, so the text around the mentions matches the
    // label's colour.
    const UIColor answerColour = read ? palette::paleText() : palette::text();
    answerLabel_->setTextColor(answerColour);
    answerLabel_->setNumberOfLines(0);
    answerLabel_->setFont(textfont::callout());

    nameLabel_->setText(s.secondaryUserName);
    hfNameLabel_->setText(QStringLiteral("@") + s.secondaryHfUserName);
    // Mentions read "@name" here as on the question page.
    const NSAttributedString answerText =
        MentionRendering::convertAttributedStringWithString(s.secondaryAnswer, answerColour);
    answerLabel_->setAttributedText(answerText);
    loadMoreView_->tipLabel()->setText(s.showLoadMoreText);
    checkButton_->setSelected(s.checked);

    // Example: a content width of 375 puts the panel at x 58 with width 375 - 63 = 312.
    const CGFloat c = contentView()->bounds().size.width;
    rigthContentView_->setFrame(CGRect(58, 0, c - 12 - 46 - 5, 0));
    const CGFloat r = rigthContentView_->frame().size.width;

    // Each name is measured within 200 points of width, and the "@" name is placed 5 points right
    // of the first name, sharing its top.
    const CGSize name = StringExtension::ContentSize(nameLabel_->text(), CGSize(200, kReplyUnbounded),
                                                     nameLabel_->font(), kReplyWordWrap);
    nameLabel_->setFrame(CGRect(8, 8, name.width, name.height));
    const CGSize hf = StringExtension::ContentSize(hfNameLabel_->text(), CGSize(200, kReplyUnbounded),
                                                   hfNameLabel_->font(), kReplyWordWrap);
    hfNameLabel_->setFrame(
        CGRect(nameLabel_->frame().maxX() + 5, nameLabel_->frame().minY(), hf.width, hf.height));

    // With option type 1 and r = 312, the text may be up to 264 wide and the 40-point box sits at
    // x 272. With any other type, t is 0, so the box has no size and the text may be up to 304
    // wide.
    const CGFloat t = optionType_ == 1 ? kReplyCheckBoxSide : 0;
    const CGFloat nameBottom = nameLabel_->frame().maxY();
    const CGSize answer = StringExtension::ContentSize(
        answerText.string(), CGSize(r - 8 - t, kReplyUnbounded), answerLabel_->font(), kReplyWordWrap);
    answerLabel_->setFrame(CGRect(8, nameBottom + 10, answer.width, answer.height));
    checkButton_->setFrame(CGRect(r - t, nameBottom - 5, t, t));

    const CGFloat below = answerLabel_->frame().maxY() + 5;
    // Example: answer bottom 100 gives below 105. With the strip, the height is 135 and the
    // hairline is hidden at the strip's foot; without it, the height is 105.5.
    if (s.showLoadMore) {
        loadMoreView_->setFrame(CGRect(0, below, r, kReplyStripHeight));
        loadMoreView_->setHidden(false);
        bottomLineView_->setFrame(CGRect(0, loadMoreView_->frame().maxY(), r, 0));
        bottomLineView_->setHidden(true);
    } else {
        loadMoreView_->setFrame(CGRect(0, below, r, 0));
        loadMoreView_->setHidden(true);
        bottomLineView_->setFrame(CGRect(0, below, r, 0.5));
        bottomLineView_->setHidden(false);
    }

    // In both branches the hairline's bottom marks the row's end.
    const CGFloat height = bottomLineView_->frame().maxY();
    CGRect panel = rigthContentView_->frame();
    panel.size.height = height;
    rigthContentView_->setFrame(panel);
    CGRect content = contentView()->frame();
    content.size.height = height;
    contentView()->setFrame(content);
    // Written on every call, reused cell or not, so the reply always holds the height of its
    // latest layout.
    if (secondaryAnswer_) secondaryAnswer_->viewHeight = height;
}

void EssenceSecondaryAnswerCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The label wraps at the width it was measured with in setSecondaryAnswer.
    answerLabel_->setPreferredMaxLayoutWidth(answerLabel_->frame().size.width);
}

/*
 * Builds a chat-bubble row for one FeedbackModel. build makes a name label and a multi-line button
 * that holds the text as its title. setFeedback decides whether the feedback came from this
 * device, applies the matching colours and bubble image through updateAttrbute, and sets the
 * texts. It then forces updateConstraints, which measures the text and rebuilds every constraint
 * for the chosen side.
 */
#include "space/cells/FeedbackTableViewCell.h"

#include "api/records/FeedbackModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/persistence/DeviceIdentifier.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/StringExtension.h"

namespace {
// The same size sets the button's title font and the font the text is measured with in
// updateConstraints, so the bubble fits its text.
constexpr CGFloat kFeedbackBubbleFont = 13;
constexpr CGFloat kFeedbackBubbleEdge = 10;
constexpr CGFloat kFeedbackNameNear = 15;
}  // namespace

std::shared_ptr<FeedbackTableViewCell> FeedbackTableViewCell::create(const QString& identifier) {
    auto cell = std::shared_ptr<FeedbackTableViewCell>(new FeedbackTableViewCell(identifier));
    // Subviews are made only in build, which is called here after construction.
    cell->build();
    return cell;
}

FeedbackTableViewCell::FeedbackTableViewCell(const QString& identifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, identifier) {}
FeedbackTableViewCell::~FeedbackTableViewCell() = default;

QString FeedbackTableViewCell::mineIdentifier() {
    return QStringLiteral("MineCellID");
}
QString FeedbackTableViewCell::otherIdentifier() {
    return QStringLiteral("OtherCellID");
}

QString FeedbackTableViewCell::IdentifierWithfeedback(const FeedbackModel& feedback) {
    // Feedback whose onlykey equals this device's identifier counts as mine. The two identifiers
    // keep my rows and other people's rows in separate reuse pools.
    return feedback.onlykey == DeviceIdentifier::value() ? mineIdentifier() : otherIdentifier();
}

std::shared_ptr<FeedbackTableViewCell> FeedbackTableViewCell::cellWithTableView(UITableView& table,
                                                                                const QString& identifier) {
    auto cell = table.dequeueReusableCellAs<FeedbackTableViewCell>(identifier);
    if (!cell) cell = create(identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void FeedbackTableViewCell::build() {
    // With interaction off, the whole row, bubble button included, takes no touches.
    setUserInteractionEnabled(false);
    nameLabel_ = UILabel::create();
    textstyle::blackCallout().apply(*nameLabel_);
    contentView()->addSubview(nameLabel_);

    chatTextButton_ = UIButton::create();
    chatTextButton_->titleLabel()->setFont(UIFont::systemFontOfSize(kFeedbackBubbleFont));
    chatTextButton_->titleLabel()->setNumberOfLines(0);
    chatTextButton_->setContentEdgeInsets(
        UIEdgeInsets(kBubbleInset, kBubbleInset, kBubbleInset, kBubbleInset));
    contentView()->addSubview(chatTextButton_);
}

void FeedbackTableViewCell::setFeedback(const std::shared_ptr<FeedbackModel>& feedback) {
    feedback_ = feedback;
    // A null feedback counts as not mine and gets an empty name and text.
    mine_ = feedback && IdentifierWithfeedback(*feedback) == mineIdentifier();
    updateAttrbute();
    nameLabel_->setText(feedback ? feedback->username : QString());
    chatTextButton_->setTitle(feedback ? feedback->content : QString(), UIControlState::normal);
    // Marking the constraints and then updating them at once rebuilds them for the new text now,
    // rather than at the next layout pass.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
}

void FeedbackTableViewCell::updateAttrbute() {
    nameLabel_->setTextAlignment(mine_ ? NSTextAlignment::right : NSTextAlignment::left);
    nameLabel_->setTextColor(mine_ ? palette::faint() : palette::darkInk());
    chatTextButton_->setTitleColor(mine_ ? palette::background() : palette::faint(), UIControlState::normal);
    chatTextButton_->setBackgroundImage(
        UIImageExtension::resizedImage(mine_ ? QStringLiteral("chat_send_nor_pic")
                                             : QStringLiteral("chat_recive_press_pic")),
        UIControlState::normal);
}

void FeedbackTableViewCell::updateConstraints() {
    const QString text = feedback_ ? feedback_->content : QString();
    const CGFloat maxWidth = UIScreen::mainScreen().bounds().width() - kTextMargin;
    // The wrap width is the screen width less kTextMargin, and the height is practically
    // unbounded. A text measuring 200 by 32 gives a bubble 200 + 2·kBubbleInset wide and 32 +
    // 2·kBubbleInset high; that inset is also the button's content edge inset.
    const CGSize textSize = StringExtension::ContentSize(text, CGSize(maxWidth, 1e6),
                                                         UIFont::systemFontOfSize(kFeedbackBubbleFont), 0);
    const UIView* content = contentView();
    const UIView* name = nameLabel_.get();
    const bool mine = mine_;
    // remakeConstraints drops the old set, so a reused row that switches sides keeps no left or
    // right pin from before.
    nameLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content);
        m.height().equalTo(kNameHeight);
        // Mine: the name sits 15 pt from the right edge and kTextMargin from the left; other
        // people's names are mirrored.
        m.left().equalTo(content).offset(mine ? kTextMargin : kFeedbackNameNear);
        m.right().equalTo(content).offset(-(mine ? kFeedbackNameNear : kTextMargin));
    });
    chatTextButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(name->bottomAnchor());
        m.width().equalTo(textSize.width + 2 * kBubbleInset);
        m.height().equalTo(textSize.height + 2 * kBubbleInset);
        if (mine)
            m.right().equalTo(content).offset(-kFeedbackBubbleEdge);
        else
            m.left().equalTo(content).offset(kFeedbackBubbleEdge);
        // Gives way while a row of another height is being measured.
        m.bottom().equalTo(content).priority(999);
    });
    UITableViewCell::updateConstraints();
}

void FeedbackTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Lays out the content view in the same pass, so the bubble's frame follows the new
    // constraints.
    contentView()->layoutIfNeeded();
}

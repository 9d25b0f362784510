/*
 * Shows one main answer as a table section header, with a round avatar, a name, the answer text, a
 * bottom hairline and an optional check box. Each factory constructs the view and calls build once
 * to create the subviews, and headerWithTableView first tries the table's reuse queue.
 * setMainAnswer fills the subviews from the model and measures them, then sets the header's own
 * height to what the answer needs; layoutSubviews later hands the answer label its width for
 * wrapping. Taps on the check box, or in option type 1 anywhere else on the content, all go
 * through checkTapped to checkBlock.
 */
#include "essence/views/EssenceMainAnswerHeaderView.h"

#include "api/records/MainAnswerModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/MentionRendering.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/StringExtension.h"

#include <limits>

namespace {

// The corner radius is half this side, so the avatar is drawn as a circle.
constexpr CGFloat kEssenceAvatarSide = 46;
// The avatar starts at x 10 and is 46 wide, so it ends exactly where the content view begins.
constexpr CGFloat kEssenceContentLeft = 56;
// This is the height bound for text measurement, so measured heights are never capped.
constexpr CGFloat kEssenceUnbounded = std::numeric_limits<double>::max();
constexpr qint64 kEssenceWordWrap = 0;

}  // namespace

// The same identifier is used to register the class, to dequeue, and as the reuse identifier of
// headers built by headerWithTableView.
const QString EssenceMainAnswerHeaderView::headerIdentifier = QStringLiteral("MainAnswerID");

// The 320 x 28 frame is only a starting size; setMainAnswer replaces the height and keeps the
// width.
std::shared_ptr<EssenceMainAnswerHeaderView> EssenceMainAnswerHeaderView::create(
    const QString& reuseIdentifier) {
    auto header = std::shared_ptr<EssenceMainAnswerHeaderView>(
        new EssenceMainAnswerHeaderView(reuseIdentifier, CGRect(0, 0, 320, 28)));
    header->contentView()->setBackgroundColor(palette::background());
    header->build();
    return header;
}

// Unlike create, this sets no content background colour.
std::shared_ptr<EssenceMainAnswerHeaderView> EssenceMainAnswerHeaderView::createPlain(const CGRect& frame) {
    auto header =
        std::shared_ptr<EssenceMainAnswerHeaderView>(new EssenceMainAnswerHeaderView(QString(), frame));
    header->build();
    return header;
}

EssenceMainAnswerHeaderView::EssenceMainAnswerHeaderView(const QString& reuseIdentifier, const CGRect& frame)
    : UITableViewHeaderFooterView(reuseIdentifier) {
    setFrame(frame);
}

EssenceMainAnswerHeaderView::~EssenceMainAnswerHeaderView() = default;

// A first dequeue can come back empty, so the class is registered and the dequeue is tried once
// more. If that also fails, the header is built directly. Only these newly made headers get
// setOptionType; the early return leaves a reused one's type as it was.
std::shared_ptr<EssenceMainAnswerHeaderView> EssenceMainAnswerHeaderView::headerWithTableView(
    UITableView& tableView, quint64 optionType) {
    if (auto header = std::dynamic_pointer_cast<EssenceMainAnswerHeaderView>(
            tableView.dequeueReusableHeaderFooterView(headerIdentifier)))
        return header;
    tableView.registerHeaderFooterClass<EssenceMainAnswerHeaderView>(headerIdentifier);
    auto header = std::dynamic_pointer_cast<EssenceMainAnswerHeaderView>(
        tableView.dequeueReusableHeaderFooterView(headerIdentifier));
    if (!header) header = create(headerIdentifier);
    header->setOptionType(optionType);
    return header;
}

std::shared_ptr<UIButton> EssenceMainAnswerHeaderView::makeCheckButton() {
    auto button = UIButton::create();
    button->setAdjustsImageWhenHighlighted(false);
    // Both box images are scaled by 0.5; the selected state shows the checked picture, so
    // setSelected alone switches them.
    button->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("edit_checkobx_unchecked"), 0.5f),
                     UIControlState::normal);
    button->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("edit_checkobx_checked"), 0.5f),
                     UIControlState::selected);
    return button;
}

// Every subview must exist before setMainAnswer or layoutSubviews runs, because both dereference
// them without checks.
void EssenceMainAnswerHeaderView::build() {
    UIView* content = contentView();

    leftHeaderView_ = UIImageView::create();
    leftHeaderView_->layer()->setCornerRadius(kEssenceAvatarSide / 2);
    leftHeaderView_->setClipsToBounds(true);
    leftHeaderView_->setContentMode(UIViewContentMode::scaleToFill);
    content->addSubview(leftHeaderView_);

    rigthContentView_ = UIView::create();
    // In selection mode the whole answer is the check box's: a tap on its
    // name or text ticks it as a tap on the box does (the box answers its own).
    auto areaTap = UITapGestureRecognizer::create();
    // The view is passed as a weak target, and the lambda reads optionType_ at tap time, so a
    // later setOptionType changes the behaviour without rebuilding.
    areaTap->addTarget(std::weak_ptr<const void>(sharedView()), [this](UIGestureRecognizer& tap) {
        if (optionType_ != 1 || !checkButton_) return;
        // Without this check, a tap on the box would fire checkTapped twice: once from the
        // button's touchUpInside and once from this recognizer.
        if (checkButton_->bounds().contains(tap.locationInView(checkButton_.get()))) return;
        checkTapped();
    });
    rigthContentView_->addGestureRecognizer(areaTap);
    content->addSubview(rigthContentView_);

    nameLabel_ = UILabel::create();
    nameLabel_->setTextColor(palette::secondaryText());
    nameLabel_->setTextAlignment(NSTextAlignment::left);
    rigthContentView_->addSubview(nameLabel_);

    checkButton_ = makeCheckButton();
    checkButton_->addTarget(std::static_pointer_cast<EssenceMainAnswerHeaderView>(sharedView()),
                            &EssenceMainAnswerHeaderView::checkTapped,
                            UIControlEvents(UIControlEvent::touchUpInside));
    rigthContentView_->addSubview(checkButton_);

    answerLabel_ = UILabel::create();
    answerLabel_->setTextColor(palette::secondaryText());
    rigthContentView_->addSubview(answerLabel_);

    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::rowDivider());
    rigthContentView_->addSubview(bottomLineView_);
}

void EssenceMainAnswerHeaderView::checkTapped() {
    if (!checkBlock) return;
    // This strong reference keeps the view alive for the whole block call, even if the block drops
    // the table's last reference to the header.
    auto self = std::static_pointer_cast<EssenceMainAnswerHeaderView>(sharedView());
    const Block block = checkBlock;  // the block may replace itself
    block(*self);
}

// A null model falls back to a default-constructed one, so the labels are cleared and the box is
// unchecked instead of keeping a reused header's old content.
void EssenceMainAnswerHeaderView::setMainAnswer(const std::shared_ptr<MainAnswerModel>& mainAnswer) {
    mainAnswer_ = mainAnswer;
    const MainAnswerModel empty;
    const MainAnswerModel& a = mainAnswer_ ? *mainAnswer_ : empty;

    nameLabel_->setFont(textfont::headline());
    answerLabel_->setFont(textfont::callout());
    // Zero lines means the label shows as many lines as the measured frame holds.
    answerLabel_->setNumberOfLines(0);

    // A fresh default avatar at every set, shown until the photo arrives.
    ImageLoader::shared()->load(leftHeaderView_, a.mainPhotoUrl, UserAccountTool::getHeadImage());

    nameLabel_->setText(a.mainUserName);
    // Mentions read "@name" here as on the question page.
    const NSAttributedString answerText = MentionRendering::convertAttributedStringWithString(a.mainAnswer);
    answerLabel_->setAttributedText(answerText);
    checkButton_->setSelected(a.checked);

    // The content width comes from the screen, not from the header. On a 375 pt screen, r is 375 -
    // 56 = 319.
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    leftHeaderView_->setFrame(CGRect(10, 10, kEssenceAvatarSide, kEssenceAvatarSide));
    rigthContentView_->setFrame(CGRect(kEssenceContentLeft, 0, screenWidth - kEssenceContentLeft, 0));
    const CGFloat r = rigthContentView_->frame().size.width;

    // The name is measured in the answer's font at 100 pt: a long name makes
    // the header taller though the label shows one line.
    const CGFloat nameHeight = StringExtension::ContentSize(a.mainUserName, CGSize(100, kEssenceUnbounded),
                                                            answerLabel_->font(), kEssenceWordWrap)
                                   .height;
    nameLabel_->setFrame(CGRect(8, 8, r - 16, nameHeight));
    const CGFloat nameBottom = nameLabel_->frame().maxY();

    // Outside selection mode t is 0, so the box gets a zero-size frame and the answer takes its
    // room. With r = 319, the answer width is 319 - 8 - 40 - 10 = 261 in mode 1, and 301
    // otherwise.
    const CGFloat t = optionType_ == 1 ? checkBoxSide : 0;
    const CGFloat answerWidth = r - 8 - t - 10;
    // The plain string of the rendered mention text is measured, so the height matches what the
    // label actually displays.
    const CGSize answerSize = StringExtension::ContentSize(
        answerText.string(), CGSize(answerWidth, kEssenceUnbounded), answerLabel_->font(), kEssenceWordWrap);
    answerLabel_->setFrame(CGRect(8, nameBottom + 10, answerSize.width, answerSize.height));
    // The box's right edge sits 5 pt inside the content. With r = 319 in mode 1 it is at x 274,
    // starting 5 pt above the name's bottom.
    checkButton_->setFrame(CGRect(r - t - 5, nameBottom - 5, t, t));

    // Worked example: nameHeight 20 gives nameBottom 28 and an answer top of 38. A 60 pt answer
    // then gives a height of 38 + 60 + 5 = 103, which becomes the content view's, the hairline's
    // and the header's own height.
    const CGFloat height = answerLabel_->frame().maxY() + 5;
    CGRect right = rigthContentView_->frame();
    right.size.height = height;
    rigthContentView_->setFrame(right);
    // The hairline's top is 0.5 above the bottom, so it lies inside the content view's last half
    // point.
    bottomLineView_->setFrame(CGRect(0, height - 0.5, r, 0.5));

    // Only the height is replaced, so a table that sizes headers from their frame sees the
    // measured value.
    CGRect own = frame();
    own.size.height = height;
    setFrame(own);
}

void EssenceMainAnswerHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    // This runs after every layout pass, so the label wraps at the width it was measured with in
    // setMainAnswer.
    answerLabel_->setPreferredMaxLayoutWidth(answerLabel_->frame().size.width);
}

/*
 * Provides the common answer row: a right-hand column with the name, honour badge, praise button
 * and count, delete button and multi-line answer text. layOutUI must run after the cell is owned
 * by a shared pointer. The first updateConstraints calls makeFixedConstraints once; later passes
 * only open or close the badge and delete widths. setAnswer fills the views, calls fillAvatar and
 * fillExtras, and forces constraints and layout. layoutSubviews then trims the name to its line.
 * Taps go through call, which keeps the cell alive while a block runs.
 */
#include "question/cells/AnswerBaseCell.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/MentionRendering.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

#include <algorithm>
#include <cmath>

namespace {
// Between the end of the name line and the actions.
constexpr CGFloat kNameActionGap = 5;
}  // namespace

AnswerBaseCell::AnswerBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    // The row never shows a selection highlight.
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setUserInteractionEnabled(true);
}

AnswerBaseCell::~AnswerBaseCell() = default;

void AnswerBaseCell::layOutUI() {
    rigthContentView_ = UIView::create();
    contentView()->addSubview(rigthContentView_);

    nameLabel_ = UILabel::create();
    nameLabel_->setTextAlignment(NSTextAlignment::left);
    rigthContentView_->addSubview(nameLabel_);

    honorIcon_ = UIButton::create();
    rigthContentView_->addSubview(honorIcon_);

    xiliNumButton_ = UIButton::create();
    xiliNumButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("detailed_praise"), CGSize(20, 20)),
                             UIControlState::normal);
    xiliNumButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("detailed_praised"), CGSize(20, 20)),
                             UIControlState::selected);
    // A 20-point image with 10-point insets on each side fills the 40 by 40 button exactly, which
    // gives a larger tap area.
    xiliNumButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    rigthContentView_->addSubview(xiliNumButton_);

    xiliNumLabel_ = UILabel::create();
    textstyle::paleBody().apply(*xiliNumLabel_);
    xiliNumLabel_->setTextAlignment(NSTextAlignment::right);
    rigthContentView_->addSubview(xiliNumLabel_);

    deleteButton_ = UIButton::create();
    deleteButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("btn_delete_answer"), CGSize(20, 20)),
                            UIControlState::normal);
    rigthContentView_->addSubview(deleteButton_);

    answerLabel_ = UILabel::create();
    answerLabel_->setFont(textfont::callout());
    answerLabel_->setNumberOfLines(0);
    rigthContentView_->addSubview(answerLabel_);

    // shared_from_this throws unless the cell is already owned by a shared_ptr, so layOutUI can
    // only run after construction.
    auto self = std::static_pointer_cast<AnswerBaseCell>(shared_from_this());
    xiliNumButton_->addTarget(self, &AnswerBaseCell::xiliNumButtonClick, UIControlEvent::touchUpInside);
    honorIcon_->addTarget(self, &AnswerBaseCell::honorIconClick, UIControlEvent::touchUpInside);
    deleteButton_->addTarget(self, &AnswerBaseCell::deleteButtonClick, UIControlEvent::touchUpInside);
}

void AnswerBaseCell::makeActionConstraints() {
    UIView* column = rigthContentView_.get();
    xiliNumButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column->topAnchor());
        m.trailing().equalTo(column->trailingAnchor());
        m.width().equalTo(40);
        m.height().equalTo(40);
    });
    xiliNumLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(xiliNumButton_->centerYAnchor());
        // The count's trailing edge sits 5 points past the button's leading edge, inside the
        // button's 10-point image inset.
        m.trailing().equalTo(xiliNumButton_->leadingAnchor()).offset(5);
    });
    deleteButton_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(xiliNumLabel_->leadingAnchor());
        m.centerY().equalTo(xiliNumButton_->centerYAnchor());
        m.height().equalTo(20);
        // The width starts at 0 and is kept, so updateConstraints can open it to 20 or close it
        // again.
        deleteWidth_ = m.width().equalTo(0).constraint();
    });
}

void AnswerBaseCell::updateConstraints() {
    if (!didSetupConstraints_) {
        makeFixedConstraints();
        didSetupConstraints_ = true;
    }
    const bool badge = answer_ && answer_->honor_acquire;
    honorIcon_->setHidden(!badge);
    // Applied only when honorWidth_ has been set; the badge takes 25 points when shown and none
    // when hidden.
    if (honorWidth_) honorWidth_->setConstant(badge ? 25 : 0);
    // Only the author deletes: nobody signed in, or an answer without an
    // author, shows no button; administrators get no exception here.
    const bool own = answer_ && AccountContext::current()->isSignedInUser(answer_->userid);
    deleteButton_->setHidden(!own);
    // A hidden delete button collapses to zero width, so the name's line then ends at the count.
    if (deleteWidth_) deleteWidth_->setConstant(own ? 20 : 0);
    UITableViewCell::updateConstraints();
}

void AnswerBaseCell::setAnswer(const std::shared_ptr<AnswerModel>& answer) {
    answer_ = answer;
    const AnswerModel empty;
    // A null answer fills the row from an empty model.
    const AnswerModel& a = answer ? *answer : empty;
    fillAvatar();
    // Rows already read are drawn in the pale colour, both the name and the text.
    const UIColor text = HomeCacheTool::isReadWithId(a.id) ? palette::paleText() : palette::text();
    nameLabel_->setTextColor(text);
    answerLabel_->setTextColor(text);
    xiliNumButton_->setSelected(a.xilied());
    // A null count shows no text rather than "0".
    xiliNumLabel_->setText(a.xiliNum.isNull() ? QString() : a.xiliNum.toString());
    nameLabel_->setText(a.name);
    fillExtras();
    answerLabel_->setAttributedText(MentionRendering::convertAttributedStringWithString(a.answer));
    // Every type is set, so a reused row never keeps a badge the answer lacks.
    QString badgeName;
    // Any type other than 0 or 1, for example 2, leaves the name empty and clears the image.
    if (a.honour_type == 0)
        badgeName = QStringLiteral("honour_large");
    else if (a.honour_type == 1)
        badgeName = QStringLiteral("purple_honour");
    honorIcon_->setBackgroundImage(
        badgeName.isEmpty() ? UIImage() : PictureOrPlaceholder::named(badgeName, CGSize(25, 25)),
        UIControlState::normal);
    // Constraints first, then layout, so the badge and delete widths and the name trim are in
    // place before a height is measured.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
    layoutIfNeeded();
}

void AnswerBaseCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The label's width comes from the content view's own pass.
    contentView()->layoutIfNeeded();
    fitNameToItsLine();
    // The wrap width is set from the laid-out frame, so measuring wraps the text at the width it
    // is shown at.
    answerLabel_->setPreferredMaxLayoutWidth(answerLabel_->frame().size.width);
}

void AnswerBaseCell::fitNameToItsLine() {
    // With no name width constraint, the name is left at its natural width.
    if (!nameWidth_) return;
    const CGRect name = nameLabel_->frame();
    const CGRect badge = honorIcon_->frame();
    // The delete button has no width when hidden: its edge is then the count's.
    const CGFloat lineEnd = deleteButton_->frame().minX() - kNameActionGap;
    const CGFloat afterName = badge.maxX() - name.maxX();
    // Example: name from 60 to 120, badge ending at 150 and delete at 300. That gives afterName 30
    // and lineEnd 295, so nameRoom receives 205; a negative result clamps to 0.
    const CGFloat room = std::max<CGFloat>(0, nameRoom(lineEnd - name.minX() - afterName));
    // The name keeps its rounded-up natural width unless that exceeds the room; 180.2 becomes 181.
    const CGFloat width = std::min<CGFloat>(std::ceil(nameLabel_->intrinsicContentSize().width), room);
    // Changes under half a point are skipped, so a sub-pixel difference does not start another
    // layout pass.
    if (std::abs(nameWidth_->constant() - width) < 0.5) return;
    nameWidth_->setConstant(width);
    contentView()->setNeedsLayout();
    contentView()->layoutIfNeeded();
}

CGFloat AnswerBaseCell::fittingHeightAtWidth(CGFloat width) {
    // Laid out at that width first, so the answer wraps where it will be shown.
    CGRect f = frame();
    f.size.width = width;
    // A frame with no height gets 44, so the layout pass has a non-empty frame to work in.
    if (f.size.height <= 0) f.size.height = 44;
    setFrame(f);
    layoutIfNeeded();
    // The fitted height plus 1; a 120-point fit gives 121.
    return contentView()->fittingSizeAtWidth(width).height + 1;
}

void AnswerBaseCell::call(const RowBlock& block) {
    // An unset block is ignored.
    if (!block) return;
    // The block may reload or drop this row.
    auto self = std::static_pointer_cast<AnswerBaseCell>(shared_from_this());
    block(*self);
}

void AnswerBaseCell::xiliNumButtonClick() {
    // The block runs only when praiseGate_ passes the tap. The gate gets the answer's id (empty
    // when there is none) and whether the answer is already praised.
    if (praiseGate_.tapAndHandOn(answer_ ? answer_->id : QString(), xiliNumButton_->isSelected()))
        call(xiliBlock);
}

void AnswerBaseCell::honorIconClick() {
    call(honorTapBlock);
}

void AnswerBaseCell::deleteButtonClick() {
    auto alert = UIAlertView::create(QStringLiteral("要删除这条回复?"), QString(), {}, QStringLiteral("取消"),
                                     {QStringLiteral("确定")});
    // The handler holds the cell through weakGuard, so answering after the cell has gone does
    // nothing.
    alert->onClick = [ifAlive = weakGuard(shared_from_this(), [this] { call(deleteBlock); })](UIAlertView&,
                                                                                              int index) {
        // Index 0 is "取消"; only 1, "确定", deletes.
        if (index != 1) return;
        ifAlive();
    };
    alert->show();
}

/*
 * Shows one recommended question with its answer: the question line, a rule, the answerer's round
 * picture and name, the answer on two lines, a state line and a praise button. create builds and
 * constrains every view once in layoutUI. setRecommentQuestionModel fills them from the item and
 * its optional answer. A praise tap passes through praiseGate_ before praiseBlock_ runs with the
 * row.
 */
#include "feed/cells/RecommentAnswerCell.h"

#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "feed/cells/RecommentQuestionCell.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<RecommentAnswerCell> RecommentAnswerCell::create(UITableViewCellStyle style,
                                                                 const QString& reuseIdentifier) {
    auto cell = std::shared_ptr<RecommentAnswerCell>(new RecommentAnswerCell(style, reuseIdentifier));
    // layoutUI needs the shared_ptr to exist, because the praise target is taken with
    // shared_from_this.
    cell->layoutUI();
    return cell;
}

RecommentAnswerCell::RecommentAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}
RecommentAnswerCell::~RecommentAnswerCell() = default;

QString RecommentAnswerCell::className() {
    return QStringLiteral("RecommentAnswerCell");
}

void RecommentAnswerCell::layoutUI() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    UIView* content = contentView();
    questionLabel_ = UILabel::create();
    questionLabel_->setFont(textfont::subhead());
    content->addSubview(questionLabel_);
    sepLineView_ = UIView::create();
    sepLineView_->setBackgroundColor(palette::rowRule());
    content->addSubview(sepLineView_);
    figureImageView_ = UIImageView::create();
    figureImageView_->setClipsToBounds(true);
    figureImageView_->layer()->setCornerRadius(24);
    figureImageView_->layer()->setBorderWidth(0.5);
    figureImageView_->layer()->setBorderColor(palette::pictureBorder());
    content->addSubview(figureImageView_);
    roleNameLabel_ = UILabel::create();
    roleNameLabel_->setFont(textfont::subhead());
    content->addSubview(roleNameLabel_);
    answerLabel_ = UILabel::create();
    answerLabel_->setFont(textfont::headline());
    answerLabel_->setNumberOfLines(2);
    content->addSubview(answerLabel_);
    stateLabel_ = UILabel::create();
    textstyle::accentBadge().apply(*stateLabel_);
    content->addSubview(stateLabel_);
    praiseButton_ = UIButton::create();
    praiseButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("wink-50-unselected"), CGSize(20, 20)),
                            UIControlState::normal);
    praiseButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("wink-50-selected"), CGSize(20, 20)),
                            UIControlState::selected);
    praiseButton_->setContentEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    praiseButton_->addTarget(std::static_pointer_cast<RecommentAnswerCell>(shared_from_this()),
                             &RecommentAnswerCell::praiseButtonClik,
                             UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(praiseButton_);

    // Only three sides are pinned; the content's bottom is set by the praise button's bottom
    // constraint.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(15);
        m.leading().equalTo(content).offset(13);
        m.trailing().equalTo(content).offset(-13);
    });
    sepLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(questionLabel_->bottomAnchor()).offset(9);
        m.leading().equalTo(content).offset(8);
        m.trailing().equalTo(content).offset(-8);
        m.height().equalTo(0.5);
    });
    figureImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(sepLineView_->bottomAnchor()).offset(9);
        m.leading().equalTo(content).offset(13);
        m.size().equalTo(CGSize(48, 48));
    });
    roleNameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(sepLineView_->bottomAnchor()).offset(9);
        m.leading().equalTo(figureImageView_->trailingAnchor()).offset(13);
        m.trailing().equalTo(content).offset(-13);
    });
    answerLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(roleNameLabel_->bottomAnchor()).offset(9);
        m.leading().equalTo(figureImageView_->trailingAnchor()).offset(13);
        m.trailing().equalTo(content).offset(-13);
    });
    stateLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(answerLabel_->bottomAnchor()).offset(9);
        m.leading().equalTo(answerLabel_->leadingAnchor());
        m.trailing().equalTo(content).offset(-13);
    });
    praiseButton_->makeConstraints([&](ConstraintMaker& m) {
        // The button starts 3 pt above the answer's bottom, and its 40 pt side ends the content,
        // so the content ends 37 pt below the answer.
        m.top().equalTo(answerLabel_->bottomAnchor()).offset(-3);
        m.trailing().equalTo(content);
        m.bottom().equalTo(content);
        m.size().equalTo(CGSize(40, 40));
    });
}

void RecommentAnswerCell::setRecommentQuestionModel(const std::shared_ptr<RecommentQuestionModel>& item) {
    item_ = item;
    if (!item) return;
    // The answer may be null. Its name and text then show empty and praise shows unselected.
    const RecommentAnswerModel* answer = item->answerObj.get();
    ImageLoader::shared()->load(
        figureImageView_, answer ? answer->rolePhotoUrl : QString(),
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(48, 48)));
    // Joins title and question with full-width commas after the greeting.
    questionLabel_->setText(QStringLiteral("Hi，%1，%2").arg(item->title, item->question));
    roleNameLabel_->setText(answer ? answer->hf_user_name : QString());
    answerLabel_->setText(answer ? answer->answer : QString());
    // The state text comes from RecommentQuestionCell, so both recommended rows word a state the
    // same way.
    stateLabel_->setText(RecommentQuestionCell::stateText(*item));
    praiseButton_->setSelected(answer && answer->xilied());
    // Read items turn all three texts pale; unread ones keep separate title and body colours.
    const bool read = HomeCacheTool::isReadWithId(item->id);
    questionLabel_->setTextColor(read ? palette::paleText() : palette::unreadTitle());
    roleNameLabel_->setTextColor(read ? palette::paleText() : palette::unreadTitle());
    answerLabel_->setTextColor(read ? palette::paleText() : palette::unreadBody());
    setNeedsLayout();
}

void RecommentAnswerCell::praiseButtonClik() {
    // The answer id is passed as a function, so it is read from the item shown when the gate asks
    // for it, not when the tap began.
    praiseGate_.tapWithPulse(
        praiseButton_, shared_from_this(), [this] { return shownAnswerId(); },
        [this] {
            // With no block set, the gate's action does nothing.
            if (praiseBlock_) praiseBlock_(*this);
        });
}

QString RecommentAnswerCell::shownAnswerId() const {
    // Gives an empty id when there is no item or the item has no answer.
    return item_ && item_->answerObj ? item_->answerObj->id : QString();
}

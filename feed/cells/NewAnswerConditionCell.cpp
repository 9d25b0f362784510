/*
 * Builds a question row in code rather than loading a resource file. registerNib registers that
 * builder under the cell's nib name, and only once. After buildViews, awakeFromNib adds the
 * separator rule anchored to the picture and the question. The content view's bottom follows the
 * question label, so the row grows with the question's one or two lines.
 */
#include "feed/cells/NewAnswerConditionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<NewAnswerConditionCell> NewAnswerConditionCell::create() {
    // Views are built right after construction, so every accessor returns a live view from the
    // start.
    auto cell = std::shared_ptr<NewAnswerConditionCell>(new NewAnswerConditionCell());
    cell->buildViews();
    return cell;
}

NewAnswerConditionCell::NewAnswerConditionCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
NewAnswerConditionCell::~NewAnswerConditionCell() = default;

QString NewAnswerConditionCell::nibName() {
    return QStringLiteral("NewAnswerConditionCell");
}

void NewAnswerConditionCell::registerNib() {
    // If the name is already registered, the existing entry is kept and no second builder is
    // added.
    if (UINib::contains(nibName())) return;
    nib_row::registerCreated<NewAnswerConditionCell>(nibName());
}

// The resource: the picture 45 x 45 at the left, 13 from the side and 11 from
// the top; beside it, 10 apart, the role's name (system 15), the answer line
// (system 13) and the state line (system 11) one under the other; the
// question (system 16, up to two lines) 10 under the picture, across the row.
void NewAnswerConditionCell::buildViews() {
    UIView* content = contentView();
    figureImageView_ = UIImageView::create();
    figureImageView_->setClipsToBounds(true);
    content->addSubview(figureImageView_);
    roleNameLabel_ = UILabel::create();
    roleNameLabel_->setFont(textfont::callout());
    content->addSubview(roleNameLabel_);
    answerLabel_ = UILabel::create();
    textstyle::inkFootnote().apply(*answerLabel_);
    content->addSubview(answerLabel_);
    stateLabel_ = UILabel::create();
    stateLabel_->setFont(textfont::tag());
    stateLabel_->setTextColor(palette::accent());
    content->addSubview(stateLabel_);
    questionContentLabel_ = UILabel::create();
    textstyle::inkSubhead().apply(*questionContentLabel_);
    questionContentLabel_->setNumberOfLines(2);
    content->addSubview(questionContentLabel_);

    // Only top, leading and trailing are pinned to the cell here; the bottom is tied to the
    // question label at the end, which is what gives the content its height.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    figureImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(11);
        m.leading().equalTo(content).offset(kSide);
        m.size().equalTo(CGSize(kFigureSide, kFigureSide));
    });
    roleNameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->topAnchor());
        m.leading().equalTo(figureImageView_->trailingAnchor()).offset(10);
        m.trailing().equalTo(content).offset(-kSide);
    });
    answerLabel_->makeConstraints([&](ConstraintMaker& m) {
        // The name, answer and state lines stack 2 apart and share the name's left edge.
        m.top().equalTo(roleNameLabel_->bottomAnchor()).offset(2);
        m.leading().equalTo(roleNameLabel_->leadingAnchor());
        m.trailing().equalTo(content).offset(-kSide);
    });
    stateLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(answerLabel_->bottomAnchor()).offset(2);
        m.leading().equalTo(roleNameLabel_->leadingAnchor());
        m.trailing().equalTo(content).offset(-kSide);
    });
    questionContentLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->bottomAnchor()).offset(10);
        // The question starts under the picture's left edge and spans to 13 from the right, not
        // beside the picture.
        m.leading().equalTo(figureImageView_->leadingAnchor());
        m.trailing().equalTo(content).offset(-kSide);
    });
    // The rule below takes 5 + 0.5 + 5 under the question.
    content->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(questionContentLabel_->bottomAnchor()).offset(10.5); });
}

// This anchors to the picture and question views, so it needs buildViews to have run first; create
// guarantees that order.
void NewAnswerConditionCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // Selecting the row shows no highlight.
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    separatorLine_ = UIView::create();
    separatorLine_->setBackgroundColor(palette::rowDivider());
    contentView()->addSubview(separatorLine_);
    separatorLine_->makeConstraints([&](ConstraintMaker& m) {
        // The rule sits 5 under the question, and with its 0.5 height it leaves 5 before the
        // content bottom that buildViews set 10.5 below.
        m.top().equalTo(questionContentLabel_->bottomAnchor()).offset(5);
        m.leading().equalTo(figureImageView_->leadingAnchor());
        m.trailing().equalTo(questionContentLabel_->trailingAnchor());
        m.height().equalTo(0.5);
    });
}

void NewAnswerConditionCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Lays out the content view within the same pass, so the labels have their frames as soon as
    // the cell is laid out.
    contentView()->layoutIfNeeded();
}

/*
 * Builds a question row in code. create turns off the selection style and calls layoutUI, which
 * makes the icon and three labels, adds them to the content view, and asks for a constraint pass.
 * updateConstraints installs the constraints only on its first run, guarded by didSetup_.
 * setQuestionModel fills the texts. cellWithTableView returns a dequeued row with the same
 * identifier, or a new one with the default style.
 */
#include "search/cells/NewsCorrelationQuestionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kQuestionCellGap = 5;
constexpr CGFloat kQuestionCellIcon = 20;
}  // namespace

std::shared_ptr<NewsCorrelationQuestionCell> NewsCorrelationQuestionCell::create(
    UITableViewCellStyle style, const QString& reuseIdentifier) {
    auto cell =
        std::shared_ptr<NewsCorrelationQuestionCell>(new NewsCorrelationQuestionCell(style, reuseIdentifier));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->layoutUI();
    return cell;
}

NewsCorrelationQuestionCell::NewsCorrelationQuestionCell(UITableViewCellStyle style,
                                                         const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}
NewsCorrelationQuestionCell::~NewsCorrelationQuestionCell() = default;

QString NewsCorrelationQuestionCell::identifier() {
    return QStringLiteral("NewsCorrelationQuestionCell");
}

std::shared_ptr<NewsCorrelationQuestionCell> NewsCorrelationQuestionCell::cellWithTableView(
    UITableView& table) {
    // A new cell is created with the default identifier, so it can be dequeued the same way later.
    if (auto cell = table.dequeueReusableCellAs<NewsCorrelationQuestionCell>(identifier())) return cell;
    return create();
}

void NewsCorrelationQuestionCell::layoutUI() {
    // The icon image is requested at 20 by 20, matching the size its constraints give it.
    answerCountIcon_ = UIImageView::create();
    answerCountIcon_->setImage(PictureOrPlaceholder::named(QStringLiteral("answerIcon"),
                                                           CGSize(kQuestionCellIcon, kQuestionCellIcon)));
    answerCountLabel_ = UILabel::create();
    textstyle::inkCaption().apply(*answerCountLabel_);
    const UIColor text = palette::newsText();
    questionTitleLabel_ = UILabel::create();
    questionTitleLabel_->setFont(textfont::body());
    questionTitleLabel_->setTextColor(text);
    // Zero lines lets the title and question wrap freely, which is what allows the row to grow
    // with both texts.
    questionTitleLabel_->setNumberOfLines(0);
    questionContentLabel_ = UILabel::create();
    questionContentLabel_->setFont(textfont::subhead());
    questionContentLabel_->setTextColor(text);
    questionContentLabel_->setNumberOfLines(0);
    UIView* content = contentView();
    content->addSubview(answerCountIcon_);
    content->addSubview(answerCountLabel_);
    content->addSubview(questionTitleLabel_);
    content->addSubview(questionContentLabel_);
    // The constraints are not made here but on the next constraint pass, after the views are
    // already in the content view.
    setNeedsUpdateConstraints();
}

void NewsCorrelationQuestionCell::updateConstraints() {
    // Setting the flag first means the constraints below are built only once; each later pass just
    // calls the base class.
    if (!didSetup_) {
        didSetup_ = true;
        const UIView* content = contentView();
        const UIView* icon = answerCountIcon_.get();
        const UIView* count = answerCountLabel_.get();
        const UIView* title = questionTitleLabel_.get();
        answerCountIcon_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content->topAnchor()).offset(kQuestionCellGap);
            m.leading().equalTo(content->leadingAnchor()).offset(kQuestionCellGap);
            m.width().height().equalTo(kQuestionCellIcon);
        });
        answerCountLabel_->makeConstraints([&](ConstraintMaker& m) {
            // The icon spans x 5 to 25 and the count begins at 27. With a count 14 wide, the title
            // and question start at 27 + 14 + 5 = 46, so a longer count pushes both texts right.
            m.leading().equalTo(icon->trailingAnchor()).offset(2);
            m.centerY().equalTo(icon->centerYAnchor());
        });
        questionTitleLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content->topAnchor()).offset(kQuestionCellGap);
            m.leading().equalTo(count->trailingAnchor()).offset(kQuestionCellGap);
            m.trailing().lessOrEqual(content->trailingAnchor()).offset(-kQuestionCellGap);
        });
        // Only the question label is pinned to the content bottom, so the row height is 5 + title
        // + 5 + question + 5. The icon and count do not affect the height.
        questionContentLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(kQuestionCellGap);
            m.leading().equalTo(count->trailingAnchor()).offset(kQuestionCellGap);
            m.trailing().lessOrEqual(content->trailingAnchor()).offset(-kQuestionCellGap);
            m.bottom().equalTo(content->bottomAnchor()).offset(-kQuestionCellGap);
        });
    }
    // The base call comes after this cell's own constraints are in place.
    UITableViewCell::updateConstraints();
}

void NewsCorrelationQuestionCell::setQuestionModel(const std::shared_ptr<QuestionModel>& model) {
    questionModel_ = model;
    // A question without a name still greets: "Hi，" alone.
    questionTitleLabel_->setText(QStringLiteral("Hi，") + (model ? model->questionName() : QString()));
    // A null model shows 0 answers, and its title reads the greeting alone.
    answerCountLabel_->setText(QString::number(model ? model->roleNum().toInt64() : 0));
    questionContentLabel_->setText(model ? model->question : QString());
}

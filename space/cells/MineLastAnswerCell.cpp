/*
 * Builds rows that show one question and its first answer, from a view resource registered in
 * code. loadFromNib registers makeNibViews under the nib name on first use and takes the last view
 * loaded. awakeFromNib adds the bottom rule and styles the labels that buildResourceViews made, so
 * it needs them already in place. setQuestionModel fills the labels, and layoutSubviews sets their
 * wrap width.
 */
#include "space/cells/MineLastAnswerCell.h"

#include "api/records/AnswerModel.h"
#include "api/records/QuestionModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::vector<std::shared_ptr<UIView>> MineLastAnswerCell::makeNibViews() {
    auto cell = std::shared_ptr<MineLastAnswerCell>(new MineLastAnswerCell());
    cell->buildResourceViews();
    // This is the only top-level view, so views.back() in loadFromNib is this cell.
    return {cell};
}

std::shared_ptr<MineLastAnswerCell> MineLastAnswerCell::loadFromNib() {
    // Registration happens once per name; later loads reuse the registered factory.
    if (!UINib::contains(nibName())) UINib::registerNib(nibName(), &MineLastAnswerCell::makeNibViews);
    const auto views = UINib::loadNibNamed(nibName());
    if (views.empty()) return nullptr;
    // An empty load gives null, and so does a view of another type; CellWithTableView passes that
    // null on.
    return std::dynamic_pointer_cast<MineLastAnswerCell>(views.back());
}

std::shared_ptr<MineLastAnswerCell> MineLastAnswerCell::CellWithTableView(UITableView& tableView) {
    if (auto cell = tableView.dequeueReusableCellAs<MineLastAnswerCell>(nibName())) return cell;
    auto cell = loadFromNib();
    if (cell) cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

// The nib name is also the reuse identifier, which matches the dequeue in CellWithTableView.
MineLastAnswerCell::MineLastAnswerCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}

void MineLastAnswerCell::buildResourceViews() {
    UIView* content = contentView();
    auto title = UILabel::create();
    auto answer = UILabel::create();
    content->addSubview(title);
    content->addSubview(answer);
    title->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(10);
        m.left().equalTo(content).offset(15);
        m.right().equalTo(content).offset(-15);
    });
    answer->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(10);
        m.left().equalTo(content).offset(15);
        m.right().equalTo(content).offset(-15);
        m.bottom().equalTo(content).offset(-10);
    });
    // Held weakly. Every use locks and checks, so a missing label is skipped rather than
    // dereferenced.
    titleLabel_ = title;
    answerLabel_ = answer;
}

void MineLastAnswerCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    UIView* content = contentView();
    lineView_ = UIView::create();
    // A 0.5-pt rule on the bottom edge, inset 15 pt on each side like the labels.
    lineView_->setBackgroundColor(palette::footerRule());
    content->addSubview(lineView_);
    lineView_->makeConstraints([&](ConstraintMaker& m) {
        m.bottom().equalTo(content);
        m.height().equalTo(0.5);
        m.leading().equalTo(content->leadingAnchor()).offset(15);
        m.trailing().equalTo(content->trailingAnchor()).offset(-15);
    });
    if (auto title = titleLabel()) {
        textstyle::mutedCallout().apply(*title);
        title->setNumberOfLines(0);
    }
    if (auto answer = answerLabel()) {
        answer->setTextColor(palette::secondaryText());
        answer->setFont(textfont::subhead());
        answer->setNumberOfLines(0);
    }
}

void MineLastAnswerCell::setQuestionModel(const std::shared_ptr<QuestionModel>& question) {
    questionModel_ = question;
    auto title = titleLabel();
    auto answer = answerLabel();
    // A null record clears both labels and skips the relayout below.
    if (!question) {
        if (title) title->setText(QString());
        if (answer) answer->setText(QString());
        return;
    }
    if (title)
        title->setText(QStringLiteral("Hi,%1,%2").arg(question->questionName(), question->questionContent()));
    if (!answer) return;
    // Only the first entry of aList is shown; an empty list leaves the answer label blank.
    const std::shared_ptr<AnswerModel> first = question->aList.isEmpty() ? nullptr : question->aList.first();
    // A reused row must not keep another question's answer.
    answer->setText(
        first ? QStringLiteral("%1@%2：%3").arg(first->userName, question->questionName(), first->answer)
              : QString());
    // Reached only when the answer label exists.
    setNeedsLayout();
}

void MineLastAnswerCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Wrap at the real width, so a measuring row reports the final height.
    for (const auto& label : {titleLabel(), answerLabel()})
        if (label) label->setPreferredMaxLayoutWidth(label->frame().size.width);
}

/*
 * Builds the reply row under an answer: the shared answer column drawn as a bordered card indented
 * 58 pt, with an "@name" label after the badge on the name line. layOutUI adds the card look and
 * that label after the base builds the column. makeFixedConstraints places it all. The base hooks
 * nameRoom and fillExtras split the name line between the two names and set the label's text on
 * each fill.
 */
#include "question/cells/ReAnswerCell.h"

#include "api/records/AnswerModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<ReAnswerCell> ReAnswerCell::create(UITableViewCellStyle style,
                                                   const QString& reuseIdentifier) {
    std::shared_ptr<ReAnswerCell> cell(new ReAnswerCell(style, reuseIdentifier));
    // layOutUI runs after construction, so the override is the one that is called.
    cell->layOutUI();
    return cell;
}

std::shared_ptr<ReAnswerCell> ReAnswerCell::cellWithTableView(UITableView& tableView) {
    if (auto cell = tableView.dequeueReusableCellAs<ReAnswerCell>(reuseIdentifier())) return cell;
    return create();
}

void ReAnswerCell::layOutUI() {
    AnswerBaseCell::layOutUI();
    // The card styles come after the base call so they apply to the column the base built.
    rigthContentView_->setBackgroundColor(palette::reAnswerCard());
    rigthContentView_->layer()->setBorderWidth(0.26);
    rigthContentView_->layer()->setBorderColor(palette::cardBorder());
    nameLabel_->setFont(textfont::callout());

    hfNameLabel_ = UILabel::create();
    hfNameLabel_->setFont(textfont::callout());
    hfNameLabel_->setTextColor(palette::mention());
    // The label sits inside the column so it can be pinned to the column's name, badge and delete
    // button.
    rigthContentView_->addSubview(hfNameLabel_);
}

void ReAnswerCell::makeFixedConstraints() {
    UIView* content = contentView();
    rigthContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content->topAnchor());
        // 58 pt is AnswerCell's 12 pt inset plus its 46 pt avatar, so the card starts where a main
        // answer's column starts.
        m.leading().equalTo(content->leadingAnchor()).offset(58);
        // The card's lower border hides under the next row.
        m.bottom().equalTo(content->bottomAnchor()).offset(0.25);
        m.trailing().equalTo(content->trailingAnchor()).offset(-5);
    });
    UIView* column = rigthContentView_.get();
    nameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column->topAnchor()).offset(10);
        m.leading().equalTo(column->leadingAnchor()).offset(8);
        setNameWidthConstraint(m.width().equalTo(0).constraint());
    });
    honorIcon_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(nameLabel_->centerYAnchor());
        // Unlike the main row's 3 pt gap, the badge sits right after the name.
        m.leading().equalTo(nameLabel_->trailingAnchor());
        m.height().equalTo(25);
        setHonorWidthConstraint(m.width().equalTo(0).constraint());
    });
    makeActionConstraints();
    hfNameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(nameLabel_->topAnchor());
        m.leading().equalTo(honorIcon_->trailingAnchor());
        // The "@name" label fills the gap between the badge and the delete button.
        m.trailing().equalTo(deleteButton_->leadingAnchor());
    });
    answerLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(nameLabel_->bottomAnchor()).offset(5);
        m.leading().equalTo(column->leadingAnchor()).offset(8);
        m.trailing().equalTo(column->trailingAnchor()).offset(-8);
        m.bottom().equalTo(column->bottomAnchor()).offset(-10);
    });
}

CGFloat ReAnswerCell::nameRoom(CGFloat lineRoom) const {
    // "@name replied to" shares the line: each of two long names gets half.
    const CGFloat replied = std::ceil(hfNameLabel_->intrinsicContentSize().width);
    // With 200 pt of room and a 60 pt "@name", the name gets 140. With a 150 pt "@name", it gets
    // max(100, 50) = 100. The ceil keeps a fractional width from trimming the text.
    return std::max(lineRoom / 2, lineRoom - replied);
}

void ReAnswerCell::fillExtras() {
    // A null answer or empty reply name leaves just "@".
    hfNameLabel_->setText(QStringLiteral("@%1").arg(answer_ ? answer_->hf_user_name : QString()));
}

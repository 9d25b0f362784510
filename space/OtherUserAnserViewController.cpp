/*
 * Supplies the rows of the list of a user's answered questions on top of
 * OtherUserQuestionListBase, which is built with flag 2 and serves the rows through questionAt.
 * Heights come from one MineLastAnswerCell that is loaded once, kept offscreen, filled with each
 * row's question and measured against the table's bounds. Visible rows come from the table's reuse
 * path, and a tap hands the row's question to openQuestion.
 */
#include "space/OtherUserAnserViewController.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UITableView.h"
#include "space/cells/MineLastAnswerCell.h"
#include "widgets/UIViewExtension.h"

namespace {
const QString kAnswersListCellKey = QStringLiteral("cellKey");
constexpr quint64 kAnsweredQuestionsFlag = 2;
}  // namespace

std::shared_ptr<OtherUserAnserViewController> OtherUserAnserViewController::create() {
    return std::shared_ptr<OtherUserAnserViewController>(new OtherUserAnserViewController());
}

OtherUserAnserViewController::OtherUserAnserViewController()
    : OtherUserQuestionListBase(kAnsweredQuestionsFlag) {}
OtherUserAnserViewController::~OtherUserAnserViewController() = default;

QString OtherUserAnserViewController::titleFormat() {
    return QStringLiteral("%1的回复");
}

DelegateAnswer<CGFloat> OtherUserAnserViewController::heightForRowAtIndexPath(UITableView& table,
                                                                              const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    // The first measured row loads the cell from its nib and stores it under "cellKey"; later rows
    // only refill and measure that same cell. A failed load leaves the entry null, so the next
    // call tries the load again.
    auto& cell = offscreenCells_[kAnswersListCellKey];
    if (!cell) cell = MineLastAnswerCell::loadFromNib();
    if (!cell) return 0.0;
    cell->setQuestionModel(question);
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell, table.bounds()).height;
}

std::shared_ptr<UITableViewCell> OtherUserAnserViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = MineLastAnswerCell::CellWithTableView(table);
    cell->setQuestionModel(questionAt(indexPath));
    // Only the first row shows its line view; rows 1 and up hide it.
    if (cell->lineView()) cell->lineView()->setHidden(indexPath.row() != 0);
    return cell;
}

Implemented OtherUserAnserViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    // A row index past the loaded rows yields no question, and the tap is reported as handled with
    // nothing opened.
    if (!question) return Implemented::yes;
    openQuestion(question);
    return Implemented::yes;
}

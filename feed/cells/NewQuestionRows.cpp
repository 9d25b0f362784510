/*
 * Ties the question rows to a table: it registers every row resource and reuse identifier, picks
 * the row kind for each question, fills and measures rows, and opens a question's detail. Only two
 * of the six kinds are ever picked, by answer count; the other four are registered but never
 * dequeued here. Opening a question marks it read and refills its row, so the answered row turns
 * grey.
 */
#include "feed/cells/NewQuestionRows.h"

#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "feed/RowRefill.h"
#include "feed/cells/NewQuestionCell.h"
#include "feed/cells/NewQuestionHasAnswerConditionCell.h"
#include "feed/cells/NewQuestionHasStateAndAnswerConditionCell.h"
#include "feed/cells/NewQuestionHasStateAndAnswerNoConditionCell.h"
#include "feed/cells/NewQuestionHasStateCell.h"
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/stores/HomeCacheTool.h"

QStringList NewQuestionRows::cellNibNames() {
    return {NewQuestionCell::nibName(),
            NewQuestionNoStateAndAnswerNoConditionCell::nibName(),
            NewQuestionHasStateCell::nibName(),
            NewQuestionHasStateAndAnswerNoConditionCell::nibName(),
            NewQuestionHasAnswerConditionCell::nibName(),
            NewQuestionHasStateAndAnswerConditionCell::nibName()};
}

void NewQuestionRows::registerCells(UITableView& table) {
    NewQuestionCell::registerNib();
    NewQuestionNoStateAndAnswerNoConditionCell::registerNib();
    // The variants are registered with every such list; no list shows them.
    NewQuestionHasStateCell::registerNib();
    NewQuestionHasStateAndAnswerNoConditionCell::registerNib();
    NewQuestionHasAnswerConditionCell::registerNib();
    NewQuestionHasStateAndAnswerConditionCell::registerNib();
    // Each name serves as both the resource name and the reuse identifier, matching what the
    // cells' constructors pass.
    for (const QString& name : cellNibNames()) table.registerCellNib(name, name);
}

QString NewQuestionRows::identifierForQuestion(const QuestionModel& question) {
    // More than zero answers picks the answered row; a count of 0 or below picks the base row.
    return question.replyNumber().toInt64() > 0 ? NewQuestionNoStateAndAnswerNoConditionCell::nibName()
                                                : NewQuestionCell::nibName();
}

std::shared_ptr<UITableViewCell> NewQuestionRows::cellForQuestion(
    UITableView& table, const std::shared_ptr<QuestionModel>& question) {
    // Both kinds dequeue as NewQuestionCell because the answered row derives from it, and the
    // virtual setQuestionModel() then fills whichever kind it is; the question must be non-null,
    // since it is dereferenced.
    auto cell = table.dequeueReusableCellAs<NewQuestionCell>(identifierForQuestion(*question));
    if (!cell) return UITableViewCell::create();  // resources not registered: an empty row, never a crash
    cell->setQuestionModel(question);
    return cell;
}

double NewQuestionRows::heightForQuestion(UITableView& table, const IndexPath& indexPath,
                                          const std::shared_ptr<QuestionModel>& question) {
    // The table sizes a cell of the chosen kind after the callback fills it; the lambda holds its
    // own shared_ptr copy of the question, and cells outside the family are measured unfilled.
    return table.heightForCellWithIdentifier(identifierForQuestion(*question), indexPath,
                                             [question](UITableViewCell& cell) {
                                                 if (auto* row = dynamic_cast<NewQuestionCell*>(&cell))
                                                     row->setQuestionModel(question);
                                             });
}

void NewQuestionRows::openQuestion(UIViewController& from, UITableView& table, const IndexPath& indexPath,
                                   const std::shared_ptr<QuestionModel>& question) {
    // Marked read before the refill, so updateAttrbute() inside setQuestionModel() finds it read
    // and greys the texts.
    HomeCacheTool::setReadWithId(question->id);
    row_refill::later<QuestionModel>(kRefillDelay, table, indexPath, question,
                                     [](UITableViewCell& cell, const std::shared_ptr<QuestionModel>& shown) {
                                         auto* row = dynamic_cast<NewQuestionCell*>(&cell);
                                         // Refills only while the row still shows this same
                                         // question object; a row reused for another question in
                                         // the meantime is left alone.
                                         if (row && row->questionModel() == shown)
                                             row->setQuestionModel(shown);
                                     });
    // The signed-in user's id goes into the request, so AppDelegate::user() must return a user.
    const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                            question->title, question->questionType);
    QuestionDetailOpener::openQuestion(from.navigationController(), question, param, true);
}

/*
 * Gathers what the lists of the user's own questions do alike. cell and height both set the
 * record's option type before choosing an identifier, so the row that is measured is set up like
 * the row that is shown. open chooses between a toast and the question page by review state.
 * deleteQuestionWithId sends the request as the signed-in user and, on success, posts refresh
 * notifications before the callback runs.
 */
#include "space/cells/MineQuestionRows.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MessageResult.h"
#include "api/requests/QuestionDeleteParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/contracts/QuestionsSimpleRow.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

QString MineQuestionRows::underReviewText() {
    return QStringLiteral("问题正在审核中,不能回复");
}
QString MineQuestionRows::rejectedText() {
    return QStringLiteral("问题未通过审核,不能回复");
}
QString MineQuestionRows::deletedText() {
    return QStringLiteral("删除成功");
}

std::shared_ptr<QuestionsSimpleCell> MineQuestionRows::cell(UITableView& table,
                                                            const std::shared_ptr<QuestionModel>& question,
                                                            DeleteBlock deleteRow) {
    // A null record still gets a dequeued row, under the identifier without review state, and the
    // row is left unfilled.
    if (!question)
        return QuestionsSimpleCell::cellWithTableView(table,
                                                      QuestionsSimpleRow::identifierWithoutReviewState());
    // Own questions offer "删除" while under review or rejected.
    question->currentShowOptionType = 1;
    auto row =
        QuestionsSimpleCell::cellWithTableView(table, QuestionsSimpleCell::IdentifierWithQuestion(*question));
    row->setQuestion(question);
    row->setOptionBlock(std::move(deleteRow));
    return row;
}

CGFloat MineQuestionRows::height(MeasuringCells& cells, UITableView& table,
                                 const std::shared_ptr<QuestionModel>& question) {
    // A null record takes no height.
    if (!question) return 0.0;
    question->currentShowOptionType = 1;
    // One measuring row per identifier, made when first needed and reused for later measurements
    // of that kind.
    auto& measuring = cells[QuestionsSimpleCell::IdentifierWithQuestion(*question)];
    if (!measuring) measuring = QuestionsSimpleCell::create();
    measuring->setQuestion(question);
    // Measures the content view fitted to the table's bounds, so the height follows the table's
    // width.
    return UIViewExtension::getFittingCompressedSizeWithBounds(*measuring->contentView(), table.bounds())
        .height;
}

void MineQuestionRows::open(UINavigationController* navigationController,
                            const std::shared_ptr<QuestionModel>& question) {
    if (!question) return;
    // Both blocked states show a one-second toast at the bottom and open nothing.
    if (question->isUnderReview()) {
        TipLabel::showToastWithMessage(underReviewText(), 1.0, TipLabel::locationBottom);
    } else if (question->isRejected()) {
        TipLabel::showToastWithMessage(rejectedText(), 1.0, TipLabel::locationBottom);
    } else {
        // Built from the signed-in user's id and the question's id, title and type.
        const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                                question->title, question->questionType);
        QuestionDetailOpener::openQuestion(navigationController, question, param, true);
    }
}

void MineQuestionRows::deleteQuestionWithId(const QString& questionId, std::function<void()> success) {
    // The signed-in user is read when deletion starts, not when the reply arrives.
    const auto me = AppDelegate::user();
    APITools::QuestionDeleteWithParam(
        QuestionDeleteParam::paramWithUserId(me->userid, me->userKey(), questionId),
        [success](const std::shared_ptr<MessageResult>& result) {
            // A refusal returns quietly, and a failed request goes to ignoreFailure, so neither
            // reaches the notifications or success.
            if (!result->success()) return;
            auto& center = NotificationCenter::defaultCenter();
            center.post(kUpdatequestionDataNotification);
            center.post(kSendQuestionSusccessNotification);
            // Shown after both notifications are posted, for half a second in the middle of the
            // screen.
            TipLabel::showToastWithMessage(deletedText(), 0.5, TipLabel::locationMiddle);
            if (success) success();
        },
        APITools::ignoreFailure());
}

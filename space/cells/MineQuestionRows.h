#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QuestionModel;
class QuestionsSimpleCell;
class UINavigationController;
class UITableView;

// What the lists of the user's own questions do alike: rows that offer
// "删除", their measured heights, a tap that opens an approved question or
// says why it cannot, and the deletion on the server with what follows it.
class MineQuestionRows {
public:
    // One measuring row per identifier, kept by the list.
    using MeasuringCells = QHash<QString, std::shared_ptr<QuestionsSimpleCell>>;
    using DeleteBlock = std::function<void(QuestionsSimpleCell& row)>;

    static QString underReviewText();  // "问题正在审核中,不能回复"
    static QString rejectedText();     // "问题未通过审核,不能回复"
    static QString deletedText();      // "删除成功"

    // The row for a question (none: an empty row); its "删除" runs `deleteRow`.
    static std::shared_ptr<QuestionsSimpleCell> cell(UITableView& table,
                                                     const std::shared_ptr<QuestionModel>& question,
                                                     DeleteBlock deleteRow);
    static CGFloat height(MeasuringCells& cells, UITableView& table,
                          const std::shared_ptr<QuestionModel>& question);
    // Under review or rejected: a toast; otherwise the question page, pushed.
    static void open(UINavigationController* navigationController,
                     const std::shared_ptr<QuestionModel>& question);
    // `success` runs after the server agreed, the notifications posted and
    // "删除成功" shown; a refusal or a lost request does nothing.
    static void deleteQuestionWithId(const QString& questionId, std::function<void()> success);
};

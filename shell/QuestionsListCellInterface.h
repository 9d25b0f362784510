#pragma once
#include <QtCore/QString>

#include <memory>

class QuestionModel;
class UITableView;
class UITableViewCell;

// What a list outside the feeds needs of the feeds' question row, which it
// makes by name ("QuestionsListCell"): the reuse identifier of a question,
// a row for an identifier, and the question it shows. The list keeps one row
// made by name as its prototype and asks it for the others.
class QuestionsListCellInterface {
public:
    static QString typeName() { return QStringLiteral("QuestionsListCell"); }
    virtual ~QuestionsListCellInterface() = default;
    virtual QString identifierWithQuestion(const QuestionModel& question) const = 0;
    // Dequeued from the table, or a new row with that identifier.
    virtual std::shared_ptr<UITableViewCell> cellForTableView(UITableView& table, const QString& identifier) const = 0;
    virtual void setQuestion(const std::shared_ptr<QuestionModel>& question) = 0;
};

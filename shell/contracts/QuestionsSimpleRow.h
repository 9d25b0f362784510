#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class QuestionModel;
class UITableView;
class UITableViewCell;

// What lists of other folders need of the question row with its review
// state, which the space folder builds and registers as a view resource
// (nibName()). The list sets `currentShowOptionType` on the record, then
// hands it over; the row picks its tip and button from it.
class QuestionsSimpleRow {
public:
    using OptionHandler = std::function<void(UITableViewCell& row)>;

    virtual ~QuestionsSimpleRow() = default;

    static QString nibName();                       // "QuestionsSimpleCell"
    static QString identifierWithReviewState();     // "CellHasAudit"
    static QString identifierWithoutReviewState();  // "CellNoAudit"
    // Rows with a review tip and rows without never share a row object, so
    // that measured heights stay right.
    static QString identifierWithQuestion(const QuestionModel& question);

    // A fresh row from the view resource under `identifier`; a plain empty
    // row when the resource is not registered, so a table never lacks one.
    static std::shared_ptr<UITableViewCell> makeRow(const QString& identifier);
    // A free row of that identifier from the table, else makeRow(); no
    // selection look, touches on.
    static std::shared_ptr<UITableViewCell> rowWithTableView(UITableView& table, const QString& identifier);

    virtual void setQuestion(const std::shared_ptr<QuestionModel>& question) = 0;
    virtual std::shared_ptr<QuestionModel> shownQuestion() const = 0;
    // Runs with the row when its action button is tapped.
    virtual void setOptionHandler(OptionHandler handler) = 0;
};

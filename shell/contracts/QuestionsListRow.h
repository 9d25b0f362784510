#pragma once
#include <QtCore/QString>

#include <memory>

class QuestionModel;
class UITableView;
class UITableViewCell;

// What lists of other folders need of the question row with its role heads,
// which the feed folder builds and registers as a view resource (nibName()).
// Without the resource a plain row shows the question's text.
class QuestionsListRow {
public:
    virtual ~QuestionsListRow() = default;

    static QString nibName();                     // "QuestionsListCell"
    static QString identifierWithHeaderIcon();    // "CellWithHeaderIcon"
    static QString identifierWithNoHeaderIcon();  // "CellWithNoHeaderIcon"
    // Rows with role heads and rows without never share a row object.
    static QString IdentifierWithQuestion(const QuestionModel& question);

    // A fresh row from the view resource under `identifier`, else a plain one.
    static std::shared_ptr<UITableViewCell> makeRow(const QString& identifier);
    // A free row of that identifier from the table, else makeRow(); no
    // selection look, touches on.
    static std::shared_ptr<UITableViewCell> cellWithTableView(UITableView& table, const QString& identifier);
    // Fills a row made by either: the resource's own, or the plain row's text.
    static void setQuestion(UITableViewCell& row, const std::shared_ptr<QuestionModel>& question);

    virtual void setQuestion(const std::shared_ptr<QuestionModel>& question) = 0;
};

#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class IndexPath;
class QuestionModel;
class UITableView;
class UITableViewCell;
class UIViewController;

// The rows the column page and the top list share: which cell shows a
// question, its fitted height, and what a tap does.
class NewQuestionRows {
public:
    // The cell resources every such list registers, each under its name:
    // the two rows the lists show, then the four variants none shows.
    static QStringList cellNibNames();
    // Makes the resources known and registers them with the table.
    static void registerCells(UITableView& table);

    // The unanswered cell for a count of 0 (or below, which has no kind of
    // its own), the answered one above.
    static QString identifierForQuestion(const QuestionModel& question);
    static std::shared_ptr<UITableViewCell> cellForQuestion(UITableView& table,
                                                            const std::shared_ptr<QuestionModel>& question);
    // Measured once per index path until the table reloads.
    static double heightForQuestion(UITableView& table, const IndexPath& indexPath,
                                    const std::shared_ptr<QuestionModel>& question);

    // Marks the question read, refills its row 0.3 s later (only when the
    // row at that index path still shows this question) and opens the
    // question page for it.
    static void openQuestion(UIViewController& from, UITableView& table, const IndexPath& indexPath,
                             const std::shared_ptr<QuestionModel>& question);

    static constexpr double kRefillDelay = 0.3;
};

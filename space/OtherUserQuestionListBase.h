#pragma once
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

class GetOtherQuestionListParam;
class QuestionModel;

// One other user's questions, page by page, one row each: the lists of what
// the user asked and what the user answered, told apart by the request's
// flag. The rows carry no role strip. Subclasses draw and open the rows.
class OtherUserQuestionListBase : public BaseTableViewController {
public:
    ~OtherUserQuestionListBase() override;

    static QString lastPageText();  // "已到最后一页"

    // Made on first use with the list's flag; kept for the screen's life.
    std::shared_ptr<GetOtherQuestionListParam> otherUserQuestionListParam();

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // A replace empties the rows whatever the reply says.
    void getOtherQuestionListWithRefreshType(RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;

protected:
    explicit OtherUserQuestionListBase(quint64 flag);

    QList<std::shared_ptr<QuestionModel>>& rows() { return rows_; }
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;
    // Pushes the question page for the row's question.
    void openQuestion(const std::shared_ptr<QuestionModel>& question);

private:
    quint64 flag_;
    std::shared_ptr<GetOtherQuestionListParam> param_;
    QList<std::shared_ptr<QuestionModel>> rows_;
};

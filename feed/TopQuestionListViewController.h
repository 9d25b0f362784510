#pragma once
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class QuestionModel;
class TopQuestionListParam;
class TopQuestionListResult;

// The top questions of one column ("更多脑洞"): a plain list of what the
// column page last loaded, opened from its link row. The column page sends
// its request and fills its rows; the list's own paging loader below has no
// pull control calling it.
class TopQuestionListViewController : public BaseTableViewController {
public:
    using CompleteHandler = std::function<void(const std::shared_ptr<TopQuestionListResult>& result)>;
    using FailureHandler = std::function<void(const Error& error)>;

    static std::shared_ptr<TopQuestionListViewController> create();
    ~TopQuestionListViewController() override;

    // Made at first use without a role type when nobody set one.
    std::shared_ptr<TopQuestionListParam> param();
    void setParam(std::shared_ptr<TopQuestionListParam> param) { param_ = std::move(param); }
    QList<std::shared_ptr<QuestionModel>>& questions() { return questions_; }
    void setQuestions(QList<std::shared_ptr<QuestionModel>> questions) { questions_ = std::move(questions); }

    // Sends the top-list request with param(): every reply goes to
    // `complete`, whatever its result; a transport failure to `failure`.
    void getTopQuestionsWithQuestionListCompleteHandler(CompleteHandler complete,
                                                        FailureHandler failure = {});

    // Its own paging: page 1 replaces the rows, a later page appends, a
    // pull-up on the last page only says so. No device cache, no count toast.
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getTopQuestionsWithQuestionListParam(const std::shared_ptr<TopQuestionListParam>& param,
                                              RefreshType refreshType);

    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    TopQuestionListViewController();

private:
    std::shared_ptr<TopQuestionListParam> param_;
    QList<std::shared_ptr<QuestionModel>> questions_;
};

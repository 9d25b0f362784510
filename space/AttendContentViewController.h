#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/RefreshType.h"
#include "space/cells/MineQuestionRows.h"

#include <QtCore/QList>

#include <functional>

class MyQuestionListParam;
class QuestionModel;
class QuestionsSimpleCell;

// One page of the two-tab participation pager: the questions the user
// replied to (kind 2) or asked (kind 1), paged, opened on a tap and, for
// the user's own questions, deleted from the row after a confirmation.
class AttendContentViewController : public ContentViewController,
                                    public SharedSelf<AttendContentViewController> {
public:
    static std::shared_ptr<AttendContentViewController> create();
    ~AttendContentViewController() override;

    static constexpr quint64 kReplied = 2;
    static constexpr quint64 kAsked = 1;

    static QString lastPageText();       // "已到最后一页"
    static QString deleteConfirmText();  // "确定删除这个问题吗？"

    // Made on first use and kept; its `flag` is the list's kind.
    std::shared_ptr<MyQuestionListParam> myQuestionListParam();
    QList<std::shared_ptr<QuestionModel>>& questionArray() { return questionArray_; }
    MineQuestionRows::MeasuringCells& offscreenCells() { return offscreenCells_; }

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // A replace empties the rows whatever the reply.
    void getMyQuestionListWithRefreshType(RefreshType refreshType);
    // Sent at once; `success` runs after the server agreed.
    void deleteQuestionWithId(const QString& questionId, std::function<void()> success);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    AttendContentViewController();

private:
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;
    // "删除" asks first: nothing undoes a deletion.
    void confirmDeletion(const std::shared_ptr<QuestionModel>& question);

    std::shared_ptr<MyQuestionListParam> param_;
    QList<std::shared_ptr<QuestionModel>> questionArray_;
    MineQuestionRows::MeasuringCells offscreenCells_;
};

#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/contracts/RefreshType.h"
#include "space/MineAttendListViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class MyQuestionListParam;
class QuestionModel;
class QuestionsSimpleCell;

// The questions the user put to roles ("我的提问"), those asked on this
// device without an account included. An approved question opens its page;
// one under review or rejected can be deleted.
class MineQuestionViewController : public MineAttendListViewController,
                                   public SharedSelf<MineQuestionViewController> {
public:
    static std::shared_ptr<MineQuestionViewController> create();
    ~MineQuestionViewController() override;

    static QString underReviewText();  // "问题正在审核中,不能回复"
    static QString rejectedText();     // "问题未通过审核,不能回复"
    static QString deletedText();      // "删除成功"

    // Made on first use for the account and local ids of that moment.
    std::shared_ptr<MyQuestionListParam> myQuestionListParam();
    QList<std::shared_ptr<QuestionModel>>& questionArray() { return questionArray_; }
    QHash<QString, std::shared_ptr<QuestionsSimpleCell>>& offscreenCells() { return offscreenCells_; }

    void viewDidLoad() override;
    void getMyQuestionListWithRefreshType(RefreshType refreshType);
    // No confirmation; `success` runs after the server agreed.
    void deleteQuestionWithId(const QString& questionId, std::function<void()> success);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    MineQuestionViewController();

    MineAttendOption::Group optionGroup() const override { return MineAttendOption::Group::mineQuestion; }
    quint64 optionViewType() const override { return 1; }
    void applyFilter(quint64 marking, const QString& start, const QString& end) override;
    void setRequestPage(qint64 page) override;
    void loadWithRefreshType(RefreshType refreshType) override {
        getMyQuestionListWithRefreshType(refreshType);
    }

private:
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;
    void deleteRow(QuestionsSimpleCell& row);

    std::shared_ptr<MyQuestionListParam> param_;
    QList<std::shared_ptr<QuestionModel>> questionArray_;
    QHash<QString, std::shared_ptr<QuestionsSimpleCell>> offscreenCells_;
};

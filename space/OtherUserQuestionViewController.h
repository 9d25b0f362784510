#pragma once
#include "shell/BaseTableViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class GetOtherQuestionListParam;
class QuestionModel;
class QuestionsSimpleCell;

// Every question one other user asked, page by page, as plain question rows
// (no action button). Rows under review or rejected only say so; approved
// ones open the question page. The opener sets the title ("%@的提问") and
// otherUserQuestionListParam()->userid before pushing.
class OtherUserQuestionViewController : public BaseTableViewController {
public:
    static std::shared_ptr<OtherUserQuestionViewController> create();
    ~OtherUserQuestionViewController() override;

    static QString lastPageText();       // "已到最后一页"
    static QString underReviewText();    // "他的问题正在审核中"
    static QString rejectedText();       // "他的问题未通过审核"

    // Made on first use with flag 1 (questions asked); kept for the screen's life.
    std::shared_ptr<GetOtherQuestionListParam> otherUserQuestionListParam();
    // One measuring row per reuse identifier.
    QHash<QString, std::shared_ptr<QuestionsSimpleCell>>& offscreenCells() { return offscreenCells_; }
    QList<std::shared_ptr<QuestionModel>>& questionArray() { return questionArray_; }

    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    // 0 replaces the rows (emptied whatever the reply says), 1 appends.
    void getOtherQuestionListWithRefreshType(quint64 refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    OtherUserQuestionViewController();

private:
    std::shared_ptr<OtherUserQuestionViewController> self() {
        return std::static_pointer_cast<OtherUserQuestionViewController>(shared_from_this());
    }
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;

    std::shared_ptr<GetOtherQuestionListParam> param_;
    QHash<QString, std::shared_ptr<QuestionsSimpleCell>> offscreenCells_;
    QList<std::shared_ptr<QuestionModel>> questionArray_;
};

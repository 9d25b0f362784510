#pragma once
#include "shell/BaseTableViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class GetOtherQuestionListParam;
class MineLastAnswerCell;
class QuestionModel;

// Every question one other user answered, page by page, each row with the
// user's answer. A tap opens the question page whatever its review state.
// The opener sets the title ("%@的回复") and otherUserQuestionListParam()->userid
// before pushing.
class OtherUserAnserViewController : public BaseTableViewController {
public:
    static std::shared_ptr<OtherUserAnserViewController> create();
    ~OtherUserAnserViewController() override;

    static QString lastPageText();  // "已到最后一页"
    static QString titleFormat();   // "%1的回复"

    // Made on first use with flag 2 (answered questions); kept for the screen's life.
    std::shared_ptr<GetOtherQuestionListParam> otherUserQuestionListParam();
    QList<std::shared_ptr<QuestionModel>>& answerArray() { return answerArray_; }
    // The measuring row, under "cellKey".
    QHash<QString, std::shared_ptr<MineLastAnswerCell>>& offscreenCells() { return offscreenCells_; }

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
    OtherUserAnserViewController();

private:
    std::shared_ptr<OtherUserAnserViewController> self() {
        return std::static_pointer_cast<OtherUserAnserViewController>(shared_from_this());
    }
    std::shared_ptr<QuestionModel> questionAt(const IndexPath& indexPath) const;

    std::shared_ptr<GetOtherQuestionListParam> param_;
    QList<std::shared_ptr<QuestionModel>> answerArray_;
    QHash<QString, std::shared_ptr<MineLastAnswerCell>> offscreenCells_;
};

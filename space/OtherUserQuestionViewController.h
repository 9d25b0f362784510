#pragma once
#include "space/OtherUserQuestionListBase.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class QuestionModel;
class QuestionsSimpleCell;

// Every question one other user asked, page by page, as plain question rows
// (no action button). Rows under review or rejected only say so; approved
// ones open the question page. The opener sets the title ("%@的提问") and
// otherUserQuestionListParam()->userid before pushing.
class OtherUserQuestionViewController : public OtherUserQuestionListBase {
public:
    static std::shared_ptr<OtherUserQuestionViewController> create();
    ~OtherUserQuestionViewController() override;

    static QString underReviewText();  // "他的问题正在审核中"
    static QString rejectedText();     // "他的问题未通过审核"

    // Asks with flag 1 (questions asked).
    QList<std::shared_ptr<QuestionModel>>& questionArray() { return rows(); }
    // One measuring row per reuse identifier.
    QHash<QString, std::shared_ptr<QuestionsSimpleCell>>& offscreenCells() { return offscreenCells_; }

    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    OtherUserQuestionViewController();

private:
    QHash<QString, std::shared_ptr<QuestionsSimpleCell>> offscreenCells_;
};

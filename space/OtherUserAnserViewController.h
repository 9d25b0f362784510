#pragma once
#include "space/OtherUserQuestionListBase.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class MineLastAnswerCell;
class QuestionModel;

// Every question one other user answered, page by page, each row with the
// user's answer. A tap opens the question page whatever its review state.
// The opener sets the title ("%@的回复") and otherUserQuestionListParam()->userid
// before pushing.
class OtherUserAnserViewController : public OtherUserQuestionListBase {
public:
    static std::shared_ptr<OtherUserAnserViewController> create();
    ~OtherUserAnserViewController() override;

    static QString titleFormat();  // "%1的回复"

    // Asks with flag 2 (answered questions).
    QList<std::shared_ptr<QuestionModel>>& answerArray() { return rows(); }
    // The measuring row, under "cellKey".
    QHash<QString, std::shared_ptr<MineLastAnswerCell>>& offscreenCells() { return offscreenCells_; }

    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    OtherUserAnserViewController();

private:
    QHash<QString, std::shared_ptr<MineLastAnswerCell>> offscreenCells_;
};

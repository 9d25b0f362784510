#pragma once
#include "feed/cells/NewQuestionHasStateAndAnswerNoConditionCell.h"

// An answered question with both lines under the strip: the user's own
// line at the left, filled, and the achievement line at the right. No list
// shows it.
class NewQuestionHasStateAndAnswerConditionCell : public NewQuestionHasStateAndAnswerNoConditionCell {
public:
    static std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell> create();
    ~NewQuestionHasStateAndAnswerConditionCell() override;

    static QString nibName();  // the class name, also its reuse identifier
    static void registerNib() { registerNibOf<NewQuestionHasStateAndAnswerConditionCell>(); }
    static std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell> cellWithTableView(UITableView& table);

    UILabel* conditionLabel() const { return conditionLabel_.get(); }

    void setQuestionModel(const std::shared_ptr<QuestionModel>& question) override;
    void awakeFromNib() override;

protected:
    NewQuestionHasStateAndAnswerConditionCell();
    void buildBottom() override;

private:
    std::shared_ptr<UILabel> conditionLabel_;
};

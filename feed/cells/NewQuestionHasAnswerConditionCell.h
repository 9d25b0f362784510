#pragma once
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"

// An answered question with its achievement line under the strip at the
// right ("第10个"回答"达成!" at 10, 15, 20 ...). No list shows it.
class NewQuestionHasAnswerConditionCell : public NewQuestionNoStateAndAnswerNoConditionCell {
public:
    static std::shared_ptr<NewQuestionHasAnswerConditionCell> create();
    ~NewQuestionHasAnswerConditionCell() override;

    static QString nibName();  // the class name, also its reuse identifier
    static void registerNib() { registerNibOf<NewQuestionHasAnswerConditionCell>(); }
    static std::shared_ptr<NewQuestionHasAnswerConditionCell> cellWithTableView(UITableView& table);

    UILabel* conditionLabel() const { return conditionLabel_.get(); }

    void setQuestionModel(const std::shared_ptr<QuestionModel>& question) override;
    void awakeFromNib() override;

protected:
    NewQuestionHasAnswerConditionCell();
    void buildBottom() override;

private:
    std::shared_ptr<UILabel> conditionLabel_;
};

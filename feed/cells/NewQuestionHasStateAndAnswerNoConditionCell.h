#pragma once
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"

// An answered question with a state line under the strip that its filling
// leaves empty (what the line would say is open). No list shows it.
class NewQuestionHasStateAndAnswerNoConditionCell : public NewQuestionNoStateAndAnswerNoConditionCell {
public:
    static std::shared_ptr<NewQuestionHasStateAndAnswerNoConditionCell> create();
    ~NewQuestionHasStateAndAnswerNoConditionCell() override;

    static QString nibName();  // the class name, also its reuse identifier
    static void registerNib() { registerNibOf<NewQuestionHasStateAndAnswerNoConditionCell>(); }
    static std::shared_ptr<NewQuestionHasStateAndAnswerNoConditionCell> cellWithTableView(UITableView& table);

    UILabel* stateLabel() const { return stateLabel_.get(); }

    void setQuestionModel(const std::shared_ptr<QuestionModel>& question) override;
    void awakeFromNib() override;

protected:
    explicit NewQuestionHasStateAndAnswerNoConditionCell(const QString& reuseIdentifier = nibName());
    void buildBottom() override;

private:
    std::shared_ptr<UILabel> stateLabel_;
};

#pragma once
#include "feed/cells/NewQuestionCell.h"

// A question shown with the signed-in user's own line under its picture
// ("<name>の脑洞"), below a rule; no answers part. No list shows it.
class NewQuestionHasStateCell : public NewQuestionCell {
public:
    static std::shared_ptr<NewQuestionHasStateCell> create();
    ~NewQuestionHasStateCell() override;

    static QString nibName();  // the class name, also its reuse identifier
    static void registerNib() { registerNibOf<NewQuestionHasStateCell>(); }
    static std::shared_ptr<NewQuestionHasStateCell> cellWithTableView(UITableView& table);

    UIView* sepLineView() const { return sepLineView_.get(); }
    UILabel* stateLabel() const { return stateLabel_.get(); }

    void setQuestionModel(const std::shared_ptr<QuestionModel>& question) override;
    void awakeFromNib() override;

protected:
    NewQuestionHasStateCell();
    void buildBottom() override;

private:
    std::shared_ptr<UIView> sepLineView_;
    std::shared_ptr<UILabel> stateLabel_;
};

#pragma once

#include "platform/ui/UITableViewCell.h"

class QuestionModel;
class UILabel;
class UITableView;

// A question another user answered: a greeting line with the role and the
// question, then the first answer with its author. Display only.
class MineLastAnswerCell : public UITableViewCell {
public:
    static QString nibName() { return QStringLiteral("MineLastAnswerCell"); }
    // The resource: the two labels full width with 15-pt side margins, 10 pt
    // apart and 10 pt from the top and bottom.
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // A new row from the resource (its last top-level view).
    static std::shared_ptr<MineLastAnswerCell> loadFromNib();
    // A dequeued "MineLastAnswerCell", else a new one from the resource.
    static std::shared_ptr<MineLastAnswerCell> CellWithTableView(UITableView& tableView);

    const std::shared_ptr<QuestionModel>& questionModel() const { return questionModel_; }
    void setQuestionModel(const std::shared_ptr<QuestionModel>& question);

    UIView* lineView() const { return lineView_.get(); }
    std::shared_ptr<UILabel> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<UILabel> answerLabel() const { return answerLabel_.lock(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    MineLastAnswerCell();

private:
    void buildResourceViews();

    std::shared_ptr<QuestionModel> questionModel_;
    std::shared_ptr<UIView> lineView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UILabel> answerLabel_;
};

#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class QuestionModel;
class UIImageView;
class UILabel;

// A question row of the new-question family with the role's name, an answer
// line and a state line beside its picture and the question under them,
// closed by a thin rule. Built from its view resource (named like the
// class); no list uses it, and filling it only keeps the question.
class NewAnswerConditionCell : public UITableViewCell {
public:
    static std::shared_ptr<NewAnswerConditionCell> create();
    ~NewAnswerConditionCell() override;

    static QString nibName();  // "NewAnswerConditionCell"
    static void registerNib();

    static constexpr CGFloat kSide = 13;
    static constexpr CGFloat kFigureSide = 45;

    const std::shared_ptr<QuestionModel>& questionModel() const { return questionModel_; }
    void setQuestionModel(const std::shared_ptr<QuestionModel>& question) { questionModel_ = question; }

    UILabel* questionContentLabel() const { return questionContentLabel_.get(); }
    UIImageView* figureImageView() const { return figureImageView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UILabel* stateLabel() const { return stateLabel_.get(); }
    UIView* separatorLine() const { return separatorLine_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    NewAnswerConditionCell();

private:
    void buildViews();

    std::shared_ptr<QuestionModel> questionModel_;
    std::shared_ptr<UILabel> questionContentLabel_;
    std::shared_ptr<UIImageView> figureImageView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UILabel> stateLabel_;
    std::shared_ptr<UIView> separatorLine_;
};

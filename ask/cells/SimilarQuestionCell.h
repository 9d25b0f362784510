#pragma once

#include "platform/ui/UITableViewCell.h"

class QuestionModel;
class UILabel;

// A question already asked that resembles the one being written: its text
// and, under it, how many replies and roles it has.
class SimilarQuestionCell : public UITableViewCell {
public:
    static std::shared_ptr<SimilarQuestionCell> create();
    ~SimilarQuestionCell() override;

    static QString identifier();  // "SimilarQuestionCell"
    static constexpr CGFloat kHeight = 60;

    std::shared_ptr<QuestionModel> question() const { return question_; }
    void setQuestion(std::shared_ptr<QuestionModel> question);

    UILabel* questionLabel() const { return questionLabel_.get(); }
    UILabel* countLabel() const { return countLabel_.get(); }

    void layoutSubviews() override;

protected:
    SimilarQuestionCell();

private:
    void build();

    std::shared_ptr<QuestionModel> question_;
    std::shared_ptr<UILabel> questionLabel_;
    std::shared_ptr<UILabel> countLabel_;
};

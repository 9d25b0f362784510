#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class QuestionModel;
class UIImageView;
class UILabel;
class UITableView;

// A question about a news item: the answer icon and count at the left, the
// role greeted ("Hi，…") and the question under it; the row grows with both
// texts (5 + title + 5 + text + 5) where its list lets it.
class NewsCorrelationQuestionCell : public UITableViewCell {
public:
    static std::shared_ptr<NewsCorrelationQuestionCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = identifier());
    ~NewsCorrelationQuestionCell() override;
    static QString identifier();  // "NewsCorrelationQuestionCell"
    // A reused row of the table, or a new one.
    static std::shared_ptr<NewsCorrelationQuestionCell> cellWithTableView(UITableView& table);

    std::shared_ptr<QuestionModel> questionModel() const { return questionModel_; }
    void setQuestionModel(const std::shared_ptr<QuestionModel>& model);
    bool didSetup() const { return didSetup_; }

    UIImageView* answerCountIcon() const { return answerCountIcon_.get(); }
    UILabel* answerCountLabel() const { return answerCountLabel_.get(); }
    UILabel* questionTitleLabel() const { return questionTitleLabel_.get(); }
    UILabel* questionContentLabel() const { return questionContentLabel_.get(); }

    void awakeFromNib() override {}
    void layoutUI();
    void updateConstraints() override;

protected:
    NewsCorrelationQuestionCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    std::shared_ptr<QuestionModel> questionModel_;
    bool didSetup_ = false;
    std::shared_ptr<UIImageView> answerCountIcon_;
    std::shared_ptr<UILabel> answerCountLabel_;
    std::shared_ptr<UILabel> questionTitleLabel_;
    std::shared_ptr<UILabel> questionContentLabel_;
};

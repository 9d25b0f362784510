#pragma once
#include "platform/ui/UITableViewCell.h"
#include "widgets/PraiseTapGate.h"

#include <functional>
#include <memory>

class RecommentQuestionModel;
class UIButton;
class UIImageView;
class UILabel;

// A recommended answer: the question line, a rule, the answering role's
// round picture and name, the answer on two lines, the state line and the
// praise button, which alone ties the row's bottom (37 pt under the answer).
class RecommentAnswerCell : public UITableViewCell {
public:
    using PraiseBlock = std::function<void(RecommentAnswerCell& cell)>;

    static std::shared_ptr<RecommentAnswerCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = className());
    ~RecommentAnswerCell() override;

    static QString className();  // "RecommentAnswerCell"

    const std::shared_ptr<RecommentQuestionModel>& recommentQuestionModel() const { return item_; }
    void setRecommentQuestionModel(const std::shared_ptr<RecommentQuestionModel>& item);

    // Runs with the row after the press of a praise not given yet.
    const PraiseBlock& praiseBlock() const { return praiseBlock_; }
    void setPraiseBlock(PraiseBlock block) { praiseBlock_ = std::move(block); }

    UILabel* questionLabel() const { return questionLabel_.get(); }
    UIView* sepLineView() const { return sepLineView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UIImageView* figureImageView() const { return figureImageView_.get(); }
    UILabel* stateLabel() const { return stateLabel_.get(); }
    UIButton* praiseButton() const { return praiseButton_.get(); }

    void praiseButtonClik();

protected:
    RecommentAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void layoutUI();
    QString shownAnswerId() const;

    std::shared_ptr<RecommentQuestionModel> item_;
    PraiseBlock praiseBlock_;
    PraiseTapGate praiseGate_;
    std::shared_ptr<UILabel> questionLabel_;
    std::shared_ptr<UIView> sepLineView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UIImageView> figureImageView_;
    std::shared_ptr<UILabel> stateLabel_;
    std::shared_ptr<UIButton> praiseButton_;
};

#pragma once
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <functional>

class MainAnswerModel;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// One main answer of an essence picture as a section header: round avatar,
// name, answer text, a hairline at the bottom and, in selection mode (option
// type 1), a check box. Setting an answer measures it: the header's own
// height becomes the height the answer needs. The content is laid out for
// the screen's width from x = 56, whatever the header's own width.
class EssenceMainAnswerHeaderView : public UITableViewHeaderFooterView {
public:
    using Block = std::function<void(EssenceMainAnswerHeaderView&)>;

    static const QString headerIdentifier;  // "MainAnswerID"
    // Width of the check box in selection mode.
    static constexpr CGFloat checkBoxSide = 40;

    // A header from the table's reuse queue; a new one (the class registered
    // for the identifier on first use) gets `optionType`, a reused one keeps
    // its own.
    static std::shared_ptr<EssenceMainAnswerHeaderView> headerWithTableView(UITableView& tableView,
                                                                            quint64 optionType);
    // A table header: white content.
    static std::shared_ptr<EssenceMainAnswerHeaderView> create(const QString& reuseIdentifier);
    // The check box of selection mode, shared with the reply row.
    static std::shared_ptr<UIButton> makeCheckButton();
    // A plain one (measuring templates): subviews only.
    static std::shared_ptr<EssenceMainAnswerHeaderView> createPlain(const CGRect& frame = CGRect());
    ~EssenceMainAnswerHeaderView() override;

    const std::shared_ptr<MainAnswerModel>& mainAnswer() const { return mainAnswer_; }
    void setMainAnswer(const std::shared_ptr<MainAnswerModel>& mainAnswer);
    quint64 optionType() const { return optionType_; }
    void setOptionType(quint64 type) { optionType_ = type; }

    Block checkBlock;

    UIImageView* leftHeaderView() const { return leftHeaderView_.get(); }
    UIView* rigthContentView() const { return rigthContentView_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UIButton* checkButton() const { return checkButton_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UIView* bottomLineView() const { return bottomLineView_.get(); }

    void layoutSubviews() override;

protected:
    EssenceMainAnswerHeaderView(const QString& reuseIdentifier, const CGRect& frame);

private:
    void build();
    void checkTapped();

    std::shared_ptr<MainAnswerModel> mainAnswer_;
    quint64 optionType_ = 0;
    std::shared_ptr<UIImageView> leftHeaderView_;
    std::shared_ptr<UIView> rigthContentView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UIButton> checkButton_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UIView> bottomLineView_;
};

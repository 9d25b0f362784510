#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <functional>

class HorizMenu;
class QuestionModel;
class UIButton;
class UIImageView;

// The head of a question: its picture, "Hi,<role>", the question text, the
// reply and role counts, and a menu to report, mark boring or delete it. It
// makes no request: the actions go to the owner through the blocks, each given
// the header (the picture block its image view). After every layout pass the
// header is exactly as tall as its content, so the owner sets it as the
// table's header again after each setQuestion.
class QuestionHeaderView : public UITableViewHeaderFooterView, public SharedSelf<QuestionHeaderView> {
public:
    using Block = std::function<void(QuestionHeaderView&)>;

    // White content; the question page makes it (0, 0, screen width, 0).
    static std::shared_ptr<QuestionHeaderView> create(const CGRect& frame = CGRect());
    // As wide as the screen.
    static std::shared_ptr<QuestionHeaderView> createScreenWide();
    ~QuestionHeaderView() override;

    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    void setQuestion(const std::shared_ptr<QuestionModel>& question);

    std::function<void(UIImageView&)> headerIconImageViewBlock;
    Block reportBlock;
    Block boringBlock;
    Block deleteBlock;

    UIImageView* headerIconImageView() const { return headerIconImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* questionLabel() const { return questionLabel_.get(); }
    UILabel* replyNumberLabel() const { return replyNumberLabel_.get(); }
    UILabel* roleNumberLabel() const { return roleNumberLabel_.get(); }
    UIButton* optionButton() const { return optionButton_.get(); }
    UIView* bottomSepView() const { return bottomSepView_.get(); }
    const std::shared_ptr<HorizMenu>& menu() const { return menu_; }

    void optionButtonClik();
    void layoutSubviews() override;

protected:
    explicit QuestionHeaderView(const CGRect& frame);

private:
    void build();
    void runBlock(const Block& block);
    void reportItemClick(UIView& item);
    void boringItemClick(UIView& item);
    void deleteItemClick(UIView& item);

    std::shared_ptr<QuestionModel> question_;
    std::shared_ptr<UIImageView> headerIconImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> questionLabel_;
    std::shared_ptr<UILabel> replyNumberLabel_;
    std::shared_ptr<UILabel> roleNumberLabel_;
    std::shared_ptr<UIButton> optionButton_;
    std::shared_ptr<UIView> bottomSepView_;
    std::shared_ptr<HorizMenu> menu_;
};

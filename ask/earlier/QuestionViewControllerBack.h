#pragma once

#include "ask/QuestionFormViewController.h"
#include "platform/ui/SharedSelf.h"

#include <array>

class QuestionSaveParam;
class QuestionSaveResult;
class QuestionSuccessViewController;
class UIControl;

// Asking on one screen: the role and question of the first step, a tick box
// for inviting cosplayers afterwards and one of three categories, published
// at once with "发布" (without a picture). No screen opens it.
class QuestionViewControllerBack : public QuestionFormViewController,
                                   public SharedSelf<QuestionViewControllerBack> {
public:
    static std::shared_ptr<QuestionViewControllerBack> create();
    ~QuestionViewControllerBack() override;
    static void registerTypes();  // "QuestionViewControllerBack"

    static constexpr int kCategories = 3;
    static constexpr CGFloat kCheckSide = 40;
    static constexpr CGFloat kOptionWidth = 90;
    static constexpr CGFloat kOptionHeight = 25;

    // ---- State.
    UIButton* checkButton() const { return checkButton_.get(); }
    UILabel* checkLabel() const { return checkLabel_.get(); }
    const std::array<std::shared_ptr<UIButton>, kCategories>& optionButtons() const { return optionButtons_; }
    UIButton* selectedButton() const { return selectedButton_.get(); }
    std::shared_ptr<QuestionSaveParam> param() const { return param_; }
    bool anonymity() const { return anonymity_; }
    std::shared_ptr<QuestionSaveResult> questionResult() const { return questionResult_; }
    // The question-posted screen made on the counter's max branch (never shown).
    std::shared_ptr<QuestionSuccessViewController> successVC() const { return successVC_; }

    // ---- Actions.
    void selectedButtonClick(UIControl& sender);
    void checkButtonClick();
    void updateSendButtonState() override;
    void sendButtonClick() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The list and the question field: a drag ends editing of the question only.
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    // Similar questions are fetched and kept, never shown.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;

protected:
    QuestionViewControllerBack();
    bool searchNeedsRole() const override { return false; }
    void questionChangedByUser() override;
    void layoutForm() override;

private:
    void buildOptions();
    void getQuestionCategoryList();
    void restoreSendButton();
    // With the box ticked, the invitation screen for the new question.
    void offerInvitation(const std::shared_ptr<QuestionSaveResult>& result);
    void returnToSource();
    void makeSuccessVC();

    std::shared_ptr<UIButton> checkButton_;
    std::shared_ptr<UILabel> checkLabel_;
    std::array<std::shared_ptr<UIButton>, kCategories> optionButtons_;
    std::shared_ptr<UIButton> selectedButton_;
    std::shared_ptr<QuestionSaveParam> param_;
    bool anonymity_ = false;
    std::shared_ptr<QuestionSaveResult> questionResult_;
    std::shared_ptr<QuestionSuccessViewController> successVC_;
};

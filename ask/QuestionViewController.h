#pragma once

#include "ask/QuestionFormViewController.h"
#include "platform/ui/SharedSelf.h"

class RoleModel;

// The first step of asking: whom to ask (the role field, with the custom
// role picker offered once) and what (the question field). Questions like
// the one being typed are fetched after a pause and listed below; a tap
// copies one into the field. "下一步" checks both texts and pushes step 2.
class QuestionViewController : public QuestionFormViewController, public SharedSelf<QuestionViewController> {
public:
    static std::shared_ptr<QuestionViewController> create();
    ~QuestionViewController() override;
    static void registerTypes();  // "QuestionViewController"

    static constexpr double kPickerDelay = 0.5;

    bool edited() const { return edited_; }

    void updateSendButtonState() override;
    void sendButtonClick() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The list and the question field: a drag ends editing of both fields.
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    // Where posting returns: the screen the opener named, else the one this
    // screen was pushed from, so that asking ends where it began.
    std::shared_ptr<UIViewController> screenAskedFrom() const;

protected:
    QuestionViewController();
    bool searchNeedsRole() const override { return true; }
    void roleBeganEditing() override;

private:
    void offerCustomRole();
    void customRoleConfirmed(const std::shared_ptr<RoleModel>& role);

    bool edited_ = false;
};

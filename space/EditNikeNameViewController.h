/*
 * Declares the nickname screen: its fixed texts, the length limit modifyAction checks, and the
 * success block that runs after a confirmed change. Instances come only from create(), because the
 * constructor is protected and the implementation relies on shared_from_this.
 */
#pragma once
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/EditNikeNameScreen.h"

#include <functional>
#include <memory>

class UIButton;
class UITextField;

// Changes the signed-in user's nickname. The server's acceptance stores the
// name in the account and announces it with kChangeUserInfoNotification.
class EditNikeNameViewController : public BaseViewController, public EditNikeNameScreen {
public:
    static std::shared_ptr<EditNikeNameViewController> create();
    ~EditNikeNameViewController() override;

    static QString titleText();        // "修改昵称"
    static QString placeholderText();  // "真实用户昵称"
    static QString saveText();         // "保存"
    static QString emptyText();        // "昵称不能为空"
    static QString tooLongText();      // "昵称应少于15字"
    static QString doneText();         // "修改成功"
    // Compared with QString::size(), so it counts UTF-16 units, and a name of exactly this length
    // is accepted.
    static constexpr qsizetype kMaxLength = 15;

    std::function<void()> SuccessBlock() const { return successBlock_; }
    // Stored as given, and called, if set, only after the server accepted the name and the account
    // was saved.
    void setSuccessBlock(std::function<void()> block) override { successBlock_ = std::move(block); }
    UITextField* textField() const { return textField_.get(); }
    UIButton* saveButton() const { return saveButton_.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void modifyAction(UIButton& sender);
    void update();

protected:
    EditNikeNameViewController();

private:
    std::function<void()> successBlock_;
    std::shared_ptr<UITextField> textField_;
    std::shared_ptr<UIButton> saveButton_;
};

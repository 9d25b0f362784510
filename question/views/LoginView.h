#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UILabel;

// The role keyboard's prompt for a user who is not signed in: a line of
// text and a round login button under it.
class LoginView : public UIView {
public:
    static std::shared_ptr<LoginView> create(const CGRect& frame);
    ~LoginView() override;

    // Runs when the button is tapped.
    std::function<void()> loginBlock;

    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIButton* loginButton() const { return loginButton_.get(); }

protected:
    explicit LoginView(const CGRect& frame);

private:
    void build();
    void loginButtonClick();

    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIButton> loginButton_;
};

#pragma once

#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"
#include "shell/contracts/LoginOutcome.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

struct Error;
struct SnsAccount;
class UIButton;
class UIImageView;
class UILabel;
class UIView;
class UserModel;

// The modal social login screen: a QQ or Weibo login through the share kit,
// the server login that maps that account to a user of ours, the offer to
// merge work done anonymously, and an optional anonymous way out.
class ThreerdLoginViewController : public UIViewController, public SharedSelf<ThreerdLoginViewController> {
public:
    static std::shared_ptr<ThreerdLoginViewController> create();
    ~ThreerdLoginViewController() override;

    using LoginSuccessBlock =
        std::function<void(const std::shared_ptr<ThreerdLoginViewController>& screen, LoginOutcome type)>;
    // Kept for presenters; no path of this screen calls it.
    using LoginFailureBlock =
        std::function<void(const std::shared_ptr<ThreerdLoginViewController>& screen, const Error& error)>;
    using BackBlock = std::function<void()>;

    void setTipsText(const QString& text);
    QString tipsText() const { return tipsText_; }
    void setShowAnonymous(bool show);
    bool showAnonymous() const { return showAnonymous_; }
    void setLoginSuccessBlock(LoginSuccessBlock block) { loginSuccessBlock_ = std::move(block); }
    const LoginSuccessBlock& loginSuccessBlock() const { return loginSuccessBlock_; }
    void setLoginFailureBlock(LoginFailureBlock block) { loginFailureBlock_ = std::move(block); }
    const LoginFailureBlock& loginFailureBlock() const { return loginFailureBlock_; }
    void setBackBlock(BackBlock block) { backBlock_ = std::move(block); }
    const BackBlock& backBlock() const { return backBlock_; }
    // A still of the window taken by the presenter; blurred at layout.
    void setBackgroundImage(const UIImage& image) { backgroundImage_ = image; }
    const UIImage& backgroundImage() const { return backgroundImage_; }

    // Views made at layout (null before the view loads).
    std::shared_ptr<UIImageView> backImageView() const { return backImageView_; }
    std::shared_ptr<UIImageView> headIconImageView() const { return headIconImageView_; }
    std::shared_ptr<UILabel> tipsLabel() const { return tipsLabel_; }

    void viewDidLoad() override;
    void layoutUI();

    void backAction();
    void shareButtonClick(UIButton& button);
    // "qq" or "sina".
    void loginWithPlatformType(const QString& platform);
    void logginWithSNSAccount(const SnsAccount& account);
    void saveUserInfo(const std::shared_ptr<UserModel>& user);
    void alertMergerDataInfo();
    // The merge question's answer: 0 keeps the lists, 1 merges.
    void alertViewClickedButtonAtIndex(int buttonIndex);
    void mergerData();
    void answerDataMerger();
    void questionDataMerger();
    void shareDataMerger();
    void anonymousLoginButtonClicK(UIButton& button);

protected:
    ThreerdLoginViewController();

private:
    void callLoginSuccess(LoginOutcome type);

    QString tipsText_;
    bool showAnonymous_ = false;
    LoginSuccessBlock loginSuccessBlock_;
    LoginFailureBlock loginFailureBlock_;
    BackBlock backBlock_;
    UIImage backgroundImage_;
    std::shared_ptr<UIImageView> backImageView_;
    std::shared_ptr<UIImageView> headIconImageView_;
    std::shared_ptr<UILabel> tipsLabel_;
    std::weak_ptr<UIButton> anonymousButton_;
};

#pragma once
#include "platform/kits/MessageComposer.h"
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseViewController.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;
class ShrareToolView;

// Invite friends: a white panel at the bottom with the download QR picture,
// "邀请好友", a grid of the installed platforms and "短信", and "返 回". A
// platform posts the download invitation; "短信" opens the SMS composer.
class InviteFriendViewController : public BaseViewController, public SharedSelf<InviteFriendViewController> {
public:
    static std::shared_ptr<InviteFriendViewController> create();
    ~InviteFriendViewController() override;

    static QString inviteTitle();  // "给大家推荐一款非常好玩的APP:"
    static QString inviteBody();   // the post's body, the site address last
    static QString smsBody();      // the SMS text, the site address last

    // Run each time the screen has disappeared, when set.
    std::function<void()> dismissHandler;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void layoutUI();
    void backClick(UIButton& sender);
    void shareWithShareClitenType(quint64 clientType);
    void shareToPlatformType(const QString& platform);
    void showMessageView();
    void messageComposeViewControllerDidFinishWithResult(const std::shared_ptr<UIViewController>& composer,
                                                         MessageComposeResult result);

    UIView* panel() const { return panel_.get(); }
    UIImageView* qrImageView() const { return qrImageView_.get(); }
    UILabel* hintLabel() const { return hintLabel_.get(); }
    UIImageView* arrowImageView() const { return arrowImageView_.get(); }
    UILabel* inviteLabel() const { return inviteLabel_.get(); }
    ShrareToolView* grid() const { return grid_.get(); }
    UIButton* backButton() const { return backButton_.get(); }

protected:
    InviteFriendViewController();

private:
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UIImageView> qrImageView_;
    std::shared_ptr<UILabel> hintLabel_;
    std::shared_ptr<UIImageView> arrowImageView_;
    std::shared_ptr<UILabel> inviteLabel_;
    std::shared_ptr<ShrareToolView> grid_;
    std::shared_ptr<UIButton> backButton_;
};

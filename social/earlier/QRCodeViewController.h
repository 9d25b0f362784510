#pragma once
#include "shell/bases/BaseViewController.h"

class UIButton;
class UIImageView;
class UILabel;

// The full-screen download code: a slogan, the app's QR picture and a hint
// under it, centred on white. Nothing opens it; the settings use the invite
// panel instead.
class QRCodeViewController : public BaseViewController {
public:
    static std::shared_ptr<QRCodeViewController> create();
    ~QRCodeViewController() override;

    static constexpr CGFloat kQRSide = 200;

    void viewDidLoad() override;
    // Pops the screen. Only the unplaced back button calls it.
    using BaseViewController::backAction;
    void backAction(UIButton& sender);

    UILabel* sloganLabel() const { return sloganLabel_.get(); }
    UIImageView* qrImageView() const { return qrImageView_.get(); }
    UILabel* hintLabel() const { return hintLabel_.get(); }
    // Made on load and never added to a view.
    UIButton* backButton() const { return backButton_.get(); }

protected:
    QRCodeViewController();

private:
    std::shared_ptr<UILabel> sloganLabel_;
    std::shared_ptr<UIImageView> qrImageView_;
    std::shared_ptr<UILabel> hintLabel_;
    std::shared_ptr<UIButton> backButton_;
};

#pragma once
#include "shell/bases/BaseViewController.h"

class UIButton;

// An empty screen. It makes a back button and leaves it out of its view,
// so nothing shows.
class LoveLittleFoxViewController : public BaseViewController {
public:
    static std::shared_ptr<LoveLittleFoxViewController> create();
    ~LoveLittleFoxViewController() override;

    static constexpr CGFloat kBackWidth = 40;
    static constexpr CGFloat kBackHeight = 36;

    // The back button made on load, in no view.
    std::shared_ptr<UIButton> backButton() const { return backButton_; }

    void viewDidLoad() override;

protected:
    LoveLittleFoxViewController();

private:
    std::shared_ptr<UIButton> backButton_;
};

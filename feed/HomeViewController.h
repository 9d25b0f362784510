#pragma once
#include "widgets/screens/ViewPagerController.h"

// The home tab's root. For now a pager with no tabs; on the very first start
// its view load lays the question guide over the whole window.
class HomeViewController : public ViewPagerController {
public:
    static std::shared_ptr<HomeViewController> create();
    ~HomeViewController() override;

    static QString guideImageName();  // "firstQuestion"
    // The bar's leftmost 50 pt stay uncovered by the guide.
    static constexpr CGFloat guideBarCoverX = 50;

    void viewDidLoad() override;

protected:
    HomeViewController();

private:
    void showFirstOpenGuide();
};

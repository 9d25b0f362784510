#pragma once
#include "platform/ui/UIView.h"
#include "shell/contracts/HonourGuideScreen.h"

#include <memory>

// The badge guide: a full-screen page in the modal container with one tall
// picture, its title over the picture's top edge, and the guide page's close
// button. Used only for its opening operation; every opening builds new views.
class HonourGuideView : public UIView, public HonourGuideScreen {
public:
    static std::shared_ptr<HonourGuideView> create();

    static constexpr CGFloat kContentTop = 45;
    static constexpr CGFloat kTitleHeight = 20;

    void alertGuideViewWithImageName(const QString& imageName, const QString& tipText,
                                     const UIColor& tipTextColor, const UIColor& backgroundColor) override;

protected:
    HonourGuideView() : UIView(CGRect()) {}
};

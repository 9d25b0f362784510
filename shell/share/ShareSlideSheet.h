#pragma once
#include "platform/ui/UIView.h"

class UIButton;
class UIGestureRecognizer;

// What the bottom share sheets have in common: the dimmed cover, the
// 0.26 s slide in and out, and the "返回" button under the grid.
class ShareSlideSheet : public UIView {
public:
    // Made on first use, dropped when the sheet has closed.
    std::shared_ptr<UIView> coverView();
    // The cover takes the host's bounds; the sheet slides up from below the
    // host's bottom edge, above the cover.
    void showSheetInView(const std::shared_ptr<UIView>& host);
    // Slides down out of the superview; then the sheet and the cover go.
    void closeSheet();
    void backButtonClick(UIButton& sender);
    void coverViewTap(UIGestureRecognizer& gesture);

    UIButton* backButton() const { return backButton_.get(); }
    // The cover while the sheet has one, without making it.
    UIView* cover() const { return cover_.get(); }

protected:
    explicit ShareSlideSheet(const CGRect& frame);
    virtual void runBackBlock() = 0;
    // "返回" at (30, top, width − 60, 40); the sheet's height becomes its
    // bottom + 10.
    void placeBackButton(CGFloat top);

private:
    std::shared_ptr<UIView> cover_;
    std::shared_ptr<UIButton> backButton_;
};

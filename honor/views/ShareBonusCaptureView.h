#pragma once
#include "platform/ui/UIView.h"

class UILabel;

// The red-packet picture posted with a red-packet share: whose packet it
// is and how much it holds, on a red card. Never shown on screen: the honor
// card fills a new one for every share and captures it at its own size.
class ShareBonusCaptureView : public UIView {
public:
    static std::shared_ptr<ShareBonusCaptureView> create();
    static QString nibName();  // "ShareBonusCaptureView"
    static void registerNib();
    // The last top-level view of the resource, or one made in code.
    static std::shared_ptr<ShareBonusCaptureView> shareBonusCaptureView();
    ~ShareBonusCaptureView() override;

    static constexpr CGFloat kWidth = 300;
    static constexpr CGFloat kHeight = 400;

    UILabel* roleName() const { return roleName_.lock().get(); }
    UILabel* moneyLabel() const { return moneyLabel_.lock().get(); }
    UILabel* roleTipLabel() const { return roleTipLabel_.lock().get(); }
    UILabel* bonourDescLabel() const { return bonourDescLabel_.lock().get(); }

    void layoutSubviews() override;

protected:
    ShareBonusCaptureView();

private:
    std::weak_ptr<UILabel> roleName_;
    std::weak_ptr<UILabel> moneyLabel_;
    std::weak_ptr<UILabel> roleTipLabel_;
    std::weak_ptr<UILabel> bonourDescLabel_;
};

#pragma once
#include "shell/contracts/MoreOptionCard.h"

class UIButton;
class UILabel;

// The user options card of the ranking screen: the round avatar button, the
// name and relation beside it, a separator, the participation and praise
// lines, and the follow and report buttons. Registered as the view
// resource the shell loads by name.
class MoreOptionView : public MoreOptionCard {
public:
    static std::shared_ptr<MoreOptionView> create();
    // The last view of the resource, styled; null when none is registered.
    static std::shared_ptr<MoreOptionView> moreOptionView();
    ~MoreOptionView() override;
    static void registerNib();

    static constexpr CGFloat kWidth = 260;
    static constexpr CGFloat kAvatarSide = 50;

    UIButton* reportButton() const override { return reportButton_.lock().get(); }
    UILabel* centerLabel() const override { return centerLabel_.lock().get(); }
    UILabel* realtionLabel() const override { return realtionLabel_.lock().get(); }
    UIButton* headerButton() const override { return headerButton_.lock().get(); }
    UILabel* partakeLabel() const override { return partakeLabel_.lock().get(); }
    UILabel* praiseLabel() const override { return praiseLabel_.lock().get(); }
    UIButton* attentionButton() const override { return attentionButton_.lock().get(); }
    UIView* lineView() const override { return lineView_.lock().get(); }

    void setAnonymous(bool anonymous) override;
    bool anonymous() const override { return anonymous_; }
    void setAttentionState(bool attentionState) override;
    bool attentionState() const override { return attentionState_; }
    void setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) override;
    std::shared_ptr<GetAttentionResult> attentionResult() const override { return nullptr; }
    void resetForNextUser() override;

    void awakeFromNib() override;
    void headerClick(UIButton& button);
    void reportButtonClick(UIButton& button);
    void attentionButtonClick(UIButton& button);

protected:
    MoreOptionView();

private:
    void build();

    bool anonymous_ = false;
    bool attentionState_ = false;
    std::weak_ptr<UIButton> reportButton_;
    std::weak_ptr<UILabel> centerLabel_;
    std::weak_ptr<UILabel> realtionLabel_;
    std::weak_ptr<UIButton> headerButton_;
    std::weak_ptr<UILabel> partakeLabel_;
    std::weak_ptr<UILabel> praiseLabel_;
    std::weak_ptr<UIButton> attentionButton_;
    std::weak_ptr<UIView> lineView_;
};

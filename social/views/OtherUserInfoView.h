#pragma once

#include "shell/contracts/OtherUserInfoCard.h"

class LayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;

// Another user's card: the round avatar, the name, the relation line, the
// participation and praise counts, and the follow and private-message
// pills. Laid out with constraints, so an owner fits its height at its
// width. Registered as the view resource the shell loads by name.
class OtherUserInfoView : public OtherUserInfoCard {
public:
    static std::shared_ptr<OtherUserInfoView> create();
    // The last view of the resource, styled; null when none is registered.
    static std::shared_ptr<OtherUserInfoView> otherUserInfoView();
    ~OtherUserInfoView() override;
    static void registerNib();

    static constexpr CGFloat kWidth = 280;
    static constexpr CGFloat kAvatarSide = 60;
    static QString anonymousText();  // "该用户匿名"
    static QString followText();     // "关注"
    static QString followedText();   // "已关注"
    static QString loadingText();    // "加载中..."
    static QString chatText();       // "私信"

    // ---- OtherUserInfoCard.
    void setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) override;
    std::shared_ptr<GetAttentionResult> attentionResult() const override { return attentionResult_.lock(); }
    void setAnonymous(bool anonymous) override;
    bool anonymous() const override { return anonymous_; }
    void attentionTheUserWithId(const QString& userId) override;

    bool attentionState() const { return attentionState_; }
    // Also writes the record's attention and the follow button's look.
    void setAttentionState(bool attentionState);
    // Only the follow button's normal-state title; the state stays as it is.
    void setAttentionStateTitle(const QString& title);

    void awakeFromNib() override;
    void headerClick();
    void attentionClick(UIButton& button);
    void chatClick(UIButton& button);

    UIButton* attentionButton() const { return attentionButton_.lock().get(); }
    UIImageView* userHeaderImageView() const { return userHeaderImageView_.lock().get(); }
    UILabel* userNameLabel() const { return userNameLabel_.lock().get(); }
    UIButton* relationButton() const { return relationButton_.lock().get(); }
    UILabel* attendNumberLabel() const { return attendNumberLabel_.lock().get(); }
    UILabel* praiseNumberLabel() const { return praiseNumberLabel_.lock().get(); }
    UIButton* chatButton() const { return chatButton_.lock().get(); }
    UILabel* attendLabel() const { return attendLabel_.lock().get(); }
    UILabel* praiseLabel() const { return praiseLabel_.lock().get(); }

protected:
    OtherUserInfoView();

private:
    void build();
    // The relation line takes its natural height, or none.
    void collapseRelation(bool collapse);

    std::weak_ptr<GetAttentionResult> attentionResult_;
    bool anonymous_ = false;
    bool attentionState_ = false;

    std::weak_ptr<UIButton> attentionButton_;
    std::weak_ptr<UIImageView> userHeaderImageView_;
    std::weak_ptr<UILabel> userNameLabel_;
    std::weak_ptr<UIButton> relationButton_;
    std::weak_ptr<UILabel> attendNumberLabel_;
    std::weak_ptr<UILabel> praiseNumberLabel_;
    std::weak_ptr<UIButton> chatButton_;
    std::weak_ptr<UILabel> attendLabel_;
    std::weak_ptr<UILabel> praiseLabel_;

    // The relation line's collapse, and the two arrangements of the card.
    std::shared_ptr<LayoutConstraint> relationHeight_;
    std::vector<std::shared_ptr<LayoutConstraint>> fullLayout_;
    std::vector<std::shared_ptr<LayoutConstraint>> anonymousLayout_;
};

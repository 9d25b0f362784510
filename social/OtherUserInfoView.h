/*
 * Declares the profile card for another user, built only through create() because the constructor
 * is protected, and overriding the card interface's attention-result, anonymity and follow
 * members. followed_ holds the follow state the card displays, which isShownFollowed() reports
 * apart from the attention result. The six subviews are owned here as shared pointers and handed
 * out as raw pointers without transferring ownership.
 */
#pragma once

#include "shell/OtherUserInfoCard.h"

class UIButton;
class UILabel;

// Another user's card: picture, name, relation, counts, and the follow and
// chat buttons. Registered as the view resource the shell loads by name.
class OtherUserInfoView : public OtherUserInfoCard {
public:
    // The only way to get an instance, since the constructor is protected.
    static std::shared_ptr<OtherUserInfoView> create();
    ~OtherUserInfoView() override;
    static void registerNib();

    // A fixed card width in points.
    static constexpr CGFloat kWidth = 280;

    void setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) override;
    std::shared_ptr<GetAttentionResult> attentionResult() const override { return attentionResult_.lock(); }
    void setAnonymous(bool anonymous) override;
    bool anonymous() const override { return anonymous_; }
    void attentionTheUserWithId(const QString& userId) override;
    // The follow state as the card shows it.
    bool isShownFollowed() const { return followed_; }

    CGSize fittingSizeAtWidth(CGFloat width) const override;

    UIButton* headerButton() const { return headerButton_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UILabel* relationLabel() const { return relationLabel_.get(); }
    UILabel* countLabel() const { return countLabel_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }
    UIButton* chatButton() const { return chatButton_.get(); }

protected:
    OtherUserInfoView();

private:
    void build();
    void fill();
    void showFollowState();
    void headerTapped();
    void attentionTapped();
    void chatTapped();

    // Held weakly: the card never keeps the result alive, and attentionResult() returns null once
    // its last owner releases it.
    std::weak_ptr<GetAttentionResult> attentionResult_;
    bool anonymous_ = false;
    bool followed_ = false;
    std::shared_ptr<UIButton> headerButton_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UILabel> relationLabel_;
    std::shared_ptr<UILabel> countLabel_;
    std::shared_ptr<UIButton> attentionButton_;
    std::shared_ptr<UIButton> chatButton_;
};

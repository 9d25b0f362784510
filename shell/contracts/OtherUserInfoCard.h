#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class GetAttentionResult;

// Another user's card (picture, name, relation, counts, follow and chat
// buttons) as the screens that show it see it. The social folder registers
// the view resource nibName(); the shell loads it by name.
class OtherUserInfoCard : public UIView {
public:
    static QString nibName();  // "OtherUserInfoView"
    // A new card from the resource, or null when none is registered.
    static std::shared_ptr<OtherUserInfoCard> otherUserInfoView();

    // Held weakly: the screen that loaded the person keeps it.
    virtual void setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) = 0;
    virtual std::shared_ptr<GetAttentionResult> attentionResult() const = 0;
    // Shows "该用户匿名" alone.
    virtual void setAnonymous(bool anonymous) = 0;
    virtual bool anonymous() const = 0;
    // Follows (or, when shown as followed, unfollows) the user and tells
    // the outcome.
    virtual void attentionTheUserWithId(const QString& userId) = 0;

    // The picture, the follow button (with the shown follow state) and the
    // chat button.
    std::function<void()> headerBlock;
    std::function<void(bool attention)> attentionBlock;
    std::function<void()> chatBlock;

protected:
    explicit OtherUserInfoCard(const CGRect& frame) : UIView(frame) {}
};

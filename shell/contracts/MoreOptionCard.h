#pragma once
#include "platform/ui/UIImageView.h"

#include <functional>
#include <memory>

class GetAttentionResult;
class NSAttributedString;
class UIButton;
class UILabel;

// The user options card (avatar, name, participation and praise lines,
// follow and report buttons) as the ranking screen sees it. The social
// folder registers the view resource nibName(); the owner fills the views
// and runs the follow request.
class MoreOptionCard : public UIImageView {
public:
    static QString nibName();  // "MoreOptionView"
    // A new card from the resource, or null when none is registered.
    static std::shared_ptr<MoreOptionCard> moreOptionView();
    // A count line: the two-character caption grey at 14, the value at 16
    // in `valueColour` ("参与12").
    static NSAttributedString countLine(const QString& caption, const QString& value,
                                        const UIColor& valueColour);

    virtual UIButton* reportButton() const = 0;
    virtual UILabel* centerLabel() const = 0;
    virtual UILabel* realtionLabel() const = 0;
    virtual UIButton* headerButton() const = 0;
    virtual UILabel* partakeLabel() const = 0;
    virtual UILabel* praiseLabel() const = 0;
    virtual UIButton* attentionButton() const = 0;
    virtual UIView* lineView() const = 0;

    // YES hides the participation and praise lines and the follow button.
    virtual void setAnonymous(bool anonymous) = 0;
    virtual bool anonymous() const = 0;
    // The follow button's look: "取消关注" on grey, or "关注" on red.
    virtual void setAttentionState(bool attentionState) = 0;
    virtual bool attentionState() const = 0;
    // Stores nothing: the owner keeps the record.
    virtual void setAttentionResult(const std::shared_ptr<GetAttentionResult>& result) = 0;
    virtual std::shared_ptr<GetAttentionResult> attentionResult() const = 0;
    // Before the next user's lookup: no name, no avatar, and the lines and
    // the follow button hidden until a successful fill shows them.
    virtual void resetForNextUser() = 0;

    std::function<void(bool selected)> attentionBlock;
    std::function<void()> reportBlock;
    std::function<void()> headerBlock;

protected:
    explicit MoreOptionCard(const CGRect& frame) : UIImageView(frame) {}
};

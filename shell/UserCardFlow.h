#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class BaseViewController;
class FDAlertView;
class GetAttentionResult;
class OtherUserInfoCard;

// Another user's card over a screen and what its buttons lead to: the
// user's space, following (after a login when needed) and a one-to-one
// chat. The screen keeps the flow; the flow holds the screen weakly. The
// card is made once and reused; each opening has a new container.
class UserCardFlow : public std::enable_shared_from_this<UserCardFlow> {
public:
    // `followTarget` gives the id the follow button follows.
    static std::shared_ptr<UserCardFlow> create(const std::shared_ptr<BaseViewController>& host,
                                                std::function<QString()> followTarget);
    ~UserCardFlow();

    static constexpr double kPushDelay = 0.1;

    // Made on first use, its three blocks set; null when no card is registered.
    std::shared_ptr<OtherUserInfoCard> card();
    const std::shared_ptr<FDAlertView>& alertView() const { return alertView_; }
    const std::shared_ptr<GetAttentionResult>& attentionResult() const { return attentionResult_; }

    // A lookup's reply: the person with `success`, else the anonymous card.
    // Either way the card takes its fitting height.
    void showResult(const std::shared_ptr<GetAttentionResult>& result);
    // A new container with the card, shown without animation, only while
    // the screen that keeps the flow is the one the user looks at: a reply
    // that lands after the user went on (a push over it, a screen presented
    // over it, another tab) shows nothing.
    void present();

    // The card's buttons.
    void openSpace();
    void follow();
    void chat();
    // Pushes the chat with the loaded person.
    void chatAction();

private:
    UserCardFlow() = default;
    std::shared_ptr<BaseViewController> host() const { return host_.lock(); }
    void hideAlert();

    std::weak_ptr<BaseViewController> host_;
    std::function<QString()> followTarget_;
    std::shared_ptr<OtherUserInfoCard> card_;
    std::shared_ptr<FDAlertView> alertView_;
    std::shared_ptr<GetAttentionResult> attentionResult_;
};

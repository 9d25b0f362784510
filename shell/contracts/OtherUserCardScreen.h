#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class GetOtherUserInfoResult;
class UIScrollView;

// What another user's space needs of the cards it presents over itself (the
// user's cosplay roles, honors, intimacy), which it makes by name: whose
// data to show, a handler for after the card has gone, and the list for the
// draggable transition.
class OtherUserCardScreen {
public:
    virtual ~OtherUserCardScreen() = default;
    virtual QString otherUserId() const = 0;
    virtual void setOtherUserId(const QString& userId) = 0;
    virtual std::shared_ptr<GetOtherUserInfoResult> userInfo() const = 0;
    virtual void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo) = 0;
    virtual void setDismissHandler(std::function<void()> handler) = 0;
    virtual std::shared_ptr<UIScrollView> scrollView() const = 0;
};

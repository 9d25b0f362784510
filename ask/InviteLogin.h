#pragma once
#include <functional>
#include <memory>

class BaseViewController;

// The login offered by an invitation tick box to a signed-out user: "请先登录",
// then the login screen over a picture of the window. Only a real login
// counts: staying anonymous there shows "邀请用户不能匿名登录" and keeps the
// login screen up.
class InviteLogin {
public:
    InviteLogin() = delete;

    // `signedIn` runs as the login screen starts to go, `dismissed` once it
    // has gone. The host's blocks hold it weakly.
    static void offer(const std::shared_ptr<BaseViewController>& host, std::function<void()> signedIn,
                      std::function<void()> dismissed);
};

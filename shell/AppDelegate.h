#pragma once

#include <memory>

class UserModel;

// The application's delegate. Here: the login gate and the current account,
// which every screen asks before a request that needs an account. Nothing is
// cached: each call reads the stores, so a login or logout shows at the next
// call. Login-state changes are broadcast through login_state::post().
class AppDelegate {
public:
    // Logged in: true while the server's login switch ("OpenAuthentic") is
    // off; otherwise exactly when the archived account has a non-empty userid.
    static bool isLogin();

    // The archived account, read anew on every call; with none, an empty
    // UserModel whose fields are all absent (never null).
    static std::shared_ptr<UserModel> user();
    // The current account is on the administrator list. Nobody signed in (an
    // absent or empty userid) is never an administrator.
    static bool isAdmin();

    // The data-saving switch's picture gate: while data saving is on, the
    // image loader's download policy loads pictures only when this is set.
    // Screens that always need their pictures set it while they are shown.
    // Off at start.
    static void showImage(bool show);
    static bool isShowImage();
};

#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "shell/contracts/LoginOutcome.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class AttentionUserResult;
class AttentionVirtualRoleResult;
class HonorCard;
class HonorModel;
struct Error;

// The base of the app's screens. It gives each screen the same frame (the
// app's one accent strip behind the status bar, a white root view, a white
// title label, an opaque red or a transparent bar) and the shared services:
// the shell's back hook (kBackNotification), the data-saving picture gate,
// the login presenter, following roles and users with the honor popup a
// follow can earn, a progress HUD and the memory-warning reaction.
//
// Server callbacks hold the screen weakly: a screen gone before its reply
// skips its own steps while the caller's callbacks still run.
class BaseViewController : public UIViewController,
                           public ProgressHUDDelegate,
                           public UIGestureRecognizerDelegate {
public:
    using Block = std::function<void()>;
    using LoginSuccessBlock = std::function<void(LoginOutcome type)>;
    using LoginFailureBlock = std::function<void(const Error& error)>;
    using RoleFollowSuccessBlock =
        std::function<void(const std::shared_ptr<AttentionVirtualRoleResult>& result)>;
    using UserFollowSuccessBlock = std::function<void(const std::shared_ptr<AttentionUserResult>& result)>;

    static std::shared_ptr<BaseViewController> create();
    ~BaseViewController() override;
    // Makes the base (and UIViewController) known to the type registry, so
    // that screens registered on it can be made and kind-checked by name.
    static void registerTypes();

    std::shared_ptr<BaseViewController> sharedBase() {
        return std::static_pointer_cast<BaseViewController>(shared_from_this());
    }

    // The status strip's tag inside the window's layout container.
    static constexpr int kTopStateViewTag = 400000;
    static constexpr CGFloat kTopStateViewHeight = 20;
    static QString postHonorDataKey();  // "KPostHonorData"
    // The class name the honor card shows on (subclasses included).
    static QString honorScreenTypeName();  // "HonorViewController"

    // ---- Properties.
    bool isTransparency() const { return transparency_; }
    // Transparent: no background or shadow image, translucent, clear. Opaque:
    // the accent colour as background image over white, not translucent; the
    // shadow image stays as it was. Nothing happens outside a stack.
    virtual void setTransparency(bool transparency);
    bool hidesBarsOnSwipe() const { return hidesBarsOnSwipe_; }
    // Passed to the stack at once; outside a stack it is only stored.
    void setHidesBarsOnSwipe(bool hides);
    // The key window's root: every modal screen opened here is presented from it.
    std::shared_ptr<UIViewController> rootViewController() const;
    // The screen a flow returns to; set by the screen that opens the flow.
    std::shared_ptr<UIViewController> sourceViewController() const { return sourceViewController_; }
    void setSourceViewController(std::shared_ptr<UIViewController> controller) {
        sourceViewController_ = std::move(controller);
    }
    // Run by backAction (the name is as callers know it).
    Block backBlcok() const { return backBlcok_; }
    void setBackBlcok(Block block) { backBlcok_ = std::move(block); }
    // The card kept by the honor popup; the honors screen empties it.
    std::shared_ptr<HonorCard> honorView() const { return honorView_; }
    void setHonorView(std::shared_ptr<HonorCard> card);
    // The HUD shown by showHUDWithText until it reports itself hidden, or
    // until the screen goes (which takes it down).
    std::shared_ptr<ProgressHUD> hud() const { return hud_; }

    // ---- The app's status strip (shared by every screen).
    // Hides or shows the strip; harmless when there is none yet.
    void setTopStateViewHide(bool hide);

    // ---- Life cycle.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    void memoryWarning();

    // The data-saving picture gate (AppDelegate::showImage).
    void hidImage();
    void showImage();

    // Runs backBlcok when set. Screens that react to the shell's back
    // button override it.
    virtual void backAction();

    // Stores no title: a white label becomes the navigation item's title view.
    void setTitle(const QString& title) override;

    // ---- Pushing from a tap. Pushes `screen` onto this screen's stack only
    // while this screen (or the screen that holds it) is the top one: a
    // second tap while the first screen slides in pushes nothing. False when
    // nothing was pushed.
    bool pushFromTop(const std::shared_ptr<UIViewController>& screen, bool animated = true);
    // This screen (or the screen that holds it) is the top of its stack.
    bool isTopOfStack() const;
    // ---- Login presenter. Callers test AppDelegate::isLogin() first. The
    // login screen lies over a picture of the window and is presented from
    // rootViewController; success and failure dismiss it before the caller's
    // block runs.
    void loginWithTipText(const QString& tipText, bool showAnonymous, LoginSuccessBlock success,
                          LoginFailureBlock failure, Block back);

    // ---- Honor popup. With a card already held only the completion runs.
    // Otherwise a card is made, kept and given the record; it shows (and
    // runs the completion when in) only on the honors screen. On any other
    // screen this first call shows nothing and runs no completion.
    void alertHonorViewWith(const std::shared_ptr<HonorModel>& model, Block completion = {});

    // ---- Following. A role follow (by id, state true by default, or by
    // name) needs a login and offers one first. A reply that succeeds posts
    // the honor notification and opens the honor popup when it carries one,
    // then runs `success`; a reply that fails and a transport failure run
    // `failure`.
    void attentionVirtualRoleWithRoleId(const QString& roleId, RoleFollowSuccessBlock success, Block failure);
    void attentionVirtualRoleWithRoleId(const QString& roleId, bool state, RoleFollowSuccessBlock success,
                                        Block failure);
    void addVirtualRoleWithRoleName(const QString& roleName, RoleFollowSuccessBlock success, Block failure);
    // A user follow: any reply runs `success`, then a toast tells the
    // outcome; a transport failure runs `failure`. Never an honor popup.
    void attentionTheUserWithId(const QString& userId, bool state, UserFollowSuccessBlock success,
                                Block failure);

    // ---- HUD over the window's layout container.
    void showHUDWithText(const QString& text);
    void hidHUD();
    Implemented hudWasHidden(ProgressHUD& hud) override;

protected:
    BaseViewController();

private:
    enum class RoleFollow { byId, byName };
    struct RoleFollowRequest;
    // Toast positions (TipLabel's location styles).
    static constexpr qint64 kToastTop = 0;
    static constexpr qint64 kToastMiddle = 1;
    static void showFollowToast(const QString& text, float seconds, qint64 style);
    static void sendRoleFollow(const std::weak_ptr<BaseViewController>& weak,
                               const std::shared_ptr<RoleFollowRequest>& request);
    // The window the screen is in, else the key window.
    UIView* screenWindow() const;
    // Sends the follow for the signed-in user, or asks for a login first.
    void startRoleFollow(const std::shared_ptr<RoleFollowRequest>& request);
    void presentLoginForRoleFollow(const std::shared_ptr<RoleFollowRequest>& request);
    static void handleRoleFollowReply(const std::weak_ptr<BaseViewController>& weak,
                                      const std::shared_ptr<AttentionVirtualRoleResult>& result,
                                      const RoleFollowSuccessBlock& success, const Block& failure);

    bool transparency_ = false;
    bool hidesBarsOnSwipe_ = false;
    std::shared_ptr<UIViewController> sourceViewController_;
    Block backBlcok_;
    std::shared_ptr<HonorCard> honorView_;
    std::shared_ptr<ProgressHUD> hud_;
    Lifetime lifetime_;
};

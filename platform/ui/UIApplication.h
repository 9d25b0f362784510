#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/Error.h"
#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIResponder.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class UIApplication;
class UIWindow;
class WindowHost;

// The application's life-cycle and system callbacks. All optional.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;
    // Options: launchOptionsURLKey holds the first URL of the command line.
    virtual bool applicationDidFinishLaunching(UIApplication&, const QVariantMap& /*options*/) {
        return true;
    }
    virtual void applicationWillResignActive(UIApplication&) {}
    virtual void applicationDidEnterBackground(UIApplication&) {}
    virtual void applicationWillEnterForeground(UIApplication&) {}
    virtual void applicationDidBecomeActive(UIApplication&) {}
    virtual void applicationWillTerminate(UIApplication&) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication&) {}
    // A URL opened into the app (command line, driver, another app).
    virtual DelegateAnswer<bool> applicationOpenURL(UIApplication&, const QUrl& /*url*/,
                                                    const QString& /*sourceApplication*/) {
        return std::nullopt;
    }
    virtual void applicationDidRegisterUserNotificationSettings(UIApplication&, unsigned /*types*/) {}
    virtual void applicationDidRegisterForRemoteNotifications(UIApplication&,
                                                              const QByteArray& /*deviceToken*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotifications(UIApplication&, const Error&) {}
    virtual void applicationDidReceiveRemoteNotification(UIApplication&, const QVariantMap& /*userInfo*/) {}
    // The background-fetch form. When implemented it is sent instead of the
    // plain form; the completion takes a UIBackgroundFetchResult.
    virtual Implemented applicationDidReceiveRemoteNotificationFetch(
        UIApplication&, const QVariantMap& /*userInfo*/, std::function<void(int)> /*completion*/) {
        return Implemented::no;
    }
    // A notification's action button was chosen. The completion tells the
    // system the action's work is done; unimplemented, the system ends it.
    virtual Implemented applicationHandleActionForLocalNotification(UIApplication&,
                                                                    const QString& /*identifier*/,
                                                                    const QVariantMap& /*notification*/,
                                                                    std::function<void()> /*completion*/) {
        return Implemented::no;
    }
    virtual Implemented applicationHandleActionForRemoteNotification(UIApplication&,
                                                                     const QString& /*identifier*/,
                                                                     const QVariantMap& /*userInfo*/,
                                                                     std::function<void()> /*completion*/) {
        return Implemented::no;
    }
    // The app's main window, for views laid over every screen (toasts).
    // None unless the delegate keeps one.
    virtual std::shared_ptr<UIWindow> window() const { return nullptr; }
};

enum class UIApplicationState { active, inactive, background };
// What a background fetch found.
namespace background_fetch_result {
constexpr int newData = 0;
constexpr int noData = 1;
constexpr int failed = 2;
}  // namespace background_fetch_result
enum class UIStatusBarStyle { defaultStyle = 0, lightContent = 1 };

// The one application object: the end of the responder chain, the delegate's
// caller, the icon badge, the status bar and URL opening.
//
// Life cycle on this machine: launch() runs the delegate's launch, then opens
// the command line's URLs into the app, then becomes active (headless runs
// stay active). The desktop host maps focus to resign/become active, and
// minimising to background/foreground; terminate() on quit.
class UIApplication : public UIResponder {
public:
    static UIApplication& sharedApplication();
    static std::shared_ptr<UIApplication> shared();

    static inline const QString launchOptionsURLKey = QStringLiteral("UIApplicationLaunchOptionsURLKey");
    static inline const QString didReceiveMemoryWarningNotification =
        QStringLiteral("UIApplicationDidReceiveMemoryWarningNotification");
    // Posted by terminate(), after the delegate's callback.
    static inline const QString willTerminateNotification =
        QStringLiteral("UIApplicationWillTerminateNotification");

    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- Life cycle.
    // Arguments that parse as URLs with a scheme are the launch URLs.
    bool launch(const QStringList& arguments = {});
    UIApplicationState applicationState() const { return state_; }
    void hostActivationChanged(bool active);
    void hostMinimisedChanged(bool minimised);
    void terminate();
    // Connects a desktop host's focus, minimise and close hooks: closing the
    // host terminates.
    void attachHost(WindowHost& host);
    // The delegate's callback, then every controller (by notification).
    void simulateMemoryWarning();

    // ---- URLs.
    // Into the app: the delegate's open-URL callback (also from the driver).
    bool handleOpenURL(const QUrl& url, const QString& sourceApplication = {});
    // Out of the app: http(s) to the desktop opener (logged when headless);
    // the app's own schemes to the in-app router, never back to the
    // delegate; anything else answers false quietly.
    bool openURL(const QUrl& url);
    bool canOpenURL(const QUrl& url) const;
    void setOwnURLSchemes(const QStringList& schemes) { ownSchemes_ = schemes; }
    QStringList ownURLSchemes() const { return ownSchemes_; }
    void setURLRouter(std::function<bool(const QUrl&)> router) { router_ = std::move(router); }
    // http(s) URLs handed to the opener so far (tests read them).
    const QList<QUrl>& openedURLs() const { return opened_; }
    // Replaces the desktop opener (tests).
    void setExternalOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }

    // ---- Badge and windows.
    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int number) { badge_ = number < 0 ? 0 : number; }
    std::shared_ptr<UIWindow> keyWindow() const;

    // ---- Status bar (20 pt).
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false);
    CGFloat statusBarHeight() const { return statusBarHidden_ ? 0 : 20; }

    // ---- Notifications. The device token comes from the push service.
    void registerUserNotificationSettings(unsigned types);
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registered_; }
    void setRemoteNotificationDeviceToken(const QByteArray& token) { deviceToken_ = token; }
    void deliverRemoteNotification(const QVariantMap& userInfo);
    // A notification that may start a background fetch: the fetch form when
    // the delegate has it, else the plain form and `completion` with noData.
    void deliverRemoteNotification(const QVariantMap& userInfo, std::function<void(int)> completion);
    // The user chose an action of a delivered notification. Unimplemented,
    // the completion runs at once.
    void handleNotificationAction(const QString& identifier, const QVariantMap& notification, bool remote,
                                  std::function<void()> completion);

    // ---- Interaction. Counted: while any begin is not yet matched by its
    // end, no touch begins in any window and the wheel scrolls nothing (a
    // screen on its way in or out must not take a tap meant for the one
    // before). A touch already down when a begin comes completes no tap
    // (UIWindow::sendTouch). Keys still reach the first responder.
    // Transitions take an InteractionHold, which always gives its share back.
    void beginIgnoringInteractionEvents();
    // An end without a begin is ignored.
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return ignoringInteraction_ > 0; }
    // Begins so far: a touch that saw this number move lived through one.
    quint64 interactionBeginsSoFar() const { return interactionBegins_; }
    // Moves on when the count is reset, so holds of before owe it nothing.
    quint64 interactionGeneration() const { return interactionGeneration_; }

    // Back to the state of a fresh start (tests).
    void resetForTesting();

private:
    UIApplication() = default;
    enum class Scheme { web, own, other };
    Scheme classify(const QUrl& url) const;
    void relayoutWindows();

    std::shared_ptr<UIApplicationDelegate> delegate_;
    UIApplicationState state_ = UIApplicationState::inactive;
    bool minimised_ = false;
    bool launched_ = false;
    int badge_ = 0;
    bool statusBarHidden_ = false;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::defaultStyle;
    QStringList ownSchemes_;
    std::function<bool(const QUrl&)> router_;
    std::function<bool(const QUrl&)> opener_;
    QList<QUrl> opened_;
    QByteArray deviceToken_;
    bool registered_ = false;
    int ignoringInteraction_ = 0;
    quint64 interactionBegins_ = 0;
    quint64 interactionGeneration_ = 0;
};

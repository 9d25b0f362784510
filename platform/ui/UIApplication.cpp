/*
 * Keeps the single process-wide application object, which drives the delegate's life-cycle
 * callbacks, routes URLs into and out of the app, and holds the status bar, badge, notification
 * and interaction-ignoring state. A desktop host's focus, minimise and close hooks feed
 * hostActivationChanged, hostMinimisedChanged and terminate. These move state_ between inactive,
 * active and background only after launch() has set launched_. Entry points that call the delegate
 * first take a strong reference from shared(), so the object outlives the callback. Notification
 * registration answers later on the main queue through a weak reference.
 */
#include "platform/ui/UIApplication.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"

#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>

namespace {
// True only for a real windowing platform. An empty platform name and Qt's "offscreen" and
// "minimal" platforms count as headless, so openURL logs the URL instead of calling the desktop
// opener.
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

// Walks the whole view tree depth first and marks only layout containers to lay out again, for
// example after statusBarHeight switches between 20 and 0.
void relayout(UIView& view) {
    if (dynamic_cast<UILayoutContainerView*>(&view)) view.setNeedsLayout();
    for (const auto& child : view.subviews()) relayout(*child);
}
}  // namespace

// Built once, on the first call, by a function-local static. The constructor is private, so
// make_shared cannot reach it. The window class gets the same pointer as its application responder
// before any caller sees it.
std::shared_ptr<UIApplication> UIApplication::shared() {
    static std::shared_ptr<UIApplication> app = [] {
        auto a = std::shared_ptr<UIApplication>(new UIApplication());
        UIWindow::setApplicationResponder(a);
        return a;
    }();
    return app;
}

// The static in shared() keeps the object alive for the whole run, so this reference stays valid.
UIApplication& UIApplication::sharedApplication() {
    return *shared();
}

// The begin counter is left as it is. The generation is bumped so that holds taken before the
// reset know the count they raised is gone.
void UIApplication::resetForTesting() {
    delegate_.reset();
    state_ = UIApplicationState::inactive;
    minimised_ = false;
    launched_ = false;
    badge_ = 0;
    statusBarHidden_ = false;
    statusBarStyle_ = UIStatusBarStyle::defaultStyle;
    ownSchemes_.clear();
    router_ = nullptr;
    opener_ = nullptr;
    opened_.clear();
    deviceToken_.clear();
    registered_ = false;
    ignoringInteraction_ = 0;
    ++interactionGeneration_;
}

// ---- Interaction

void UIApplication::beginIgnoringInteractionEvents() {
    // Nested begins stack up. interactionBegins_ only ever grows, so a touch can compare it before
    // and after to learn that a begin happened.
    ++ignoringInteraction_;
    ++interactionBegins_;
}

void UIApplication::endIgnoringInteractionEvents() {
    // Keeps the counter from going negative: an unmatched end is logged and dropped rather than
    // cancelling a later begin.
    if (ignoringInteraction_ == 0) {
        qCWarning(logUi) << "endIgnoringInteractionEvents without a begin";
        return;
    }
    --ignoringInteraction_;
}

// ---- Life cycle

bool UIApplication::launch(const QStringList& arguments) {
    // A strong reference keeps the object alive through the delegate callbacks below.
    auto self = shared();
    QList<QUrl> urls;
    for (const QString& arg : arguments) {
        // Only arguments with a colon are parsed, and one-letter schemes are rejected. For
        // example, "C:/data" parses with scheme "c", of size 1, and is skipped.
        if (!arg.contains(QLatin1Char(':'))) continue;
        const QUrl url(arg, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1) urls << url;
    }
    QVariantMap options;
    // Only the first URL goes into the options, but every URL is still delivered through
    // handleOpenURL after launch.
    if (!urls.isEmpty()) options.insert(launchOptionsURLKey, urls.front());
    bool ok = true;
    // Set before the delegate runs, so host callbacks are acted on from here on. A false result
    // from the delegate is returned but does not stop activation.
    launched_ = true;
    if (delegate_) ok = delegate_->applicationDidFinishLaunching(*this, options);
    for (const QUrl& url : urls) handleOpenURL(url);
    state_ = UIApplicationState::active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    return ok;
}

void UIApplication::hostActivationChanged(bool active) {
    auto self = shared();
    // Focus changes before launch or while minimised are ignored. Only un-minimising brings a
    // minimised app back to active.
    if (!launched_ || minimised_) return;
    // Each branch fires only on a real change of state, so repeated focus events of the same kind
    // send nothing.
    if (active && state_ != UIApplicationState::active) {
        state_ = UIApplicationState::active;
        if (delegate_) delegate_->applicationDidBecomeActive(*this);
    } else if (!active && state_ == UIApplicationState::active) {
        state_ = UIApplicationState::inactive;
        if (delegate_) delegate_->applicationWillResignActive(*this);
    }
}

void UIApplication::hostMinimisedChanged(bool minimised) {
    auto self = shared();
    // Duplicate reports are dropped. Minimising from active sends resign and then background;
    // minimising from inactive sends only background. Restoring always sends foreground and then
    // active.
    if (!launched_ || minimised == minimised_) return;
    minimised_ = minimised;
    if (minimised) {
        if (state_ == UIApplicationState::active && delegate_) delegate_->applicationWillResignActive(*this);
        state_ = UIApplicationState::background;
        if (delegate_) delegate_->applicationDidEnterBackground(*this);
    } else {
        if (delegate_) delegate_->applicationWillEnterForeground(*this);
        state_ = UIApplicationState::active;
        if (delegate_) delegate_->applicationDidBecomeActive(*this);
    }
}

void UIApplication::terminate() {
    auto self = shared();
    // A second terminate, or one before launch, does nothing. Clearing launched_ first makes later
    // host events a no-op.
    if (!launched_) return;
    launched_ = false;
    if (delegate_) delegate_->applicationWillTerminate(*this);
    NotificationCenter::defaultCenter().post(willTerminateNotification);
}

void UIApplication::attachHost(WindowHost& host) {
    // The hooks capture nothing and go through sharedApplication(), so they stay valid whatever
    // object attachHost was called on.
    host.onActivation = [](bool active) { UIApplication::sharedApplication().hostActivationChanged(active); };
    host.onMinimise = [](bool minimised) {
        UIApplication::sharedApplication().hostMinimisedChanged(minimised);
    };
    host.onClose = [] { UIApplication::sharedApplication().terminate(); };
}

void UIApplication::simulateMemoryWarning() {
    auto self = shared();
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
    NotificationCenter::defaultCenter().post(didReceiveMemoryWarningNotification);
}

// ---- URLs

UIApplication::Scheme UIApplication::classify(const QUrl& url) const {
    // Case is ignored on both sides. http and https are always web, even if they are also listed
    // among the own schemes.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return Scheme::web;
    for (const QString& own : ownSchemes_) {
        if (scheme == own.toLower()) return Scheme::own;
    }
    return Scheme::other;
}

bool UIApplication::handleOpenURL(const QUrl& url, const QString& sourceApplication) {
    auto self = shared();
    // With no delegate, or a delegate that gives no answer (nullopt), the URL counts as not
    // handled.
    if (!delegate_) return false;
    return delegate_->applicationOpenURL(*this, url, sourceApplication).value_or(false);
}

bool UIApplication::openURL(const QUrl& url) {
    switch (classify(url)) {
        case Scheme::web:
            // Recorded before opening, so the URL shows up in openedURLs even when the opener
            // fails. A headless run reports success.
            opened_ << url;
            if (opener_) return opener_(url);
            if (hasDisplay()) return QDesktopServices::openUrl(url);
            qCInfo(logUi) << "openURL without a display:" << url.toString();
            return true;
        case Scheme::own:
            // Routed inside; handing it back to the system would deliver it to
            // the delegate again without end.
            if (router_) return router_(url);
            qCInfo(logUi) << "openURL: no in-app route for" << url.toString();
            return false;
        // Any scheme that is neither web nor registered fails without a log line.
        case Scheme::other:
            return false;
    }
    // Reached only for an enum value outside its three cases.
    return false;
}

bool UIApplication::canOpenURL(const QUrl& url) const {
    const Scheme s = classify(url);
    // Mirrors openURL: web URLs are always openable, even headless, and own-scheme URLs only while
    // a router is set.
    return s == Scheme::web || (s == Scheme::own && bool(router_));
}

std::shared_ptr<UIWindow> UIApplication::keyWindow() const {
    return UIWindow::keyWindow();
}

// ---- Status bar

void UIApplication::setStatusBarHidden(bool hidden, bool) {
    // Only a real change relays out the visible windows, because statusBarHeight moves between 20
    // and 0. The animated flag is ignored.
    if (hidden == statusBarHidden_) return;
    statusBarHidden_ = hidden;
    relayoutWindows();
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle style, bool) {
    // Only stored. No relayout follows, since the bar's height does not depend on its style.
    statusBarStyle_ = style;
}

void UIApplication::relayoutWindows() {
    for (const auto& w : UIWindow::visibleWindows()) relayout(*w);
}

// ---- Notifications

void UIApplication::registerUserNotificationSettings(unsigned types) {
    // The delegate is answered on a later main-queue turn, never inside this call. The weak
    // pointer makes the task do nothing if the app is gone by then.
    std::weak_ptr<UIApplication> weak = shared();
    MainQueue::async([weak, types] {
        auto app = weak.lock();
        if (app && app->delegate_)
            app->delegate_->applicationDidRegisterUserNotificationSettings(*app, types);
    });
}

void UIApplication::registerForRemoteNotifications() {
    std::weak_ptr<UIApplication> weak = shared();
    MainQueue::async([weak] {
        auto app = weak.lock();
        if (!app) return;
        // Without a token from setRemoteNotificationDeviceToken, registration fails with an Error
        // in the "UIApplication" domain and registered_ stays false.
        if (app->deviceToken_.isEmpty()) {
            if (app->delegate_) {
                app->delegate_->applicationDidFailToRegisterForRemoteNotifications(
                    *app, Error(QStringLiteral("UIApplication"), 3010,
                                QStringLiteral("remote notifications are not available")));
            }
            return;
        }
        app->registered_ = true;
        if (app->delegate_)
            app->delegate_->applicationDidRegisterForRemoteNotifications(*app, app->deviceToken_);
    });
}

void UIApplication::deliverRemoteNotification(const QVariantMap& userInfo) {
    auto self = shared();
    if (delegate_) delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
}

void UIApplication::deliverRemoteNotification(const QVariantMap& userInfo,
                                              std::function<void(int)> completion) {
    auto self = shared();
    // A delegate that implements the fetch form takes over the completion, and the plain form is
    // not sent.
    if (delegate_ && delegate_->applicationDidReceiveRemoteNotificationFetch(*this, userInfo, completion) ==
                         Implemented::yes)
        return;
    if (delegate_) delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
    // Otherwise the plain form runs and the completion is called at once with noData.
    if (completion) completion(background_fetch_result::noData);
}

void UIApplication::handleNotificationAction(const QString& identifier, const QVariantMap& notification,
                                             bool remote, std::function<void()> completion) {
    auto self = shared();
    Implemented done = Implemented::no;
    if (delegate_) {
        done = remote ? delegate_->applicationHandleActionForRemoteNotification(*this, identifier,
                                                                                notification, completion)
                      : delegate_->applicationHandleActionForLocalNotification(*this, identifier,
                                                                               notification, completion);
    }
    // The completion runs here only when no delegate handled the action. A delegate that
    // implements it must call the completion itself.
    if (done == Implemented::no && completion) completion();
}

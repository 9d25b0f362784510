/*
 * Checks how the shared application hands events to its delegate: what window() returns by
 * default, which form of a remote notification is called, and which form of a notification action
 * runs and who calls its completion. Each test puts a fresh delegate on the one shared instance
 * and ends with resetForTesting. After that reset, the last test sees an application with no
 * delegate.
 */
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// A delegate that doesn't override window() answers null. Only one that keeps a window returns it,
// and it returns that same pointer.
TEST(UIApplicationDelegateTest, WindowIsNoneUnlessTheDelegateKeepsOne) {
    struct Plain : UIApplicationDelegate {};
    struct Keeping : UIApplicationDelegate {
        std::shared_ptr<UIWindow> main = UIWindow::create(CGRect(0, 0, 375, 667));
        std::shared_ptr<UIWindow> window() const override { return main; }
    };
    auto& app = UIApplication::sharedApplication();
    app.setDelegate(std::make_shared<Plain>());
    EXPECT_EQ(app.delegate()->window(), nullptr);
    auto keeping = std::make_shared<Keeping>();
    app.setDelegate(keeping);
    EXPECT_EQ(app.delegate()->window(), keeping->main);
    // Clears the shared instance so the next test doesn't inherit this delegate.
    app.resetForTesting();
}

}  // namespace

namespace {

// Records which notification forms reached it.
struct NotificationFormsDelegate : UIApplicationDelegate {
    // While a flag is false, the matching optional form answers Implemented::no, which the
    // application takes as the delegate lacking that form.
    bool fetchForm = false;
    bool actions = false;
    QStringList calls;
    void applicationDidReceiveRemoteNotification(UIApplication&, const QVariantMap&) override {
        calls << "plain";
    }
    Implemented applicationDidReceiveRemoteNotificationFetch(UIApplication&, const QVariantMap&,
                                                             std::function<void(int)> completion) override {
        // Returning no without touching the completion leaves delivery to the plain form, as the
        // false pass expects.
        if (!fetchForm) return Implemented::no;
        calls << "fetch";
        completion(background_fetch_result::newData);
        return Implemented::yes;
    }
    Implemented applicationHandleActionForLocalNotification(UIApplication&, const QString& id,
                                                            const QVariantMap&,
                                                            std::function<void()>) override {
        if (!actions) return Implemented::no;
        calls << "local " + id;
        return Implemented::yes;
    }
    Implemented applicationHandleActionForRemoteNotification(UIApplication&, const QString& id,
                                                             const QVariantMap&,
                                                             std::function<void()>) override {
        if (!actions) return Implemented::no;
        calls << "remote " + id;
        return Implemented::yes;
    }
};

TEST(UIApplicationDelegateTest, FetchFormReplacesThePlainOneWhenImplemented) {
    auto& app = UIApplication::sharedApplication();
    for (bool fetchForm : {false, true}) {
        SCOPED_TRACE(fetchForm);
        auto d = std::make_shared<NotificationFormsDelegate>();
        d->fetchForm = fetchForm;
        app.setDelegate(d);
        QList<int> results;
        // With the fetch form declined, the plain form runs and the completion still gets one
        // result, noData. With it implemented, only the delegate's newData arrives.
        app.deliverRemoteNotification({{"aps", "x"}}, [&](int r) { results << r; });
        EXPECT_EQ(d->calls, QStringList{fetchForm ? "fetch" : "plain"});
        EXPECT_EQ(results,
                  QList<int>{fetchForm ? background_fetch_result::newData : background_fetch_result::noData});
        // The plain delivery never takes the fetch form.
        d->calls.clear();
        // Delivered without a completion, the notification goes to the plain form even when the
        // fetch form is implemented.
        app.deliverRemoteNotification({{"aps", "y"}});
        EXPECT_EQ(d->calls, QStringList{"plain"});
    }
    app.resetForTesting();
}

TEST(UIApplicationDelegateTest, NotificationActionsReachTheirFormAndTheDelegateOwnsTheCompletion) {
    auto& app = UIApplication::sharedApplication();
    for (bool implemented : {false, true}) {
        SCOPED_TRACE(implemented);
        auto d = std::make_shared<NotificationFormsDelegate>();
        d->actions = implemented;
        app.setDelegate(d);
        int completions = 0;
        // The flag picks the form: false goes to the local-notification action, true to the remote
        // one.
        app.handleNotificationAction("a1", {}, false, [&] { ++completions; });
        app.handleNotificationAction("a2", {}, true, [&] { ++completions; });
        if (implemented) {
            EXPECT_EQ(d->calls, (QStringList{"local a1", "remote a2"}));
            EXPECT_EQ(completions, 0);  // this delegate keeps them
        } else {
            EXPECT_TRUE(d->calls.isEmpty());
            // Each declined action has its completion called by the application, once.
            EXPECT_EQ(completions, 2);
        }
    }
    app.resetForTesting();
    int completions = 0;
    app.handleNotificationAction("a", {}, true, [&] { ++completions; });  // no delegate
    // Even with no delegate at all, the completion is called exactly once.
    EXPECT_EQ(completions, 1);
}

}  // namespace

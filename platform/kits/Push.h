#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <memory>

// Notification types, combined as flags: badge | sound | alert == 7.
namespace push_types {
constexpr int badge = 1;
constexpr int sound = 2;
constexpr int alert = 4;
}  // namespace push_types

struct UserNotificationAction {
    enum class ActivationMode { foreground = 0, background = 1 };

    QString identifier;
    QString title;
    ActivationMode activationMode = ActivationMode::foreground;
    bool authenticationRequired = false;
    bool destructive = false;

    friend bool operator==(const UserNotificationAction&, const UserNotificationAction&) = default;
};

struct UserNotificationCategory {
    QString identifier;
    QList<UserNotificationAction> actions;  // in the order they are offered

    friend bool operator==(const UserNotificationCategory&, const UserNotificationCategory&) = default;
};

// The remote-notification kit. The app starts it with its service key (from
// the settings; never logged), registers the notification types and
// categories, hands it the device token and every received notification.
//
// Delivery: a notification that reaches the device is given to the handler
// the application installs (setDeliveryHandler), always on the main thread;
// the application then hands its dictionary back through
// handleRemoteNotification().
class Push {
public:
    virtual ~Push();

    virtual void start(const QString& key, const QVariantMap& launchOptions) = 0;
    virtual void registerForRemoteNotificationTypes(
        int types, const QList<UserNotificationCategory>& categories = {}) = 0;
    // The raw token bytes as the system gave them.
    virtual void registerDeviceToken(const QByteArray& token) = 0;
    virtual void handleRemoteNotification(const QVariantMap& userInfo) = 0;
    // Kept for the caller's sake; our kits never log keys, tokens or payloads.
    virtual void setLogEnabled(bool enabled) = 0;

    // The token this device is known by to the service; empty when it has none.
    virtual QByteArray deviceToken() = 0;
    virtual void setDeliveryHandler(std::function<void(const QVariantMap&)> handler) = 0;

    // A token as the system describes it: lower-case hex in groups of four
    // bytes inside angle brackets ("<0a1b2c3d 4e5f6071>"); "<>" for none.
    static QString tokenDescription(const QByteArray& token);
    // The same digits without brackets or spaces.
    static QString tokenHex(const QByteArray& token);

    // The app's kit, a LocalPush until something else is installed.
    static std::shared_ptr<Push> shared();
    static void setShared(std::shared_ptr<Push> kit);
};

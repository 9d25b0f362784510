#pragma once

#include "platform/kits/Push.h"

#include <mutex>

// Push on this machine, with no network: the device token is 32 random
// bytes made once per sandbox (kept in its private folder), registrations
// and handed-over notifications are recorded, and deliver() stands in for a
// notification arriving from the service.
class LocalPush : public Push {
public:
    void start(const QString& key, const QVariantMap& launchOptions) override;
    void registerForRemoteNotificationTypes(int types,
                                            const QList<UserNotificationCategory>& categories = {}) override;
    void registerDeviceToken(const QByteArray& token) override;
    void handleRemoteNotification(const QVariantMap& userInfo) override;
    void setLogEnabled(bool enabled) override;
    QByteArray deviceToken() override;
    void setDeliveryHandler(std::function<void(const QVariantMap&)> handler) override;

    // A notification arrives: the delivery handler gets it on the main thread
    // (at once when called there). Safe from any thread.
    void deliver(const QVariantMap& userInfo);

    bool isStarted() const;
    int registeredTypes() const;
    QList<UserNotificationCategory> registeredCategories() const;
    QByteArray registeredToken() const;
    QList<QVariantMap> handledNotifications() const;

private:
    mutable std::mutex mutex_;
    bool started_ = false;
    int types_ = 0;
    QList<UserNotificationCategory> categories_;
    QByteArray registeredToken_;
    QList<QVariantMap> handled_;
    std::shared_ptr<std::function<void(const QVariantMap&)>> handler_;
};

/*
 * A push double that keeps each call's arguments in public fields and reports only the token the
 * test sets.
 */
#pragma once

#include "platform/kits/Push.h"

#include <QtCore/QStringList>

// For tests: records every call; the token it reports is set by the test.
class FakePush : public Push {
public:
    void start(const QString& key, const QVariantMap& options) override {
        startKeys.append(key);
        // Every key is appended, but only the last start's options are kept.
        launchOptions = options;
    }
    void registerForRemoteNotificationTypes(int t, const QList<UserNotificationCategory>& c = {}) override {
        // Each registration replaces the earlier types and categories.
        types = t;
        categories = c;
    }
    void registerDeviceToken(const QByteArray& token) override { registeredTokens.append(token); }
    void handleRemoteNotification(const QVariantMap& userInfo) override { handled.append(userInfo); }
    void setLogEnabled(bool enabled) override { logEnabled = enabled; }
    QByteArray deviceToken() override { return token; }
    void setDeliveryHandler(std::function<void(const QVariantMap&)> h) override { handler = std::move(h); }
    // Calls the delivery handler at once.
    void deliver(const QVariantMap& userInfo) {
        // With no handler set, the delivery is dropped.
        if (handler) handler(userInfo);
    }

    QByteArray token;
    QStringList startKeys;
    QVariantMap launchOptions;
    int types = 0;
    QList<UserNotificationCategory> categories;
    QList<QByteArray> registeredTokens;
    QList<QVariantMap> handled;
    bool logEnabled = false;
    std::function<void(const QVariantMap&)> handler;
};

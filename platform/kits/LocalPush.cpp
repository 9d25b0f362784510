/*
 * Stands in for a push service by recording what the app registers and handles, and by handing
 * payloads passed to deliver to the delivery handler. Each method that touches the recorded fields
 * takes the one mutex first. The device token is kept in a private file. It is made anew only when
 * that file is missing or not exactly 32 bytes long.
 */
#include "platform/kits/LocalPush.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QRandomGenerator>

namespace {

constexpr qsizetype kTokenBytes = 32;

QString tokenPath() {
    return Sandbox::privateDir() + QStringLiteral("/push-device-token");
}

}  // namespace

void LocalPush::start(const QString&, const QVariantMap&) {
    std::lock_guard lock(mutex_);
    started_ = true;
}

void LocalPush::registerForRemoteNotificationTypes(int types,
                                                   const QList<UserNotificationCategory>& categories) {
    std::lock_guard lock(mutex_);
    types_ = types;
    categories_ = categories;
}

void LocalPush::registerDeviceToken(const QByteArray& token) {
    std::lock_guard lock(mutex_);
    registeredToken_ = token;
}

void LocalPush::handleRemoteNotification(const QVariantMap& userInfo) {
    std::lock_guard lock(mutex_);
    handled_.append(userInfo);
}

void LocalPush::setLogEnabled(bool) {
    // Nothing of ours logs tokens or payloads, so there is nothing to switch.
}

QByteArray LocalPush::deviceToken() {
    std::lock_guard lock(mutex_);
    QByteArray token;
    if (atomic_file::read(tokenPath(), &token) && token.size() == kTokenBytes) return token;
    // Missing or damaged: a new device token, as after a reinstall.
    token.resize(kTokenBytes);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(token.data()),
                                         reinterpret_cast<quint32*>(token.data() + kTokenBytes));
    if (!atomic_file::write(tokenPath(), token))
        qCWarning(logKit) << "push: the device token cannot be kept; it will change next time";
    return token;
}

void LocalPush::setDeliveryHandler(std::function<void(const QVariantMap&)> handler) {
    std::lock_guard lock(mutex_);
    // An empty function is stored as no handler, so deliver drops payloads until a real one is
    // set.
    handler_ =
        handler ? std::make_shared<std::function<void(const QVariantMap&)>>(std::move(handler)) : nullptr;
}

void LocalPush::deliver(const QVariantMap& userInfo) {
    std::shared_ptr<std::function<void(const QVariantMap&)>> handler;
    {
        std::lock_guard lock(mutex_);
        // The handler is copied under the lock and run outside it. A handler replaced meanwhile
        // still completes, and one that calls back into this object does not wait on the held
        // mutex.
        handler = handler_;
    }
    if (!handler) return;
    runOnMain([handler, userInfo] { (*handler)(userInfo); });
}

bool LocalPush::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

int LocalPush::registeredTypes() const {
    std::lock_guard lock(mutex_);
    return types_;
}

QList<UserNotificationCategory> LocalPush::registeredCategories() const {
    std::lock_guard lock(mutex_);
    return categories_;
}

QByteArray LocalPush::registeredToken() const {
    std::lock_guard lock(mutex_);
    return registeredToken_;
}

QList<QVariantMap> LocalPush::handledNotifications() const {
    std::lock_guard lock(mutex_);
    return handled_;
}

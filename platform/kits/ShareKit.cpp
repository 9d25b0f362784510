/*
 * Holds the platform-key lists, maps a platform key to its stored link, and keeps the app-wide kit
 * behind a mutex, creating a LocalShareKit on first use when none was installed.
 */
#include "platform/kits/ShareKit.h"

#include "platform/kits/LocalShareKit.h"

#include <mutex>

namespace share_platform {

QStringList sharePlatforms() {
    // tencentWeibo is a known key but is not listed here, so isSharePlatform rejects it.
    return {wechatSession, wechatTimeline, sina, qq, qzone};
}

bool isSharePlatform(const QString& key) {
    return sharePlatforms().contains(key);
}

bool isLoginPlatform(const QString& key) {
    // Only three keys pass; qzone and wechatTimeline can be shared to but not logged in with.
    return key == qq || key == sina || key == wechatSession;
}

}  // namespace share_platform

ShareLink ShareData::linkFor(const QString& platform) const {
    if (platform == share_platform::wechatSession) return wechatSession;
    if (platform == share_platform::wechatTimeline) return wechatTimeline;
    if (platform == share_platform::qq) return qq;
    if (platform == share_platform::qzone) return qzone;
    return {};
}

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ShareKit>& sharedKit() {
    static std::shared_ptr<ShareKit> kit;
    return kit;
}

}  // namespace

ShareKit::~ShareKit() = default;

std::shared_ptr<ShareKit> ShareKit::shared() {
    std::lock_guard lock(sharedMutex());
    auto& kit = sharedKit();
    if (!kit) kit = std::make_shared<LocalShareKit>();
    return kit;
}

void ShareKit::setShared(std::shared_ptr<ShareKit> kit) {
    std::lock_guard lock(sharedMutex());
    sharedKit() = std::move(kit);
}

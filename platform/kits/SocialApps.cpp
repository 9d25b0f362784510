/*
 * Answers whether the apps are installed from boolean settings, read afresh on each call, false by
 * default.
 */
#include "platform/kits/SocialApps.h"

#include "platform/persistence/Settings.h"

bool SocialApps::isQQInstalled() {
    return Settings::boolean(QStringLiteral("share.qqInstalled"), false);
}

bool SocialApps::isWeChatInstalled() {
    return Settings::boolean(QStringLiteral("share.wechatInstalled"), false);
}

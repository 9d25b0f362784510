#pragma once

// Whether the QQ and WeChat apps are on this phone. Here they are settings
// ("share.qqInstalled", "share.wechatInstalled", both false by default), read
// on every call so a change shows at once; tests set them with Settings::set.
class SocialApps {
public:
    static bool isQQInstalled();
    static bool isWeChatInstalled();
};

#pragma once

#include "api/requests/BaseParam.h"

// A social-platform login: source 1 Weibo, 2 QQ, 3 WeChat; userKey is the platform's account key.
class ThirdPartyLoginParam : public BaseParam {
    ZEPH_RECORD(ThirdPartyLoginParam)
public:
    static std::shared_ptr<ThirdPartyLoginParam> paramWithSource(quint64 source, const QString& userKey,
                                                                 const QString& user_name,
                                                                 const QString& icon_url);

    quint64 source = 0;
    QString userKey, user_name, icon_url;
};

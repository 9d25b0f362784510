/*
 * Builds a social-platform login request from the platform number, the platform's account key, the
 * user name and the icon address.
 */
#include "api/requests/ThirdPartyLoginParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(ThirdPartyLoginParam, BaseParam, ZF(source), ZF(userKey), ZF(user_name), ZF(icon_url))

std::shared_ptr<ThirdPartyLoginParam> ThirdPartyLoginParam::paramWithSource(quint64 source,
                                                                            const QString& userKey,
                                                                            const QString& user_name,
                                                                            const QString& icon_url) {
    auto p = std::make_shared<ThirdPartyLoginParam>();
    // source is stored as given, with no check against the listed platform numbers. A record built
    // without the factory has source 0.
    std::tie(p->source, p->userKey, p->user_name, p->icon_url) =
        std::tie(source, userKey, user_name, icon_url);
    return p;
}

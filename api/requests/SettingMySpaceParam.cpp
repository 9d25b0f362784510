/*
 * Builds the request that sets whether a user's space shows their questions and answers, given the
 * user id and key.
 */
#include "api/requests/SettingMySpaceParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SettingMySpaceParam, BaseParam, ZF(userId), ZF(userKey), ZF(showQuestion), ZF(showAnswer))

std::shared_ptr<SettingMySpaceParam> SettingMySpaceParam::paramWithUserId(const QString& userId,
                                                                          const QString& userKey,
                                                                          bool showQuestion,
                                                                          bool showAnswer) {
    auto p = std::make_shared<SettingMySpaceParam>();
    // The bools are paired by position, so showQuestion and showAnswer must not be swapped. A
    // record built without the factory has both false.
    std::tie(p->userId, p->userKey, p->showQuestion, p->showAnswer) =
        std::tie(userId, userKey, showQuestion, showAnswer);
    return p;
}

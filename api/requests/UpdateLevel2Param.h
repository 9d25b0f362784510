/*
 * Declares the level-2 claim: an UpdateLevelParam with one more flag, level_2, which is also its
 * schema's only own field.
 */
#pragma once

#include "api/requests/UpdateLevelParam.h"

// Claims the reward of intimacy level 2.
class UpdateLevel2Param : public UpdateLevelParam {
    ZEPH_RECORD(UpdateLevel2Param)
public:
    // Arguments go key before id, in the base factory's order.
    static std::shared_ptr<UpdateLevel2Param> paramWithUserKey(const QString& userKey, const QString& userId,
                                                               const QString& roleId, const Number& obtain,
                                                               const Number& obtainBy,
                                                               const Number& tempScore,
                                                               const QString& relation, bool level_2);

    // false on a record not made by the factory.
    bool level_2 = false;
};

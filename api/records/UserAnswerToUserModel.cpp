/*
 * Declares the fields of an answer between users and keeps its role list in step with its
 * role-name text.
 */
#include "api/records/UserAnswerToUserModel.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(UserAnswerToUserModel, Record, ZF(id), ZF(questionId), ZF(parentId), ZF(hfUserName),
                   ZF(userId), ZF(userName), ZF(roleId), ZF(title), ZF(question), ZF(answerId), ZF(answer),
                   ZF(createTime), ZF(flag), ZF(xiliNum), ZF(number), ZF(fk_unit_user_id), ZF(questionType),
                   ZF(questionTypeName), ZF(webLink), ZF(photo_url), ZF(roleNum),
                   ZF_AS("rolenames", rolenames_).set<&Self::setRolenames>(), ZF(photo_width),
                   ZF(photo_height), ZF(endDateTime), ZF(pass), )

UserAnswerToUserModel::UserAnswerToUserModel() = default;
UserAnswerToUserModel::~UserAnswerToUserModel() = default;

// Decoding rolenames goes through this setter, so roles_ is rebuilt from the text each time. A
// null text empties the list, and at most four roles are kept.
void UserAnswerToUserModel::setRolenames(const QString& text) {
    rolenames_ = text;
    roles_ = RoleModel::convertFromRoleNamesSting(text);
}

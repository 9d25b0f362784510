/*
 * Declares the wire keys of another user's question and turns its role-name text into role records
 * whenever that key is set.
 */
#include "api/records/OtherUserQuestionModel.h"

#include "api/records/OtherUserAnswerModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

// "rolenames" is stored through setRolenames instead of straight into the private member, so
// decoding it also fills the parsed roles. The other keys fill public fields of the same name, and
// "aList" fills the nested answer array.
ZEPH_RECORD_FIELDS(OtherUserQuestionModel, Record, ZF(id), ZF(title), ZF(questionTypeName), ZF(questionType),
                   ZF(fk_virtual_role_id), ZF(fk_unit_user_id), ZF(question), ZF(Create_time),
                   ZF(update_time), ZF(mark), ZF(property), ZF(version), ZF(webLink), ZF(startDateTime),
                   ZF(endDateTime), ZF(location), ZF(qq), ZF(sina),
                   ZF_AS("rolenames", rolenames_).set<&Self::setRolenames>(), ZF(small_chart_4),
                   ZF(pass_time), ZF(photo_url), ZF(number), ZF(rolenum), ZF(ban), ZF(photo_height),
                   ZF(photo_width), ZF(pass), ZF(is_new), ZF(activity), ZF(aList), )

OtherUserQuestionModel::OtherUserQuestionModel() = default;
OtherUserQuestionModel::~OtherUserQuestionModel() = default;

void OtherUserQuestionModel::setRolenames(const QString& text) {
    rolenames_ = text;
    // The roles are parsed anew on each call and replace the old list, so they never lag behind
    // the stored text.
    roles_ = RoleModel::convertFromRoleNamesSting(text);
}

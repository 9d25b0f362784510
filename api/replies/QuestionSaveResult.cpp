#include "api/replies/QuestionSaveResult.h"

#include "api/records/HonorModel.h"
#include "api/records/InvitationUserModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(QuestionSaveResult, MessageResult, ZF(questionid), ZF_AS("photourl", photourl_),
                   ZF(qphotourl), ZF(virtual_role_id), ZF(badge_remnant), ZF(popup), ZF(data),
                   ZF(recommendList), ZF(questionCount), ZF(categoryId), ZF(categoryName), ZF(rolePhotoUrl),
                   ZF(count), )

QString QuestionSaveResult::photourl() const {
    // A bare suffix is no address: the share would fetch a broken picture.
    if (photourl_.isEmpty()) return {};
    return photourl_ + shareImageSuffix();
}

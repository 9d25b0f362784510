/*
 * Builds a paged top-question request for one role type at a given page.
 */
#include "api/requests/TopQuestionListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(TopQuestionListParam, PageParam, ZF(roleTypeId))

std::shared_ptr<TopQuestionListParam> TopQuestionListParam::paramWithRoleTypeId(const QString& roleTypeId,
                                                                                qint64 nextPage) {
    auto p = std::make_shared<TopQuestionListParam>();
    p->roleTypeId = roleTypeId;
    p->setStr_num(nextPage);
    // Only str_size becomes 20, while strSize and str_roleSize still read 30. Both page keys carry
    // nextPage.
    p->setStr_size(20);
    return p;
}

/*
 * Builds a paged essence-picture list for the given category ids, starting at the requested page.
 */
#include "api/requests/QuestionGoodListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(QuestionGoodListParam, PageParam, ZF(categoryIds))

std::shared_ptr<QuestionGoodListParam> QuestionGoodListParam::paramWithCategoryIds(const QString& categoryIds,
                                                                                   qint64 nextPage) {
    auto p = std::make_shared<QuestionGoodListParam>();
    p->categoryIds = categoryIds;
    // setStr_num writes both page keys, so str_num and strNum both carry nextPage; a nextPage of 0
    // reads back as page 1.
    p->setStr_num(nextPage);
    return p;
}

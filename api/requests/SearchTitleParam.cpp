/*
 * Builds a role-name search request holding only the search text.
 */
#include "api/requests/SearchTitleParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SearchTitleParam, BaseParam, ZF(searchTitle))

std::shared_ptr<SearchTitleParam> SearchTitleParam::paramWithTitle(const QString& title) {
    auto p = std::make_shared<SearchTitleParam>();
    // The factory's title argument becomes the searchTitle field.
    p->searchTitle = title;
    return p;
}

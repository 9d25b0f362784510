/*
 * Builds a request for questions similar to one being written, from its title and body.
 */
#include "api/requests/SearchQuestionParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SearchQuestionParam, BaseParam, ZF(title), ZF(question))

std::shared_ptr<SearchQuestionParam> SearchQuestionParam::paramWithTitle(const QString& title,
                                                                         const QString& question) {
    auto p = std::make_shared<SearchQuestionParam>();
    // title and question are paired by position and passed through unchanged.
    std::tie(p->title, p->question) = std::tie(title, question);
    return p;
}

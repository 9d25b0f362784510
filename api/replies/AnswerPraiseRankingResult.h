/*
 * Declares a reply holding answer-praise rows and their paging block; the shared_ptr members need
 * only forward declarations here.
 */
#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class AnswerPraiseModel;
class PageResult;

// No operation returns it.
class AnswerPraiseRankingResult : public MessageResult {
    ZEPH_RECORD(AnswerPraiseRankingResult)
public:
    QList<std::shared_ptr<AnswerPraiseModel>> data;
    std::shared_ptr<PageResult> page;
};

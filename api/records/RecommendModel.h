#pragma once

#include "api/records/QuestionModel.h"

// A recommended question; adds nothing to QuestionModel.
class RecommendModel : public QuestionModel {
    ZEPH_RECORD(RecommendModel)
};

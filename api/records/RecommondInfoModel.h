#pragma once

#include "api/records/Record.h"

class AdvertiseModel;
class QuestionModel;

// The related-content block of the question detail and answer list replies.
class RecommondInfoModel : public Record {
    ZEPH_RECORD(RecommondInfoModel)
public:
    RecommondInfoModel();
    ~RecommondInfoModel() override;

    std::shared_ptr<AdvertiseModel> advertise;
    QList<std::shared_ptr<QuestionModel>> recommend;  // related questions
};

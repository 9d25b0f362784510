#pragma once

#include "api/records/QuestionModel.h"

// An entry of the attention feeds.
class DynamicModel : public QuestionModel {
    ZEPH_RECORD(DynamicModel)
public:
    quint64 attentionDynamicType = 0;  // local: 1 followed users' feed, 2 followed roles' feed
    bool focus = false;                // the cell shows the activity line layout
    QString answerGroup;               // the followed user's answer, parts separated by "#$#"

    // The question's keys, then "focus" and "answerGroup".
    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;
};

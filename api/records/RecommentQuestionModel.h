#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class RecommentAnswerModel;

// An entry of the recommended list.
class RecommentQuestionModel : public Record {
    ZEPH_RECORD(RecommentQuestionModel)
public:
    enum ActiveType : quint64 { NewAnswer = 3, PraiseGiven = 5, PraiseMilestone = 6 };

    RecommentQuestionModel();
    ~RecommentQuestionModel() override;

    QString id;
    QString title;        // role asked
    QString question;
    QString createTime;   // kept, not read
    QString photo_url;
    QString newsId;
    QString newsTitle;
    QString questionType;
    QString questionTypeName;
    QString userId;       // asker
    QString userName;
    std::shared_ptr<RecommentAnswerModel> answerObj;  // the answer that made the entry
    quint64 activeType = 0;
};

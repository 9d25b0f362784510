#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

class QuestionDetailOptionModel;

// A reply under a main answer, with the page's display state for it.
class SecondaryAnswerModel : public Record {
    ZEPH_RECORD(SecondaryAnswerModel)
public:
    SecondaryAnswerModel();
    ~SecondaryAnswerModel() override;

    QString secondaryId;
    Number secondaryXiliNum;
    QString secondaryRoleId;
    bool secondaryHonorAcquire = false;
    qint64 secondaryHonourType = 0;  // 0 star, 1 monkey
    QString secondaryHfUserName;     // user or role replied to
    QString secondaryUserName;
    QString secondaryFkQuestionId;
    QString secondaryAnswer;
    QString secondaryFlag;      // chooses the default head picture
    QString secondaryParentId;  // kept, not read
    QString secondarySortNum;   // kept, not read
    QString secondaryFkUnitUserId;
    QString secondaryPhotoUrl;
    bool secondaryInvite = false;
    qint64 secondaryLevel = 0;  // as MainAnswerModel::mainLevel
    QString secondaryMyUser;    // kept, not read
    qint64 jingCount = 0;
    bool secondaryIsNew = false;  // kept, not read
    QString self;                 // held as sent
    QString specialHonor;

    // Local display state.
    QString showLoadMoreText;
    bool showToolView = false;
    bool showLoadMore = false;
    bool checked = false;
    double viewHeight = -0.1;

    // The reply's tool bar for the account signed in now: delete (owner or
    // administrator) or boring, then view author and reply. Built on every
    // read, so a login or logout shows at once.
    QList<std::shared_ptr<QuestionDetailOptionModel>> options() const;
    bool xilied() const;
    bool boringed() const;

    // A fresh record carrying the reply's content and load-more row (copyWithZone).
    std::shared_ptr<SecondaryAnswerModel> copy() const;
};

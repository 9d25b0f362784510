#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

class QuestionDetailOptionModel;
class SecondaryAnswerModel;

// A top-level answer of the question page with its replies, and the page's
// display state for it.
class MainAnswerModel : public Record {
    ZEPH_RECORD(MainAnswerModel)
public:
    MainAnswerModel();
    ~MainAnswerModel() override;

    bool mainHonorAcquire = false;
    qint64 mainHonourType = 0;  // 0 star honor, 1 monkey honor
    QList<std::shared_ptr<SecondaryAnswerModel>> answerSecondaryVos;
    QString mainSortNum;  // kept, not read
    Number mainXiliNum;
    QString mainParentId;  // kept, not read
    QString mainFlag;      // chooses the default head picture
    QString mainUserName;
    QString mainHfUserName;  // kept, not read
    QString mainId;
    QString mainRoleId;
    QString mainAnswer;
    bool mainInvite = false;
    QString mainFkQuestionId;
    QString mainFkUnitUserId;
    qint64 mainLevel = 0;  // 0/1 none, 2 junior, 3 senior endorser, 4 red name
    QString mainPhotoUrl;
    QString mainMyUser;  // kept, not read
    qint64 jingCount = 0;
    QString mainIsNew;  // kept, not read
    QString self;       // held as sent
    QString specialHonor;
    bool isTop = false;

    // Local display state.
    bool couldSettingTop = false;
    bool showSettingTop = false;
    quint64 mainAnswerTopViewType = 0;  // group heading: 0 none, 1 newest, 2 followed, 3 hottest
    bool showToolView = false;
    qint64 showChildCount = 0;
    bool checked = false;
    double viewHeight = -0.1;  // no height measured yet

    // The tool bar, built for the account signed in now: wrong head picture,
    // delete (owner or administrator) or boring (anyone else), view author,
    // reply, and pin when offered to the owner or an administrator.
    QList<std::shared_ptr<QuestionDetailOptionModel>> options() const;
    // The user's own marks, read from the device's marks on every call.
    bool xilied() const;
    bool boringed() const;

    // A fresh record carrying the answer's content (the replies are shared,
    // not copied); display state starts anew. The record's copyWithZone.
    std::shared_ptr<MainAnswerModel> copy() const;
};

#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class ApproveLetterModel;

// One dated group of approvals.
class ApproveLetterGroupModel : public Record {
    ZEPH_RECORD(ApproveLetterGroupModel)
public:
    ApproveLetterGroupModel();
    ~ApproveLetterGroupModel() override;

    QString approveTime;  // date text, first part of the heading
    QString week;         // shown after approveTime, one space apart
    QList<std::shared_ptr<ApproveLetterModel>> approveList;
};

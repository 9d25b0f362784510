#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class InvitationModel;
class PageResult;

// A page of the user's fans.
class InvitationListResult : public MessageResult {
    ZEPH_RECORD(InvitationListResult)
public:
    QList<std::shared_ptr<InvitationModel>> data;
    std::shared_ptr<PageResult> page;
};

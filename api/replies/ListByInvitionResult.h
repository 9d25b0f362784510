#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class InvitationModel;

// Reply of an operation that no screen sends.
class ListByInvitionResult : public MessageResult {
    ZEPH_RECORD(ListByInvitionResult)
public:
    qint64 count = 0;
    QList<std::shared_ptr<InvitationModel>> data;
};

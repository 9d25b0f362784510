/*
 * Declares the impression-list reply, which ImpressionSaveResult extends unchanged so that it
 * reuses the same "data" decoding.
 */
#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class ImpressionModel;

// A role's impressions.
class ImpressionListResult : public MessageResult {
    ZEPH_RECORD(ImpressionListResult)
public:
    QList<std::shared_ptr<ImpressionModel>> data;
};

#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PropertyModel;

// The question categories offered when asking.
class QuestionCategoryListResult : public MessageResult {
    ZEPH_RECORD(QuestionCategoryListResult)
public:
    QList<std::shared_ptr<PropertyModel>> data;
};

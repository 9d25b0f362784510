#pragma once

#include "widgets/helpers/PrintJsonObject.h"

#include <QtCore/QString>

#include <memory>

class AnswerModel;
class MainAnswerModel;
class QuestionDetailOptionModel;
class QuestionGoodModelCustomData;
class QuestionModel;
class RoleModel;
class SecondaryAnswerModel;

// The JSON document of a published essence picture: every record written
// with one member per property its own class declares, under the property's
// name (not the wire keys of the field tables), computed properties with
// their value at the moment, BOOLs as true/false and absent values as null.
// QuestionGoodModel::setText reads it back through the record mapper.
class EssenceDocument {
public:
    // Pretty-printed UTF-8 JSON of the picture's content.
    static QString text(const std::shared_ptr<const QuestionGoodModelCustomData>& data);

    // Each record as a property source (a null record gives an empty one).
    static PrintJsonObject::SourceRef source(
        const std::shared_ptr<const QuestionGoodModelCustomData>& record);
    static PrintJsonObject::SourceRef source(const std::shared_ptr<const MainAnswerModel>& record);
    static PrintJsonObject::SourceRef source(const std::shared_ptr<const SecondaryAnswerModel>& record);
    static PrintJsonObject::SourceRef source(const std::shared_ptr<const QuestionModel>& record);
    static PrintJsonObject::SourceRef source(const std::shared_ptr<const RoleModel>& record);
    static PrintJsonObject::SourceRef source(const std::shared_ptr<const AnswerModel>& record);
    static PrintJsonObject::SourceRef source(const std::shared_ptr<const QuestionDetailOptionModel>& record);
};

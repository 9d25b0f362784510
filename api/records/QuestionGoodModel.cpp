/*
 * Maps the essence picture's keys and parses its JSON content text into the custom data and the
 * answer list. Paired keys fill private members that the getters fall back from. The "text" key
 * goes through setText, so decoding it also builds the parsed content and resets every answer's
 * and reply's cached height.
 */
#include "api/records/QuestionGoodModel.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/SecondaryAnswerModel.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>

// ZF_AS binds a key to a private member. Paired keys also name their fallback getter, and "text"
// names its setter.
ZEPH_RECORD_FIELDS(QuestionGoodModel, Record, ZF(id), ZF(userId),
                   ZF_AS("user_id", user_id_).get<&Self::user_id>(), ZF(roleId),
                   ZF_AS("categoryId", categoryId_).get<&Self::categoryId>(), ZF(roleTypeId),
                   ZF(roleTypeName), ZF(questionId),
                   ZF_AS("questionName", questionName_).get<&Self::questionName>(), ZF(question_name),
                   ZF_AS("questionContent", questionContent_).get<&Self::questionContent>(),
                   ZF(question_content), ZF_AS("text", text_).set<&Self::setText>(), ZF(createTime),
                   ZF(updateTime), ZF_AS("userName", userName_).get<&Self::userName>(), ZF(user_name),
                   ZF(status), ZF(viewHeight), )

QuestionGoodModel::QuestionGoodModel() = default;
QuestionGoodModel::~QuestionGoodModel() = default;

void QuestionGoodModel::setText(const QString& text) {
    text_ = text;
    // Both are cleared first, so a text that fails to parse leaves nothing behind from an earlier
    // one.
    customData_.reset();
    showAnswerList_.clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An array or scalar document parses without error but is not an object, so it is rejected as
    // well.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return;
    customData_ = RecordMapper::decode<QuestionGoodModelCustomData>(document.object());
    showAnswerList_ = customData_->data;
    // Heights in the document were measured on the maker's screen; each is
    // measured again here, once, and kept in its record.
    for (const auto& mainAnswer : showAnswerList_) {
        // A null answer is passed over, and so is a null reply below.
        if (!mainAnswer) continue;
        mainAnswer->viewHeight = -1;
        for (const auto& reply : mainAnswer->answerSecondaryVos)
            if (reply) reply->viewHeight = -1;
    }
}

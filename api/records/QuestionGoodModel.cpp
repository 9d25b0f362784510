#include "api/records/QuestionGoodModel.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/SecondaryAnswerModel.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>

ZEPH_RECORD_FIELDS(QuestionGoodModel, Record,
    ZF(id),
    ZF(userId),
    ZF_AS("user_id", m_user_id).get<&Self::user_id>(),
    ZF(roleId),
    ZF_AS("categoryId", m_categoryId).get<&Self::categoryId>(),
    ZF(roleTypeId),
    ZF(roleTypeName),
    ZF(questionId),
    ZF_AS("questionName", m_questionName).get<&Self::questionName>(),
    ZF(question_name),
    ZF_AS("questionContent", m_questionContent).get<&Self::questionContent>(),
    ZF(question_content),
    ZF_AS("text", m_text).set<&Self::setText>(),
    ZF(createTime),
    ZF(updateTime),
    ZF_AS("userName", m_userName).get<&Self::userName>(),
    ZF(user_name),
    ZF(status),
    ZF(viewHeight),
)

QuestionGoodModel::QuestionGoodModel() = default;
QuestionGoodModel::~QuestionGoodModel() = default;

void QuestionGoodModel::setText(const QString& text) {
    m_text = text;
    m_customData.reset();
    m_showAnswerList.clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return;
    m_customData = RecordMapper::decode<QuestionGoodModelCustomData>(document.object());
    m_showAnswerList = m_customData->data;
    // Heights in the document were measured on the maker's screen; each is
    // measured again here, once, and kept in its record.
    for (const auto& mainAnswer : m_showAnswerList) {
        if (!mainAnswer) continue;
        mainAnswer->viewHeight = -1;
        for (const auto& reply : mainAnswer->answerSecondaryVos)
            if (reply) reply->viewHeight = -1;
    }
}

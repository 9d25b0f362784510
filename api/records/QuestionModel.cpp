#include "api/records/QuestionModel.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(QuestionModel, Record,
    ZF(currentShowOptionType),
    ZF(id),
    ZF(flag),
    ZF(title),
    ZF(newsTitle).key("newTitle"),
    ZF(newsid),
    ZF(question),
    ZF(webLink),
    ZF(number),
    ZF(rolenum),
    ZF(create_time),
    ZF(update_time),
    ZF(startDateTime),
    ZF(endDateTime),
    ZF(fk_unit_user_id),
    ZF(fk_virtual_role_id),
    ZF(userName).key("user_name"),
    ZF(questionType),
    ZF(questionTypeName),
    ZF(photo_url),
    ZF(photo_width),
    ZF(photo_height),
    ZF(qq),
    ZF(weixin),
    ZF(sina),
    ZF_AS("rolenames", m_rolenames).set<&Self::setRolenames>(),
    ZF(answer),
    ZF(version),
    ZF(mark),
    ZF(badCount),
    ZF(photoHeight),
    ZF(photoWidth),
    ZF_AS("photoUrl", m_photoUrl).get<&Self::photoUrl>(),
    ZF_AS("questionId", m_questionId).get<&Self::questionId>(),
    ZF_AS("questionName", m_questionName).get<&Self::questionName>(),
    ZF_AS("replyNumber", m_replyNumber).get<&Self::replyNumber>(),
    ZF_AS("roleNum", m_roleNum).get<&Self::roleNum>(),
    ZF(typeId),
    ZF(typeName),
    ZF(userId),
    ZF(roleId),
    ZF_AS("questionContent", m_questionContent).get<&Self::questionContent>(),
    ZF(property),
    ZF(isReplay),
    ZF(pass),
    ZF(aList),
    ZF(titleCanUseCount),
    ZF(viewHeight),
)

QuestionModel::QuestionModel() = default;
QuestionModel::~QuestionModel() = default;

void QuestionModel::setRolenames(const QString& text) {
    m_rolenames = text;
    m_roles = RoleModel::convertFromRoleNamesSting(text);
}

QString QuestionModel::userState() const {
    const auto account = AccountContext::current();
    if (!account->isSignedInUser(userId)) return {};
    return account->userName() + QStringLiteral("の脑洞");
}

QString QuestionModel::conditionState() const {
    const qint64 n = replyNumber().toInt64();
    if (n < 6 || n % 5 != 0) return {};
    return QStringLiteral("第%1个\"回答\"达成!").arg(n);
}

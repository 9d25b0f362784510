/*
 * Maps the answer-list reply and turns its flat roles text into RoleModel objects whenever that
 * field is set.
 */
#include "api/replies/AnswerListResult.h"

#include "api/records/AnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

// The "roles" key is stored in roles_ through setRoles, so decoding a reply also rebuilds
// recommendRoles.
ZEPH_RECORD_FIELDS(AnswerListResult, MessageResult, ZF_AS("roles", roles_).set<&Self::setRoles>(), ZF(data),
                   ZF(question), ZF(info), )

void AnswerListResult::setRoles(const QString& roles) {
    roles_ = roles;
    // Clearing first makes each call replace the list rather than add to it.
    recommendRoles.clear();
    if (roles.isNull()) return;
    // Parts of a non-null text are empty, never absent.
    const auto text = [](QStringView v) { return v.isEmpty() ? QStringLiteral("") : v.toString(); };
    // Empty items are kept: "" gives one empty role, and "a,,b" gives three roles with an empty
    // one in the middle.
    for (QStringView item : QStringView(roles).split(u',')) {
        const auto parts = item.split(u'#');
        auto role = std::make_shared<RoleModel>();
        role->sourceType = RoleModel::kServer;
        // first() is the text before the first '#' and last() the text after the last one.
        // "Holmes#h.png" gives name Holmes and photo h.png; "Watson" gives Watson for both.
        role->setRolename(text(parts.first()));
        role->setPhotourl(text(parts.last()));
        recommendRoles.append(std::move(role));
    }
}

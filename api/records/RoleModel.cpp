#include "api/records/RoleModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RoleModel, Record,
    ZF(sourceType),
    ZF(id),
    ZF_AS("rolename", m_rolename).get<&Self::rolename>(),
    ZF(hotKey),
    ZF_AS("photourl", m_photourl).get<&Self::photourl>(),
    ZF_AS("rolenum", m_rolenum).get<&Self::rolenum>(),
    ZF(roleCount),
    ZF(role_type_names),
    ZF(badge),
    ZF_AS("roleName", m_roleName).get<&Self::roleName>(),
    ZF(fk_role_type_id),
    ZF(roleTypeName),
    ZF(canusecount),
    ZF(questionCount),
    ZF(attentionCount),
    ZF(attention),
    ZF_AS("photoUrl", m_photoUrl).get<&Self::photoUrl>(),
    ZF(isChoosed),
)

QString RoleModel::rolenum() const {
    if (!m_rolenum.isNull()) return m_rolenum;
    return QString::number(roleCount);
}

QList<std::shared_ptr<RoleModel>> RoleModel::convertFromRoleNamesSting(const QString& roleNames) {
    QList<std::shared_ptr<RoleModel>> roles;
    if (roleNames.isNull()) return roles;
    // Pieces of a non-null text are empty, never absent.
    const auto text = [](QStringView v) { return v.isEmpty() ? QStringLiteral("") : v.toString(); };
    for (QStringView item : QStringView(roleNames).split(u',')) {
        if (roles.size() == 4) break;
        const qsizetype firstHash = item.indexOf(u'#');
        const QStringView idAndName = firstHash < 0 ? item : item.left(firstHash);
        const QStringView photo = firstHash < 0 ? item : item.mid(item.lastIndexOf(u'#') + 1);
        const qsizetype firstColon = idAndName.indexOf(u':');
        const QStringView id = firstColon < 0 ? idAndName : idAndName.left(firstColon);
        const QStringView name = firstColon < 0 ? idAndName : idAndName.mid(idAndName.lastIndexOf(u':') + 1);
        auto role = std::make_shared<RoleModel>();
        role->sourceType = kServer;
        role->id = text(id);
        role->setRolename(text(name));
        role->setPhotourl(text(photo));
        roles.append(std::move(role));
    }
    return roles;
}

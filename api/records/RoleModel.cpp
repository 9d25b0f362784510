/*
 * Gives RoleModel its field table, its question-count fallback, the parsing of a question's
 * role-name text into roles, its keyed archive and the registration of the archived role classes.
 * The paired name and photo members are read through getters when sent and are written under both
 * keys when archived, so either spelling yields the same value afterwards.
 */
#include "api/records/RoleModel.h"

#include "api/records/PropertyModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

// The private members need ZF_AS, and their getters make the sent rolename, photourl and their
// camel-case twins follow the fallback, so a reply that filled only roleName still sends both name
// keys.
ZEPH_RECORD_FIELDS(RoleModel, Record, ZF(sourceType), ZF(id),
                   ZF_AS("rolename", rolename_).get<&Self::rolename>(), ZF(hotKey),
                   ZF_AS("photourl", photourl_).get<&Self::photourl>(),
                   ZF_AS("rolenum", rolenum_).get<&Self::rolenum>(), ZF(roleCount), ZF(role_type_names),
                   ZF(badge), ZF_AS("roleName", roleName_).get<&Self::roleName>(), ZF(fk_role_type_id),
                   ZF(roleTypeName), ZF(canusecount), ZF(questionCount), ZF(attentionCount), ZF(attention),
                   ZF_AS("photoUrl", photoUrl_).get<&Self::photoUrl>(), ZF(isChoosed), )

QString RoleModel::rolenum() const {
    // Only a null rolenum_ falls back. An empty one is returned as is, and roleCount 12 with no
    // rolenum gives "12".
    if (!rolenum_.isNull()) return rolenum_;
    return QString::number(roleCount);
}

QList<std::shared_ptr<RoleModel>> RoleModel::convertFromRoleNamesSting(const QString& roleNames) {
    QList<std::shared_ptr<RoleModel>> roles;
    // A null text gives no roles. An empty text splits into one empty piece, so it gives one role
    // with empty id, name and photo.
    if (roleNames.isNull()) return roles;
    // Pieces of a non-null text are empty, never absent.
    const auto text = [](QStringView v) { return v.isEmpty() ? QStringLiteral("") : v.toString(); };
    for (QStringView item : QStringView(roleNames).split(u',')) {
        // Items past the fourth are ignored.
        if (roles.size() == 4) break;
        // For "7:Ann#a.png" the id is "7", the name "Ann" and the photo "a.png". The name is taken
        // after the last ':' and the photo after the last '#'.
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

void RoleModel::encode(ArchiveWriter& a) const {
    a.encode("id", id);
    // Both name keys hold the same name, whichever key the server filled.
    a.encode("rolename", rolename());
    a.encode("roleName", rolename());
    a.encode("hotKey", hotKey);
    a.encode("photourl", photourl());
    a.encode("photoUrl", photoUrl());
    a.encode("questionCount", questionCount);
    a.encode("sourceType", sourceType);
    a.encode("attentionCount", attentionCount);
    a.encode("canusecount", canusecount);
    a.encode("roleTypeName", roleTypeName);
}

// Fields not in the archive, such as roleCount and attention, keep their defaults.
void RoleModel::decode(const ArchiveReader& a) {
    id = a.decodeString("id");
    setRolename(a.decodeString("rolename"));
    setRoleName(a.decodeString("roleName"));
    hotKey = a.decodeString("hotKey");
    setPhotourl(a.decodeString("photourl"));
    setPhotoUrl(a.decodeString("photoUrl"));
    sourceType = a.decodeUInt64("sourceType");
    questionCount = a.decodeInt64("questionCount");
    attentionCount = a.decodeInt64("attentionCount");
    canusecount = a.decodeInt64("canusecount");
    roleTypeName = a.decodeString("roleTypeName");
}

void registerRoleRecordTypes() {
    // The static initializer runs once even under concurrent calls, so repeat calls do nothing.
    static const bool once = [] {
        registerType<RoleModel, RoleModel>("RoleModel", "RoleModel");
        registerType<PropertyModel, PropertyModel>("PropertyModel", "PropertyModel");
        registerType<RoleTypeModel, RoleTypeModel>("RoleTypeModel", "RoleTypeModel");
        registerType<RoleTypeCategoryModel, RoleTypeCategoryModel>("RoleTypeCategoryModel",
                                                                   "RoleTypeCategoryModel");
        return true;
    }();
    (void)once;
}

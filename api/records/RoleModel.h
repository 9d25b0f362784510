#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A virtual role as lists, search, the answer composer and questions carry it.
// Replies name the role's name and picture either "rolename"/"photourl" or
// "roleName"/"photoUrl"; each getter of a pair falls back to the other, where
// an empty string counts as set and an absent (null) one does not.
class RoleModel : public Record {
    ZEPH_RECORD(RoleModel)
public:
    // Where the entry comes from. 0: a server role whose photourl is a
    // picture address. Local entries name an image among the app's resources
    // instead (the composer fills empty slots with kAddSlot "添加"/"plus").
    enum SourceType : quint64 { kServer = 0, kLocal = 1, kAddSlot = 2 };

    quint64 sourceType = kServer;
    QString id;
    QString hotKey;        // search keyword of a hot role
    qint64 roleCount = 0;  // question count in replies that send a number
    QString role_type_names;
    qint64 badge = 0;  // kept, not read
    QString fk_role_type_id;
    QString roleTypeName;
    qint64 canusecount = 0;  // plays left for the signed-in user; 0 refuses the role
    qint64 questionCount = 0;
    qint64 attentionCount = 0;
    qint64 attention = 0;    // non-zero: the signed-in user follows the role
    bool isChoosed = false;  // local: chosen in a multiple-choice list

    QString rolename() const { return rolename_.isNull() ? roleName_ : rolename_; }
    void setRolename(const QString& v) { rolename_ = v; }
    QString roleName() const { return roleName_.isNull() ? rolename_ : roleName_; }
    void setRoleName(const QString& v) { roleName_ = v; }
    QString photourl() const { return photourl_.isNull() ? photoUrl_ : photourl_; }
    void setPhotourl(const QString& v) { photourl_ = v; }
    QString photoUrl() const { return photoUrl_.isNull() ? photourl_ : photoUrl_; }
    void setPhotoUrl(const QString& v) { photoUrl_ = v; }
    // Question count as text; falls back to roleCount in decimal ("0" when
    // neither was sent).
    QString rolenum() const;
    void setRolenum(const QString& v) { rolenum_ = v; }

    // The roles of a question's role-name text: items joined by ",", each
    // "id:name#photo". At most the first four items; a null text gives none,
    // an empty one a single empty role. Every role has sourceType kServer.
    static QList<std::shared_ptr<RoleModel>> convertFromRoleNamesSting(const QString& roleNames);

    // Keyed archive (encodeWithCoder, initWithCoder).
    void encode(ArchiveWriter& archive) const override;
    void decode(const ArchiveReader& archive) override;

private:
    QString rolename_;
    QString roleName_;
    QString photourl_;
    QString photoUrl_;
    QString rolenum_;
};

// Makes the archived role records (RoleModel, RoleTypeModel,
// RoleTypeCategoryModel, PropertyModel) known to the type registry; call
// before reading an archive that holds them. Safe to call again.
void registerRoleRecordTypes();

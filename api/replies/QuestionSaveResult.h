#pragma once

#include "api/records/Number.h"
#include "api/replies/MessageResult.h"

#include <QtCore/QList>
#include <QtCore/QString>

class HonorModel;
class InvitationUserModel;

// The question just posted: its id, its picture, the role asked and the
// honor popup. `recommendList` (users to invite) and the counts are kept
// but read by no screen.
class QuestionSaveResult : public MessageResult {
    ZEPH_RECORD(QuestionSaveResult)
public:
    QString questionid;
    QString qphotourl;
    QString virtual_role_id;
    Number badge_remnant;
    bool popup = false;
    std::shared_ptr<HonorModel> data;
    QList<std::shared_ptr<InvitationUserModel>> recommendList;
    qint64 questionCount = 0;
    QString categoryId;
    QString categoryName;
    QString rolePhotoUrl;
    qint64 count = 0;

    // The honor step the action earned: `data` when the call succeeded and
    // the server asks for the honor popup, else null.
    std::shared_ptr<HonorModel> earnedHonor() const { return success() && popup ? data : nullptr; }

    // The stored picture address sized for sharing (300 high, quality 75);
    // null when the reply carried no address.
    QString photourl() const;
    void setPhotourl(const QString& v) { photourl_ = v; }
    // The address as the server sent it.
    const QString& storedPhotourl() const { return photourl_; }
    static QString shareImageSuffix() { return QStringLiteral("?imageView2/2/h/300/q/75"); }

private:
    QString photourl_;
};

#pragma once
#include <QtCore/QString>

// The names of screens that whoever makes them needs as plain view
// controllers only, so they have no contract of their own in this folder. A
// screen with a contract is named by that contract's typeName(); these names
// are the ones their folders register them under.
class ScreenNames {
public:
    static QString home() { return QStringLiteral("HomeViewController"); }
    static QString essence() { return QStringLiteral("EssenceViewController"); }
    static QString discover() { return QStringLiteral("DiscoverViewController"); }
    static QString mineSpace() { return QStringLiteral("MineSpaceViewController"); }
    static QString topRecommend() { return QStringLiteral("TopRecommendViewController"); }
    static QString latest() { return QStringLiteral("LatestViewController"); }
    static QString newsList() { return QStringLiteral("NewsListViewController"); }
    static QString search() { return QStringLiteral("SearchViewController"); }
    static QString searchFriend() { return QStringLiteral("SearchFriendViewController"); }
    static QString audit() { return QStringLiteral("AuditViewController"); }
    static QString otherUserIntimacy() { return QStringLiteral("OtherUserIntimacyViewController"); }
    static QString otherUserHonor() { return QStringLiteral("OtherUserHonorViewController"); }
    static QString otherUserCosplayRoles() { return QStringLiteral("OtherUserCosplayRolesViewController"); }
    static QString searchToCreateEssencePicture() {
        return QStringLiteral("SearchToCreateEssencePictureViewController");
    }
    static QString essencePicturePreview() { return QStringLiteral("EssencePicturePreviewViewController"); }
    static QString honor() { return QStringLiteral("HonorViewController"); }
    static QString intimacy() { return QStringLiteral("IntimacyViewController"); }
    static QString mineCosplayRoles() { return QStringLiteral("MineCosplayRolesViewController"); }
    static QString mineAttend() { return QStringLiteral("MineAttendViewController"); }
    static QString mySpaceSetting() { return QStringLiteral("MySpaceSettingViewController"); }
    static QString inviteFriend() { return QStringLiteral("InviteFriendViewController"); }
};

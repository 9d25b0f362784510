#pragma once
#include "platform/ui/UIImage.h"

#include <QtCore/QString>

#include <memory>

class BaseViewController;

// An essence picture shared to one platform: the site link with the
// channel, the platform's settings in the kit's shared data, the picture
// posted with no text, and the share honour afterwards. Every essence screen
// that shares goes through here.
class EssenceShare {
public:
    EssenceShare() = delete;

    struct Request {
        QString platform;  // a share_platform key
        UIImage image;     // the composed picture
        std::shared_ptr<BaseViewController> presenter;
        qint64 successLocation = 1;  // where "分享成功" shows (a TipLabel location)
        // For the honour: the role shared, its picture and id.
        QString roleName;
        QString photoUrl;
        QString roleId;
    };

    // The share-site base address + "?fromCode=" + the channel 1 to 5.
    static QString link(const QString& platform);
    static void share(const Request& request);
    // The share honour once a share went out: from the server when signed
    // in, else once per role on this device.
    static void honour(const std::shared_ptr<BaseViewController>& presenter, const QString& roleName,
                       const QString& photoUrl, const QString& roleId);
};

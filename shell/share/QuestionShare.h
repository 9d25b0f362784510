#pragma once
#include "platform/kits/ShareKit.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class BaseViewController;
class UIViewController;
struct ShareData;

// A question shared to one platform: the link to its web page with the
// channel number, the text, the per-platform settings in the share kit's
// shared data, and the post itself. Every screen that shares a question goes
// through here with its own title, presenter and honour step.
class QuestionShare {
public:
    QuestionShare() = delete;

    struct Request {
        QString platform;  // a share_platform key
        QString title;
        QString questionText;
        QString questionId;
        QString pictureUrl;
        std::shared_ptr<UIViewController> presenter;
    };

    // The two titles; which one a caller uses is its own draw.
    static QString genericTitle();                      // "我在【问趣岛】调侃明星,邀你参与"
    static QString roleTitle(const QString& roleName);  // "我在【问趣岛】和 %1 调侃"

    // The channel number of a platform: 1 to 5 in the app's platform order;
    // 0 for any other key.
    static int fromCode(const QString& platform);
    // The site address + "/show.html?qid=" + the id + "&fromCode=" + the channel.
    static QString link(const QString& questionId, const QString& platform);
    // The kit's link and title for QQ, QQ zone and both WeChats (with the
    // WeChat web-page message type); nothing for any other platform.
    static void setPlatformLink(ShareData& data, const QString& platform, const QString& url,
                                const QString& title);
    // Weibo carries the link in its text ("text  link"); the others the text alone.
    static QString text(const QString& platform, const QString& questionText, const QString& link);

    // The posting step every share of the app goes through: one post to one
    // platform over the presenter, then the outcome: on 200 "分享成功" for
    // 0.4 s at `successLocation`, then `shared`; a cancelled share is silent;
    // any other code "分享失败" for 0.4 s in the middle. The kit's shared data
    // is the caller's to set before.
    struct Post {
        QString platform;
        QString text;
        UIImage image;
        ShareUrlResource resource;
        std::shared_ptr<UIViewController> presenter;
        qint64 successLocation = 1;  // a TipLabel location
    };
    static void send(const Post& post, std::function<void()> shared);

    // Writes the platform's settings and posts. On 200 "分享成功", then
    // `shared`; a cancelled share is silent; any other code "分享失败". The
    // caller's block holds its owner weakly.
    static void post(const Request& request, std::function<void()> shared);

    // The share star for a signed-in user: asked from the server; a reply
    // with the popup tells the honour screens, gives `host` the honour card
    // with the share star lit, and the card's follow button follows the role
    // through `follower` when one is given, else through `host`.
    static void claimShareHonor(const std::shared_ptr<BaseViewController>& host, const QString& roleName,
                                const std::shared_ptr<BaseViewController>& follower = nullptr);

    // The share star for a user who is not signed in: once per role name on
    // this device. True when granted; each target then gets the local honour
    // with the share star lit and its card's follow callback.
    struct HonourTarget {
        std::weak_ptr<BaseViewController> screen;
        std::function<void()> attentionBlock;
    };
    // The honour's share mark is "twinkle" (just earned, to be shown) unless
    // `shareDone` asks for the plain done state.
    static bool grantLocalShareHonor(const QString& shareRoleName, const QString& roleName,
                                     const QString& photoUrl, const QString& roleId,
                                     const QList<HonourTarget>& targets, bool shareDone = false);
};

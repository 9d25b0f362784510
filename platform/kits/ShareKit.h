#pragma once

#include "platform/ui/UIImage.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class UIViewController;

// The share kit's platform keys.
namespace share_platform {
inline const QString wechatSession = QStringLiteral("wxsession");
inline const QString wechatTimeline = QStringLiteral("wxtimeline");
inline const QString sina = QStringLiteral("sina");
inline const QString qq = QStringLiteral("qq");
inline const QString qzone = QStringLiteral("qzone");
inline const QString tencentWeibo = QStringLiteral("tencent");
// The five the app shares to, in its menu order.
QStringList sharePlatforms();
bool isSharePlatform(const QString& key);
// The platforms a user can log in with.
bool isLoginPlatform(const QString& key);
}  // namespace share_platform

// Response codes of posts and logins: 200 done, 5052 cancelled by the user;
// anything else is a failure (the kit answers `failed`).
namespace share_code {
constexpr int success = 200;
constexpr int cancelled = 5052;
constexpr int failed = 5050;
}  // namespace share_code

// WeChat message kinds and the resource kind of the kit.
namespace share_message_type {
constexpr int wechatImage = 2;
constexpr int wechatWebPage = 3;
constexpr int qqImage = 1;
}  // namespace share_message_type

struct ShareResponse {
    int responseCode = share_code::failed;
    QString platform;
    bool succeeded() const { return responseCode == share_code::success; }
};

// A platform's link and title, kept between posts.
struct ShareLink {
    QString url;
    QString title;
    friend bool operator==(const ShareLink&, const ShareLink&) = default;
};

// The kit's shared data: what a post to each platform carries besides its
// text. It persists between posts; a screen sets what belongs to its platform
// before each post.
struct ShareData {
    ShareLink wechatSession;
    ShareLink wechatTimeline;
    ShareLink qq;
    ShareLink qzone;
    int wechatMessageType = share_message_type::wechatWebPage;
    int qqMessageType = 0;

    // The link of a platform (none for Weibo, which carries it in its text).
    ShareLink linkFor(const QString& platform) const;
};

// A picture given by address instead of bytes. Type 1 is an image.
struct ShareUrlResource {
    static constexpr int imageType = 1;
    int resourceType = 0;
    QString url;
    bool isEmpty() const { return resourceType == 0 && url.isEmpty(); }
};

// One composed share as the kit sends it (and the outbox keeps it).
struct SharePost {
    QString platform;
    QString text;
    UIImage image;
    ShareUrlResource resource;
    ShareLink link;       // from the shared data, for the platform
    int messageType = 0;  // WeChat or QQ message type in force
    QDateTime time;       // UTC
};

// The account a platform login gives. Which field the app keys the user by
// depends on the platform: user id (Weibo), open id (QQ), union id (WeChat).
struct SnsAccount {
    QString platformName;
    QString userId;
    QString openId;
    QString unionId;
    QString userName;
    QString iconURL;
    friend bool operator==(const SnsAccount&, const SnsAccount&) = default;
};

// The share and social-login kit. Configured once at launch (ids and keys
// come from the settings and are never logged); posts text, an image or an
// image address to one platform and runs platform logins. Completions come
// once, on the main thread.
class ShareKit {
public:
    using Completion = std::function<void(const ShareResponse&)>;

    virtual ~ShareKit();

    // Reads the app ids and keys from the settings and hides the platforms
    // whose apps are missing.
    virtual void configure() = 0;
    virtual bool isConfigured() const = 0;
    // Platforms hidden at configuration.
    virtual QStringList hiddenPlatforms() const = 0;
    // Our kits log platform names and codes at most, never ids, keys or tokens.
    virtual void setLogEnabled(bool enabled) = 0;

    virtual void applicationDidBecomeActive() = 0;
    // True when the URL is a platform's return address for this app.
    virtual bool handleOpenURL(const QUrl& url) = 0;

    // Shared data kept between posts.
    virtual ShareData& shareData() = 0;

    // Posts to one platform, presented over `presenter`.
    virtual void post(const QString& platform, const QString& text, const UIImage& image,
                      const ShareUrlResource& resource, const std::shared_ptr<UIViewController>& presenter,
                      Completion completion) = 0;

    // Logs in with a platform; on 200 the account is in accounts() under the key.
    virtual void login(const QString& platform, const std::shared_ptr<UIViewController>& presenter,
                       Completion completion) = 0;
    virtual QHash<QString, SnsAccount> accounts() const = 0;

    static std::shared_ptr<ShareKit> shared();
    static void setShared(std::shared_ptr<ShareKit> kit);
};

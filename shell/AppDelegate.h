#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/kits/ImageLoaderDelegate.h"
#include "platform/kits/MessagingClient.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIApplication.h"

#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <memory>
#include <mutex>

class Notification;
class Reachability;
class TipLabel;
class UserModel;
class UIWindow;

// Names of the settings that hold the outside services' keys, ids and
// addresses. Their values live only in the settings file or environment:
// never in the source, never in a log.
namespace app_settings {
inline const QString hotPatchKey = QStringLiteral("hotPatch.appKey");
// One key for the share, analytics and push services.
inline const QString serviceKey = QStringLiteral("share.appKey");
inline const QString messagingKey = QStringLiteral("messaging.appKey");
inline const QString wechatAppId = QStringLiteral("share.wechatAppId");
inline const QString wechatAppSecret = QStringLiteral("share.wechatAppSecret");
inline const QString qqAppId = QStringLiteral("share.qqAppId");
inline const QString qqAppKey = QStringLiteral("share.qqAppKey");
inline const QString siteUrl = QStringLiteral("share.siteUrl");
inline const QString weiboRedirectUrl = QStringLiteral("share.weiboRedirectUrl");
inline const QString reachabilityHost = QStringLiteral("reachability.host");
// Debug only: lets the share and push kits log (they never log keys or tokens).
inline const QString kitLogs = QStringLiteral("debug.kitLogs");
}  // namespace app_settings

// The application's delegate: start-up, the life-cycle callbacks, the image
// download policy, the network-lost message and the messaging kit's
// connection, delegate and data source. Its class operations are the
// login gate and the current account, which every screen asks before a
// request that needs an account. Those keep nothing: each call reads the
// stores, so a login or logout shows at the next call. Login-state changes
// are broadcast through login_state::post().
class AppDelegate : public UIResponder,
                    public UIApplicationDelegate,
                    public ImageLoaderDelegate,
                    public IMConnectionStatusDelegate,
                    public IMUserInfoDataSource,
                    public IMGroupInfoDataSource,
                    public IMReceiveMessageDelegate,
                    public SharedSelf<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> create();
    // The name the application is started with.
    static QString typeName() { return QStringLiteral("AppDelegate"); }
    ~AppDelegate() override;

    // ---- Class operations.
    // Logged in: true while the server's login switch ("OpenAuthentic") is
    // off; otherwise exactly when the archived account has a non-empty userid.
    static bool isLogin();

    // The archived account, read anew on every call; with none, an empty
    // UserModel whose fields are all absent (never null).
    static std::shared_ptr<UserModel> user();
    // The current account is on the administrator list. Nobody signed in (an
    // absent or empty userid) is never an administrator.
    static bool isAdmin();

    // The data-saving switch's picture gate: while data saving is on, the
    // image loader's download policy loads pictures only when this is set.
    // Screens that always need their pictures set it while they are shown.
    // Off at start.
    static void showImage(bool show);
    static bool isShowImage();

    // A new UUID in its standard upper-case text form.
    static QString gen_uuid();
    // Stores a fresh UUID under "TestUUID" in the keyed item store when that
    // item is missing or empty.
    static void setKeyChainValue();
    // A readable text of the map (non-ASCII kept as text); null when empty.
    static QString logDic(const QVariantMap& dictionary);

    // ---- Properties.
    std::shared_ptr<UIWindow> window() const override { return window_; }
    // Made at launch and never replaced.
    std::shared_ptr<Reachability> reach() const { return reach_; }
    // The current-user slot, refreshed by the messaging connection.
    std::shared_ptr<UserModel> userSlot() const;

    // ---- The application's callbacks.
    bool applicationDidFinishLaunching(UIApplication& application, const QVariantMap& options) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationDidReceiveMemoryWarning(UIApplication& application) override;
    DelegateAnswer<bool> applicationOpenURL(UIApplication& application, const QUrl& url,
                                            const QString& sourceApplication) override;
    void applicationDidRegisterUserNotificationSettings(UIApplication& application, unsigned types) override;
    void applicationDidRegisterForRemoteNotifications(UIApplication& application,
                                                      const QByteArray& deviceToken) override;
    void applicationDidReceiveRemoteNotification(UIApplication& application,
                                                 const QVariantMap& userInfo) override;
    Implemented applicationDidReceiveRemoteNotificationFetch(UIApplication& application,
                                                             const QVariantMap& userInfo,
                                                             std::function<void(int)> completion) override;
    Implemented applicationHandleActionForLocalNotification(UIApplication& application,
                                                            const QString& identifier,
                                                            const QVariantMap& notification,
                                                            std::function<void()> completion) override;
    Implemented applicationHandleActionForRemoteNotification(UIApplication& application,
                                                             const QString& identifier,
                                                             const QVariantMap& userInfo,
                                                             std::function<void()> completion) override;

    // The image loader's download policy.
    DelegateAnswer<bool> imageManagerShouldDownloadImage(ImageLoader& loader, const QString& url) override;

    // ---- Messaging.
    // The kit's set-up (every time) and, for a signed-in account with an id,
    // its connection: with the cached token, else after fetching one.
    void setUpMessaging();
    // Fetches the account's token; a good one is cached and the connection
    // set up again 0.1 s later.
    void getUserToken();

    // The kit's hooks. They may come on any thread: the user-info source
    // answers before returning; the others hand their work to the main queue.
    void onConnectionStatusChanged(qint64 status) override;
    void getUserInfo(const QString& userId,
                     std::function<void(std::optional<IMUserInfo>)> completion) override;
    void getGroupInfo(const QString& groupId,
                      std::function<void(std::optional<IMGroupInfo>)> completion) override;
    void onReceived(const IMMessage& message, int left) override;
    // Observes the kit's dispatch notification: one more on the icon badge.
    void didReceiveMessageNotification(const Notification& notification);

    // Key-value cache key of the messaging token (kept a day).
    static QString messagingTokenKey();  // "R_IM_TOKENKEY"
    // The conversation screens' portrait size for the main screen.
    static CGSize conversationPortraitSize();
    // The conversation types the icon badge counts.
    static const QList<int>& badgeConversationTypes();

protected:
    AppDelegate();

private:
    void setUpMessagingWithApplication(UIApplication& application);
    void setUpSharing();
    void setUpPushWithOptions(const QVariantMap& options);
    void askVersionApproval();
    void reachabilityChanged(const Notification& notification);
    void showTipWithNetworkFailedMessage();
    void showTipWithMessage(const QString& message, qint64 locationStyle);
    void updateRoleInfoData();
    void updateAdminData();
    void loginStateChange(const Notification& notification);

    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<Reachability> reach_;
    // The launch's requests wait for its first frame (see below).
    std::shared_ptr<void> requestHold_;
    mutable std::mutex userMutex_;  // the kit may ask for user info on its threads
    std::shared_ptr<UserModel> user_;
    std::shared_ptr<TipLabel> tip_;
    // The cached token was fetched just now (a refusal then ends the attempts).
    bool tokenIsFresh_ = false;
    bool observingDispatch_ = false;
    Lifetime observing_;  // last: observers end before the members they use
};

/*
 * Runs the app's launch and its process-level callbacks. The launch installs the stores, holds
 * network requests until the first frame, and wires the image loader, messaging kit, sharing,
 * analytics and push. It also watches reachability, asks whether sign-in checks are on, builds the
 * window and refreshes role and admin data. Afterwards the delegate answers the image loader, the
 * messaging kit and the system. user_ is the account snapshot the kit reads, guarded by
 * userMutex_; tokenIsFresh_ links getUserToken() to setUpMessaging() so that a refused token is
 * fetched again at most once.
 */
#include "shell/AppDelegate.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "api/replies/AdminListResult.h"
#include "api/replies/GetRongcloudTokenResult.h"
#include "api/replies/LoginApprovResult.h"
#include "api/requests/BaseParam.h"
#include "api/requests/GetRongcloudTokenParam.h"
#include "api/requests/LoginApprovParam.h"
#include "platform/foundation/AppVersion.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/Analytics.h"
#include "platform/kits/HotPatch.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/MessagingClient.h"
#include "platform/kits/Push.h"
#include "platform/kits/Reachability.h"
#include "platform/kits/ShareKit.h"
#include "platform/persistence/DeviceIdentifier.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedItemStore.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/RoleDataRefresh.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/helpers/DateExtension.h"

#include <QtCore/QUuid>
#include <utility>

namespace {

// Process-wide switch. The image download policy reads it only when the network is neither WiFi
// nor cellular.
bool gAppDelegateShowImage = false;

const QString kAppDelegateAdminSaveTimeKey = QStringLiteral("CacheAdminDataSaveTime");
const QString kAppDelegateOwnSchemeWord = QStringLiteral("zephyrine");
const QString kAppDelegateNetworkLostMessage = QStringLiteral("网络服务已断开");
// Badge, sound and alert. The same mask serves both the settings registration and the push kit's
// registration.
constexpr int kAppDelegateNotificationTypes = push_types::badge | push_types::sound | push_types::alert;

// The one category of action buttons push notifications may carry.
UserNotificationCategory appDelegatePushCategory() {
    UserNotificationAction accept;
    accept.identifier = QStringLiteral("action1_identifier");
    accept.title = QStringLiteral("Accept");
    accept.activationMode = UserNotificationAction::ActivationMode::foreground;
    accept.authenticationRequired = false;
    accept.destructive = false;
    UserNotificationAction reject;
    reject.identifier = QStringLiteral("action2_identifier");
    reject.title = QStringLiteral("Reject");
    reject.activationMode = UserNotificationAction::ActivationMode::background;
    reject.authenticationRequired = true;
    reject.destructive = true;
    return UserNotificationCategory{QStringLiteral("category1"), {accept, reject}};
}

// Administrator ids as the server joins them; empty pieces are no ids.
QStringList appDelegateAdminIds(const QString& joined) {
    QStringList ids;
    // Pieces are kept as they are, untrimmed; only empty or blank ones are dropped, so "12,,34,
    // ,56" gives 12, 34 and 56.
    for (const QString& id : joined.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty()) ids << id;
    return ids;
}

// Declared ahead because maps and lists describe their values through each other.
void appDelegateDescribe(QString& out, const QVariant& value, int depth);

void appDelegateDescribeMap(QString& out, const QVariantMap& map, int depth) {
    // Indents four spaces per level: {a: 1} at depth 0 renders as "{", "    a = 1;" and "}" on
    // three lines.
    const QString indent(4 * (depth + 1), QLatin1Char(' '));
    out += QStringLiteral("{\n");
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        out += indent + it.key() + QStringLiteral(" = ");
        appDelegateDescribe(out, it.value(), depth + 1);
        out += QStringLiteral(";\n");
    }
    out += QString(4 * depth, QLatin1Char(' ')) + QLatin1Char('}');
}

void appDelegateDescribe(QString& out, const QVariant& value, int depth) {
    if (value.typeId() == QMetaType::QVariantMap) {
        appDelegateDescribeMap(out, value.toMap(), depth);
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        const QString indent(4 * (depth + 1), QLatin1Char(' '));
        out += QStringLiteral("(\n");
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += indent;
            appDelegateDescribe(out, list[i], depth + 1);
            // Every element but the last ends in a comma, so [x, y] renders as "(", "    x,", "
            // y" and ")".
            out += i + 1 < list.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += QString(4 * depth, QLatin1Char(' ')) + QLatin1Char(')');
    } else {
        out += value.toString();
    }
}

// The kit's record of a user.
IMUserInfo appDelegateUserInfo(const UserModel& user) {
    return IMUserInfo{user.userid, user.user_name, user.icon_url};
}

}  // namespace

// ---- Class operations

void AppDelegate::showImage(bool show) {
    gAppDelegateShowImage = show;
}

bool AppDelegate::isShowImage() {
    return gAppDelegateShowImage;
}

bool AppDelegate::isLogin() {
    // With the authentication switch off, everyone counts as signed in, whether or not an account
    // is stored.
    if (!HomeCacheTool::isOpenAuthentic()) return true;
    return !user()->userid.isEmpty();
}

std::shared_ptr<UserModel> AppDelegate::user() {
    // Never null. Without a stored account an empty model is returned, and its empty userid reads
    // as signed out.
    if (auto account = UserAccountTool::userAccount()) return account;
    return std::make_shared<UserModel>();
}

bool AppDelegate::isAdmin() {
    return UserAccountTool::isAdminWithUserId(user()->userid);
}

QString AppDelegate::gen_uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void AppDelegate::setKeyChainValue() {
    const QString item = QStringLiteral("TestUUID");
    // Written once; any later call keeps the first stored value.
    if (!KeyedItemStore::value(item).isEmpty()) return;
    KeyedItemStore::setValue(item, gen_uuid().toUtf8());
}

QString AppDelegate::logDic(const QVariantMap& dictionary) {
    // An empty map gives an empty string, not "{" followed by "}".
    if (dictionary.isEmpty()) return {};
    QString out;
    appDelegateDescribeMap(out, dictionary, 0);
    return out;
}

const QList<int>& AppDelegate::badgeConversationTypes() {
    static const QList<int> types = {conversation_type::privateChat, conversation_type::discussion,
                                     conversation_type::appPublicService, conversation_type::publicService,
                                     conversation_type::group};
    return types;
}

// ---- Life

std::shared_ptr<AppDelegate> AppDelegate::create() {
    return std::shared_ptr<AppDelegate>(new AppDelegate());
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

std::shared_ptr<UserModel> AppDelegate::userSlot() const {
    // Copies the pointer under the lock, so a caller on another thread never reads the slot
    // mid-write.
    std::lock_guard lock(userMutex_);
    return user_;
}

bool AppDelegate::applicationDidFinishLaunching(UIApplication& application, const QVariantMap& options) {
    // Keeps the delegate alive through the launch; the weak registrations below are made from this
    // reference.
    auto keep = self();
    // Before any screen reads a record: the answers' praise and boring marks
    // and the owner tests come from this device's stores and account.
    installShellStores();
    // No reply can be in the first frame: what the launch asks goes out, in
    // the order asked, once that frame is drawn (or when the app goes first).
    requestHold_ = SystemNetWorkTools::holdRequests();
    // The weak capture lets the frame callback do nothing if the delegate is already gone;
    // otherwise it releases the hold.
    UIWindow::afterNextFrame([weak = std::weak_ptr<AppDelegate>(keep)] {
        if (const auto delegate = weak.lock()) delegate->requestHold_.reset();
    });
    // From here on, imageManagerShouldDownloadImage() decides each image download.
    ImageLoader::shared()->setDelegate(std::weak_ptr<ImageLoaderDelegate>(keep));
    // Starts the notification-settings registration. Its answer leads on to the remote-token
    // callbacks further down.
    setUpMessagingWithApplication(application);
    setUpMessaging();
    setUpSharing();
    setUpPushWithOptions(options);

    // The platform's client only records these: nothing is fetched or run.
    auto patch = HotPatch::shared();
    patch->start(Settings::string(app_settings::hotPatchKey));
    patch->sync();

    // Kept in reach_ both for change notifications and for the download policy's status reads.
    reach_ = Reachability::reachabilityWithHostName(Settings::string(app_settings::reachabilityHost));
    reach_->startNotifier();
    NotificationCenter::defaultCenter().addObserver(
        observing_, Reachability::changedNotification(), reach_,
        weakGuard(keep, [this](const Notification& n) { reachabilityChanged(n); }));

    // Made and stored on first use; nothing here keeps it.
    (void)DeviceIdentifier::value();

    // Asynchronous: the answer is stored for later isLogin() calls.
    askVersionApproval();

    if (UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0")))
        application.setStatusBarStyle(UIStatusBarStyle::lightContent, false);

    window_ = UIWindow::create(UIScreen::mainScreen().bounds());
    window_->setBackgroundColor(palette::background());
    UINavigationController::setPanAnywherePopEnabled(true);
    // Key before the root: the home tab's first load lays its guide over the
    // key window.
    window_->makeKeyAndVisible();
    window_->setRootViewController(BaseTabBarViewController::create());

    // Each refresh checks its own saved date and returns early while that date is still current.
    updateRoleInfoData();
    updateAdminData();
    return true;
}

void AppDelegate::setUpMessagingWithApplication(UIApplication& application) {
    NotificationCenter::defaultCenter().addObserver(
        observing_, kLoginStateChangeNotification,
        weakGuard(self(), [this](const Notification& n) { loginStateChange(n); }));
    // This platform always answers the settings registration; its answer
    // asks for the remote registration.
    application.registerUserNotificationSettings(kAppDelegateNotificationTypes);
}

void AppDelegate::setUpSharing() {
    // Hidden platforms, key, orientation, WeChat, Weibo and QQ ids all come
    // from the settings in this one call.
    auto share = ShareKit::shared();
    share->configure();
    // Kit logging stays off unless the setting turns it on.
    share->setLogEnabled(Settings::boolean(app_settings::kitLogs, false));
    Analytics::shared()->start(Settings::string(app_settings::serviceKey));
}

void AppDelegate::setUpPushWithOptions(const QVariantMap& options) {
    auto push = Push::shared();
    push->start(Settings::string(app_settings::serviceKey), options);
    // Action categories are registered only on system 8.0 and later; older systems get the types
    // alone.
    if (UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("8.0")))
        push->registerForRemoteNotificationTypes(kAppDelegateNotificationTypes, {appDelegatePushCategory()});
    else
        push->registerForRemoteNotificationTypes(kAppDelegateNotificationTypes);
    push->setLogEnabled(Settings::boolean(app_settings::kitLogs, false));
    // Each push the kit delivers is handed to the application's own remote-notification delivery.
    push->setDeliveryHandler([](const QVariantMap& userInfo) {
        UIApplication::sharedApplication().deliverRemoteNotification(userInfo);
    });
}

void AppDelegate::askVersionApproval() {
    // Once on, the switch stays on: nothing is asked again.
    if (HomeCacheTool::isOpenAuthentic()) return;
    auto param = std::make_shared<LoginApprovParam>();
    param->versioning = AppVersion::shortVersion();
    APITools::LoginApprovWithParam(
        param,
        [](const std::shared_ptr<LoginApprovResult>& result) {
            // Only a successful reply with the flag set turns the switch on. A refused reply or an
            // error stores off, so the question is asked again next launch.
            HomeCacheTool::SaveOpenAuthenticState(result && result->success() && result->isOpenAuthentic);
        },
        [](const Error&) { HomeCacheTool::SaveOpenAuthenticState(false); });
}

// ---- Image download policy

DelegateAnswer<bool> AppDelegate::imageManagerShouldDownloadImage(ImageLoader&, const QString&) {
    // With spare-data mode off, every image downloads. With it on: WiFi yes, cellular never, and
    // any other status, including no monitor, follows the showImage switch.
    if (!HomeCacheTool::OpenSpareData()) return true;
    switch (reach_ ? reach_->currentReachabilityStatus() : Reachability::NotReachable) {
        case Reachability::ReachableViaWiFi:
            return true;
        case Reachability::ReachableViaWWAN:
        case Reachability::ReachableViaWWANNeedsConnection:
            return false;
        default:
            return isShowImage();
    }
}

// ---- Network-lost message

void AppDelegate::reachabilityChanged(const Notification& notification) {
    auto monitor = notification.object<Reachability>();
    // Only a drop to no connection shows the tip; regaining a connection shows nothing.
    if (monitor && monitor->currentReachabilityStatus() == Reachability::NotReachable)
        showTipWithNetworkFailedMessage();
}

void AppDelegate::showTipWithNetworkFailedMessage() {
    showTipWithMessage(kAppDelegateNetworkLostMessage, TipLabel::locationBottom);
}

void AppDelegate::showTipWithMessage(const QString& message, qint64 locationStyle) {
    // One tip label, made on first use and reused; each message shows for 2 seconds.
    if (!tip_) tip_ = TipLabel::create();
    tip_->showMessage(message, 2.0f, locationStyle);
}

// ---- Local data refreshed at launch

void AppDelegate::updateRoleInfoData() {
    const QDateTime last = RoleDataRefresh::lastSaveTime();
    // A save time within the current week skips the refresh; a missing or older one runs it.
    if (last.isValid() && DateExtension::isThisWeek(last)) return;
    // Downloads first; the rows and the date change only after a valid file.
    RoleDataRefresh::updateRoleInfoData();
}

void AppDelegate::updateAdminData() {
    const QDateTime last = KeyValueCache::shared()->get(kAppDelegateAdminSaveTimeKey).toDate();
    // Same rule by day: an admin list saved today is kept.
    if (last.isValid() && DateExtension::isToday(last)) return;
    APITools::adminListWithParam(
        BaseParam::param(),
        [](const std::shared_ptr<AdminListResult>& result) {
            // A refused reply keeps the list and leaves the day open for a retry.
            if (!result || !result->success()) return;
            UserAccountTool::saveAdminIds(appDelegateAdminIds(result->key));
            // Stored with no expiry, so only the date check above decides when the next refresh
            // happens.
            KeyValueCache::shared()->set(kAppDelegateAdminSaveTimeKey, Clock::wallNow(),
                                         KeyValueCache::never);
        },
        APITools::ignoreFailure());
}

// ---- Life-cycle callbacks

void AppDelegate::applicationDidEnterBackground(UIApplication& application) {
    // On leaving the foreground, the badge shows the unread count over badgeConversationTypes();
    // becoming active sets it to 0.
    application.setApplicationIconBadgeNumber(
        MessagingClient::shared()->unreadCount(badgeConversationTypes()));
}

void AppDelegate::applicationDidBecomeActive(UIApplication& application) {
    application.setApplicationIconBadgeNumber(0);
    ShareKit::shared()->applicationDidBecomeActive();
}

void AppDelegate::applicationDidReceiveMemoryWarning(UIApplication&) {
    ImageLoader::shared()->clearMemory();
}

DelegateAnswer<bool> AppDelegate::applicationOpenURL(UIApplication&, const QUrl& url, const QString&) {
    // Handing our own URL back to the system would deliver it here again
    // without end; nothing inside acts on one yet.
    if (url.toString().startsWith(kAppDelegateOwnSchemeWord, Qt::CaseInsensitive)) {
        qCDebug(logUi) << "own-scheme URL not handled:" << url.scheme();
        return false;
    }
    return ShareKit::shared()->handleOpenURL(url);
}

void AppDelegate::applicationDidRegisterUserNotificationSettings(UIApplication& application, unsigned) {
    // Second step of the chain begun in setUpMessagingWithApplication(); the device token arrives
    // in the next callback.
    application.registerForRemoteNotifications();
}

void AppDelegate::applicationDidRegisterForRemoteNotifications(UIApplication&,
                                                               const QByteArray& deviceToken) {
    Push::shared()->registerDeviceToken(deviceToken);
    QString hex = Push::tokenDescription(deviceToken);
    // Angle brackets and spaces are stripped from the description: "<ab12 cd34>" becomes
    // "ab12cd34".
    hex.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char(' '));
    MessagingClient::shared()->setDeviceToken(hex);
}

void AppDelegate::applicationDidReceiveRemoteNotification(UIApplication&, const QVariantMap& userInfo) {
    Push::shared()->handleRemoteNotification(userInfo);
}

Implemented AppDelegate::applicationDidReceiveRemoteNotificationFetch(UIApplication&, const QVariantMap&,
                                                                      std::function<void(int)> completion) {
    // Always reports new data; the payload is not read.
    if (completion) completion(background_fetch_result::newData);
    return Implemented::yes;
}

// No action is handled; the completions are not called.
Implemented AppDelegate::applicationHandleActionForLocalNotification(UIApplication&, const QString&,
                                                                     const QVariantMap&,
                                                                     std::function<void()>) {
    return Implemented::yes;
}

Implemented AppDelegate::applicationHandleActionForRemoteNotification(UIApplication&, const QString&,
                                                                      const QVariantMap&,
                                                                      std::function<void()>) {
    return Implemented::yes;
}

// ---- Messaging connection

QString AppDelegate::messagingTokenKey() {
    return QStringLiteral("R_IM_TOKENKEY");
}

CGSize AppDelegate::conversationPortraitSize() {
    const CGSize pixels = UIScreen::mainScreen().nativeBounds().size;
    // Only a 1242x2208 native screen gets 56-point portraits; every other size gets 46.
    if (pixels.width == 1242 && pixels.height == 2208) return CGSize(56, 56);
    return CGSize(46, 46);
}

void AppDelegate::setUpMessaging() {
    // Runs at launch, after each fetched token and on login. Each run sets up the kit again and
    // refreshes user_ before deciding whether to connect.
    const QString token = KeyValueCache::shared()->get(messagingTokenKey()).toString();
    const auto account = AppDelegate::user();
    {
        std::lock_guard lock(userMutex_);
        // Published under the lock for getUserInfo(), which may run on any thread.
        user_ = account;
    }
    auto kit = MessagingClient::shared();
    auto me = self();
    kit->initWithAppKey(Settings::string(app_settings::messagingKey));
    kit->setConnectionStatusDelegate(std::weak_ptr<IMConnectionStatusDelegate>(me));
    MessagingClient::setGlobalConversationPortraitSize(conversationPortraitSize());
    kit->setUserInfoDataSource(std::weak_ptr<IMUserInfoDataSource>(me));
    kit->setGroupInfoDataSource(std::weak_ptr<IMGroupInfoDataSource>(me));
    kit->setReceiveMessageDelegate(std::weak_ptr<IMReceiveMessageDelegate>(me));
    kit->setCurrentUserInfo(appDelegateUserInfo(*account));

    // No connection without a signed-in account that has an id.
    if (!isLogin() || account->userid.isEmpty()) return;
    if (token.isEmpty()) {
        getUserToken();
        return;
    }
    // A token fetched just now that is refused too ends the attempts until
    // the next login or launch, so a server issuing bad tokens cannot loop.
    const bool fresh = std::exchange(tokenIsFresh_, false);
    // Trace: a stale cached token is refused while fresh is false, so getUserToken() runs. Its
    // success sets tokenIsFresh_, and the reconnect 0.1 s later takes true and clears it. A second
    // refusal then returns without fetching again.
    kit->connect(
        token, [](const QString&) {}, [](int) {}, weakGuard(me, [this, fresh] {
            if (fresh) return;
            getUserToken();
        }));
    // Added once per delegate, though setUpMessaging() runs many times, so each message raises the
    // badge only once.
    if (!observingDispatch_) {
        observingDispatch_ = true;
        NotificationCenter::defaultCenter().addObserver(
            observing_, MessagingClient::messageReceivedNotification,
            weakGuard(me, [this](const Notification& n) { didReceiveMessageNotification(n); }));
    }
}

void AppDelegate::getUserToken() {
    const auto account = AppDelegate::user();
    APITools::GetRongcloudTokenWithParam(
        GetRongcloudTokenParam::paramWithUserKey(account->userKey(), account->userid),
        [markFresh = weakGuard(self(), [this] { tokenIsFresh_ = true; }),
         connectAgain = weakGuard(self(), [this] { setUpMessaging(); })](
            const std::shared_ptr<GetRongcloudTokenResult>& result) {
            // A refused reply or a network failure ends the attempt; no retry happens until the
            // next login or launch.
            if (!result || !result->success()) return;
            // Without a token a reconnect would only fetch again.
            if (result->rongcloudToken.isEmpty()) return;
            KeyValueCache::shared()->set(messagingTokenKey(), result->rongcloudToken);
            // Marked fresh before the delayed reconnect, so that connect's error handler stops
            // after this token.
            markFresh();
            MainQueue::after(0.1, connectAgain);
        },
        APITools::ignoreFailure());
}

void AppDelegate::onConnectionStatusChanged(qint64 status) {
    if (status == connection_status::tokenIncorrect) {
        // The alert is shown from the main queue.
        MainQueue::async([] {
            UIAlertView::create(QString(), QStringLiteral("Token已过期，请重新登录"), {},
                                QStringLiteral("确定"))
                ->show();
        });
    } else if (status == connection_status::kickedOfflineByOtherClient) {
        // The account stays: the user is still signed in on this device.
        runOnMain([] {
            UIAlertView::create(QStringLiteral("提示"),
                                QStringLiteral("您的帐号在别的设备上登录，您被迫下线！"), {},
                                QStringLiteral("知道了"))
                ->show();
        });
    }
}

void AppDelegate::getUserInfo(const QString& userId,
                              std::function<void(std::optional<IMUserInfo>)> completion) {
    // Any thread: the slot is read under its lock, the cache is thread-safe.
    std::shared_ptr<UserModel> slot;
    {
        std::lock_guard lock(userMutex_);
        slot = user_;
    }
    // Checks the own account first, then the cached profiles. Every path calls completion exactly
    // once, synchronously.
    if (slot && UserModel::isSameUserId(slot->userid, userId)) {
        completion(appDelegateUserInfo(*slot));
        return;
    }
    if (auto cached = HomeCacheTool::GetUserInfoWithuserId(userId)) {
        completion(appDelegateUserInfo(*cached));
        return;
    }
    completion(std::nullopt);
}

void AppDelegate::getGroupInfo(const QString&, std::function<void(std::optional<IMGroupInfo>)> completion) {
    // Groups are never resolved; the answer is always nullopt.
    completion(std::nullopt);
}

void AppDelegate::onReceived(const IMMessage& message, int) {
    // Only the sender may name itself: a claim about anyone else is ignored.
    if (!message.senderInfo || !UserModel::isSameUserId(message.senderInfo->userId, message.senderUserId))
        return;
    const IMUserInfo info = *message.senderInfo;
    // The profile is cached on the main queue, from a copy of the sender info taken here.
    MainQueue::async([info] {
        auto model = std::make_shared<UserModel>();
        model->userid = info.userId;
        model->user_name = info.name;
        model->icon_url = info.portraitUri;
        HomeCacheTool::SaveUserInfo(model);
    });
}

void AppDelegate::didReceiveMessageNotification(const Notification&) {
    MainQueue::async([] {
        auto& app = UIApplication::sharedApplication();
        // Adds one per message notification. The count is reset when the app becomes active and
        // recomputed when it goes to the background.
        app.setApplicationIconBadgeNumber(app.applicationIconBadgeNumber() + 1);
    });
}

void AppDelegate::loginStateChange(const Notification& notification) {
    const auto change = login_state::changeOf(notification);
    if (!change) return;
    switch (*change) {
        case login_state::Change::LoggedIn:
            // The previous account's token must never connect this one.
            KeyValueCache::shared()->remove(messagingTokenKey());
            // Cleared so that a leftover true from the previous account cannot make this account's
            // first refusal final.
            tokenIsFresh_ = false;
            setUpMessaging();
            break;
        case login_state::Change::LoggedOut:
            KeyValueCache::shared()->remove(messagingTokenKey());
            // Drops the token and disconnects the kit; the next login fetches a new token.
            MessagingClient::shared()->logout();
            break;
        case login_state::Change::Anonymous:
            // An anonymous change leaves the connection as it is.
            break;
    }
}

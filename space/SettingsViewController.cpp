/*
 * Builds the settings screen from common item rows in four groups, with a logout button as the
 * table footer. The nickname row, cache row and footer are kept as fields, so later events can
 * update them in place and reload the table. Login changes arrive both from this screen's own
 * logout and from the login state notification it observes from viewDidLoad on. The nickname row
 * opens the editor, or a login screen first when signed out. The cache row asks through an alert
 * whose delegate is this screen. The rating row tries the store link, then the store's web page.
 */
#include "space/SettingsViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/UserModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Bundle.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/EditNikeNameScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/HCCommonGroup.h"
#include "widgets/HCCommonItem.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIImageExtension.h"

#include <QtCore/QUrl>

namespace {
const QString kArrow = QStringLiteral("common_icon_arrow");
// The store's link: its scheme is fixed, its host and our id are configuration.
const QString kStoreScheme = QStringLiteral("itms-apps");
const QString kStoreHostKey = QStringLiteral("appStore.host");
const QString kStoreAppIdKey = QStringLiteral("appStore.appId");
const QString kStoreHostDefault = QStringLiteral("apps.zephyrine.app");
// ratingURL falls back to these two defaults when the configuration has no value for the key. rate
// reads the same keys without defaults.
const QString kStoreAppIdDefault = QStringLiteral("1000000001");
}  // namespace

std::shared_ptr<SettingsViewController> SettingsViewController::create() {
    return std::shared_ptr<SettingsViewController>(new SettingsViewController());
}

SettingsViewController::SettingsViewController() = default;
SettingsViewController::~SettingsViewController() = default;

QString SettingsViewController::placeholderName() {
    return QStringLiteral("您的昵称");
}

QString SettingsViewController::cacheSizeText(qint64 bytes) {
    // Divides by 1048576 (2^20). For example, 3145728 bytes gives "3.00M" and 0 bytes gives
    // "0.00M".
    return QString::asprintf("%.2fM", double(bytes) / 1048576.0);
}

QUrl SettingsViewController::ratingURL() {
    QUrl url;
    url.setScheme(kStoreScheme);
    url.setHost(Settings::string(kStoreHostKey, kStoreHostDefault));
    url.setPath(QStringLiteral("/app/id") + Settings::string(kStoreAppIdKey, kStoreAppIdDefault));
    return url;
}

QUrl SettingsViewController::storeWebURL() {
    QUrl url = ratingURL();
    url.setScheme(QStringLiteral("https"));
    return url;
}

void SettingsViewController::viewDidLoad() {
    HCBaseViewController::viewDidLoad();
    view()->setBackgroundColor(palette::background());
    setTitle(QStringLiteral("设置"));
    // The left items are a fixed space of -10, followed by the image back button that calls back
    // with the 0.3 value passed along.
    navigationItem()->setLeftBarButtonItems(
        {UIBarButtonItemExtension::itemFixedSpaceWith(-10),
         UIBarButtonItemExtension::itemWithImageName(QStringLiteral("top_返回_默认"),
                                                     QStringLiteral("top_返回_点击"), self(),
                                                     &SettingsViewController::back, 0.3)});
    setupItems();
    layoutTableFooterView();
    // The registration is held in observers_. Each login state notification reruns
    // loginStateChange through the screen's weak guard.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kLoginStateChangeNotification,
        weakGuard(self(), [this](const Notification&) { loginStateChange(); }));
}

void SettingsViewController::viewWillAppear(bool animated) {
    HCBaseViewController::viewWillAppear(animated);
    // Each appearance shows the navigation bar again, whatever state an earlier screen left it in.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

void SettingsViewController::setupItems() {
    setupGroup0();
    setupGroup1();
    setupGroup2();
    setupGroup3();
}

static QString accountName() {
    const QString name = AppDelegate::user()->user_name;
    // An empty user name shows the placeholder instead.
    return name.isEmpty() ? SettingsViewController::placeholderName() : name;
}

void SettingsViewController::setupGroup0() {
    yourNikeName_ =
        HCCommonItem::itemWithTitleRightTitleArrow(accountName(), QStringLiteral("修改昵称"), kArrow);
    // Kept in yourNikeName_, so logout, login changes and the editor's success block can all
    // retitle this same row.
    yourNikeName_->Operation = weakGuard(self(), [this] { changeNikeName(); });
    auto wifi = HCCommonItem::itemWithTitle(QStringLiteral("仅WiFi下加载图片"));
    wifi->showRightSwitch = true;
    wifi->rightSwitchOn = HomeCacheTool::OpenSpareData();
    std::weak_ptr<HCCommonItem> weakWifi = wifi;
    // The item owns this closure, so a strong capture of the item would make it own itself. The
    // new state is saved first, then copied into the row so a reload shows the switch where the
    // user left it.
    wifi->controlOperation = [weakWifi](UISwitch& sender) {
        HomeCacheTool::SetSpareDataState(sender.isOn());
        if (auto item = weakWifi.lock()) item->rightSwitchOn = sender.isOn();
    };
    commonGroup()->items = {yourNikeName_, wifi};
}

void SettingsViewController::setupGroup1() {
    auto space = HCCommonItem::itemWithTitle(QStringLiteral("我的主页设置"));
    space->rightImageName = QStringLiteral(" ");
    space->rightArrowImageName = kArrow;
    space->destVc = ScreenNames::mySpaceSetting();
    commonGroup()->items = {space};
}

void SettingsViewController::setupGroup2() {
    auto invite = HCCommonItem::itemWithTitle(QStringLiteral("邀请好友"));
    invite->rightImageName = QStringLiteral("QRCode");
    invite->rightArrowImageName = kArrow;
    invite->destVc = ScreenNames::inviteFriend();
    commonGroup()->items = {invite};
}

void SettingsViewController::setupGroup3() {
    clearCache_ = HCCommonItem::itemWithTitleRightTitleArrow(
        QStringLiteral("清除缓存"), cacheSizeText(ImageLoader::shared()->diskCacheSize()), kArrow);
    clearCache_->Operation = weakGuard(self(), [this] { askToClearCache(); });
    auto rating = HCCommonItem::itemWithTitleRightTitleArrow(QStringLiteral("喜欢问趣岛"),
                                                             QStringLiteral("去评分"), kArrow);
    rating->Operation = weakGuard(self(), [this] { rate(); });
    auto version = HCCommonItem::itemWithTitleRightTitle(QStringLiteral("当前版本"), Bundle::shortVersion());
    commonGroup()->items = {clearCache_, rating, version};
}

void SettingsViewController::layoutTableFooterView() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The footer is 50 high. The 150 by 35 button is centred at (width/2, 25), the footer's
    // vertical middle; on a 375-wide screen that is (187.5, 25).
    footerView_ = UIView::create(CGRect(0, 0, width, 50));
    auto button = UIButton::create(CGRect(0, 0, 150, 35));
    button->setCenter(CGPoint(width / 2, 25));
    button->setBackgroundColor(palette::accent());
    button->layer()->setCornerRadius(4);
    button->layer()->setMasksToBounds(true);
    button->setTitle(QStringLiteral("退出登录"), UIControlState::normal);
    button->addTarget(self(), &SettingsViewController::logout, UIControlEvent::touchUpInside);
    footerView_->addSubview(button);
    tableView()->setTableFooterView(footerView_);
    // The footer is shown only when signed in and HomeCacheTool::isOpenAuthentic() is also true.
    footerView_->setHidden(!(AppDelegate::isLogin() && HomeCacheTool::isOpenAuthentic()));
}

void SettingsViewController::reloadTable() {
    if (isViewLoaded()) tableView()->reloadData();
}

void SettingsViewController::logout() {
    // The account is cleared first. Anything that reacts to the later broadcast then sees the
    // signed-out state.
    UserAccountTool::clearAccount();
    if (yourNikeName_) yourNikeName_->title = placeholderName();
    if (footerView_) footerView_->setHidden(true);
    reloadTable();
    login_state::post(login_state::Change::LoggedOut);
    dismiss(true);
}

void SettingsViewController::loginStateChange() {
    const bool in = AppDelegate::isLogin();
    // Signed in, the row takes the account's user name; signed out, it takes the placeholder. The
    // footer here follows the login state alone.
    if (yourNikeName_) yourNikeName_->title = in ? AppDelegate::user()->user_name : placeholderName();
    if (footerView_) footerView_->setHidden(!in);
    reloadTable();
}

void SettingsViewController::back() {
    // keep holds what self() returns for the whole call. Popping therefore cannot end the screen's
    // life before dismiss has run.
    auto keep = self();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    // Both pop and dismiss are tried, so the screen closes whether it was pushed or presented.
    dismiss(true);
}

void SettingsViewController::changeNikeName() {
    if (AppDelegate::isLogin()) {
        pushNikeNameEditor();
        return;
    }
    // When signed out, the login screen is built and presented on a later main-queue turn. Its
    // background is a snapshot of the current window, so it appears over this screen.
    MainQueue::async(weakGuard(self(), [this] {
        auto login = ThreerdLoginViewController::create();
        login->setTipsText(QStringLiteral("问趣岛"));
        if (auto root = view(); root && root->window())
            login->setBackgroundImage(UIImageExtension::captureView(*root->window()));
        // edit rebuilds the footer, which may now be shown because the user is signed in, then
        // pushes the nickname editor. It is wrapped with the screen's weak guard like the other
        // callbacks.
        auto edit = weakGuard(self(), [this] {
            layoutTableFooterView();
            pushNikeNameEditor();
        });
        login->setLoginSuccessBlock(
            [edit](const std::shared_ptr<ThreerdLoginViewController>& shown, LoginOutcome) {
                // The login screen is dismissed first when it is handed back. The editor then
                // opens whatever the login outcome value is.
                if (shown) shown->dismiss(true);
                edit();
            });
        login->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
        present(login, true);
    }));
}

void SettingsViewController::pushNikeNameEditor() {
    auto [editor, screen] = NamedScreen<EditNikeNameScreen>::make();
    UINavigationController* nav = navigationController();
    // Nothing is pushed without a made screen or a navigation controller.
    if (!screen || !nav) return;
    // The success block holds the row weakly, so it does not keep the row alive. It only retitles
    // the row while the row still exists, using the account's current user name.
    std::weak_ptr<HCCommonItem> row = yourNikeName_;
    screen->setSuccessBlock(weakGuard(self(), [this, row] {
        auto item = row.lock();
        if (!item) return;
        item->title = AppDelegate::user()->user_name;
        reloadTable();
    }));
    nav->pushViewController(editor, true);
}

void SettingsViewController::askToClearCache() {
    const QString size = cacheSizeText(ImageLoader::shared()->diskCacheSize());
    // The alert has no title. Its message gives the current size, the cancel button is index 0 and
    // the single confirm button is index 1.
    auto alert = UIAlertView::create(QString(), QStringLiteral("当前可清除 %1").arg(size), self(),
                                     QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->show();
}

Implemented SettingsViewController::alertView(UIAlertView&, int clickedButtonAtIndex) {
    // Only the confirm button clears the disk cache and sets the row to "0M". Cancel leaves both
    // untouched.
    if (clickedButtonAtIndex == 1) {
        ImageLoader::shared()->clearDisk();
        if (clearCache_) clearCache_->rightTitle = QStringLiteral("0M");
        reloadTable();
    }
    return Implemented::yes;
}

void SettingsViewController::rate() {
    // A build given no store page, or a device without a store to open it,
    // says so rather than ignoring the tap.
    if (Settings::string(kStoreHostKey).isEmpty() || Settings::string(kStoreAppIdKey).isEmpty()) {
        TipLabel::showToastWithMessage(noStorePageText(), 1.0f, TipLabel::locationMiddle);
        return;
    }
    // openURL returning true means the link was taken, so nothing more is needed.
    if (UIApplication::sharedApplication().openURL(ratingURL())) return;
    // No store on this device takes the link: the store's page on the web.
    UINavigationController* nav = navigationController();
    // Without a navigation controller the web page cannot be pushed, so the user gets a toast
    // instead.
    if (!nav) {
        TipLabel::showToastWithMessage(storeUnavailableText(), 1.0f, TipLabel::locationMiddle);
        return;
    }
    auto page = WebViewController::create();
    page->setTitle(storePageTitle());
    // The web page loads the https form of the store link as a string.
    page->setUrl(storeWebURL().toString());
    nav->pushViewController(page, true);
}

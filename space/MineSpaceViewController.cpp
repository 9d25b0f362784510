/*
 * Builds and drives the Mine tab's grouped table: the first section holds the group-button strip,
 * the ad banner and two letter rows, and the second holds the message and feedback rows. The
 * header view, the strip, its three buttons and the banner are each made on first read and kept in
 * fields. The strip and the banner are single views that move into whichever cell shows their row.
 * Each appearance runs a user-info request when signed in, which refreshes userInfo_, the praise
 * badge, the group dots and ads_, then reloads the table. Notifications registered in viewDidLoad
 * re-run parts of that path, and rows and buttons push screens by class or by registered type
 * name.
 */
#include "space/MineSpaceViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/ADLinkModel.h"
#include "api/records/UserInfoCountModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/requests/GetUserInfoParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/MessagingClient.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/LoginState.h"
#include "space/EditNikeNameViewController.h"
#include "space/FeedbackViewController.h"
#include "space/MineAttendViewController.h"
#include "space/MineRoleViewController.h"
#include "space/SettingsViewController.h"
#include "space/SystemMessageViewController.h"
#include "space/cells/MineSpaceTableViewCell.h"
#include "space/views/MineGroupButton.h"
#include "space/views/MineSpaceTopView.h"
#include "widgets/BadgeView.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {

const QString kBannerCellId = QStringLiteral("MineSpaceBannerCell");
const QString kGroupCellId = QStringLiteral("MineSpaceGroupCell");
// Height of the accent band added over the table's top, and also the table's top content inset and
// its negative starting offset.
constexpr CGFloat kStripHeight = 20;
constexpr CGFloat kGroupHeight = 110;
// Each of the three group buttons takes 32% of the screen width. On a 375-point screen each is 120
// wide, which leaves 15 points between them once they are pinned left, centre and right.
constexpr CGFloat kGroupWidthShare = 0.32;
// Used for the divider widths and for the height of the strip's top line.
constexpr CGFloat kHairline = 0.5;
// Shown while the avatar loads and in place of it when signed out.
const QString kPlaceholderIcon = QStringLiteral("ic_answer_photo_default");

// A counter as the server sends it: a dot for any non-zero number.
QString dotFor(const QString& counter) {
    // Parses the trimmed text as a 64-bit integer. For example " 3 " or "-2" give "*", while "0",
    // "" or "abc" give an empty string, which clears the badge.
    bool ok = false;
    const qint64 value = counter.trimmed().toLongLong(&ok);
    return ok && value != 0 ? QStringLiteral("*") : QString();
}

// Text that does not parse counts as 0, so callers treat a missing or malformed counter like zero.
// For example "12" gives 12 and "x" gives 0.
qint64 integerOf(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Title and icon name for a plain row. An empty title leaves the cell's title label hidden and its
// icon blank.
struct RowContent {
    QString icon;
    QString title;
};

// Section 0 rows 0 and 1 return nothing because the strip and the banner fill those rows. Any
// section other than 0 is read through the switch, and rows past 2 get nothing.
RowContent rowContent(const IndexPath& path) {
    if (path.section() == 0) {
        if (path.row() == 2) return {QStringLiteral("happy_Icon"), QStringLiteral("认可信")};
        if (path.row() == 3) return {QStringLiteral("ig_me_invitation_message"), QStringLiteral("邀请信")};
        return {};
    }
    switch (path.row()) {
        case 0:
            return {QStringLiteral("ig_private_chat"), QStringLiteral("私信")};
        case 1:
            return {QStringLiteral("iv_sys_msg"), QStringLiteral("系统消息")};
        case 2:
            return {QStringLiteral("water_Icon"), QStringLiteral("意见反馈")};
        default:
            return {};
    }
}

}  // namespace

std::shared_ptr<MineSpaceViewController> MineSpaceViewController::create() {
    // The constructor is protected, so create builds the shared_ptr with new; make_shared could
    // not call it.
    return std::shared_ptr<MineSpaceViewController>(new MineSpaceViewController());
}

MineSpaceViewController::MineSpaceViewController() = default;
MineSpaceViewController::~MineSpaceViewController() = default;

// These names are looked up by pushNamed through TypeRegistry. A name with no registered type
// pushes nothing.
QString MineSpaceViewController::approvalLettersTypeName() {
    return QStringLiteral("MineApprovalLetterViewController");
}
QString MineSpaceViewController::invitationLettersTypeName() {
    return QStringLiteral("InviteReplayListViewController");
}
QString MineSpaceViewController::chatListTypeName() {
    return QStringLiteral("ChatListViewController");
}
QString MineSpaceViewController::followListsTypeName() {
    return QStringLiteral("MineAttentionViewController");
}

// ---- Lazy views.

std::shared_ptr<MineSpaceTopView> MineSpaceViewController::topView() {
    // Built once. Its height comes from the virtual topViewHeight, so a subclass can change it
    // without touching this code.
    if (topView_) return topView_;
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    topView_ = MineSpaceTopView::initWithFrame(CGRect(0, 0, width, topViewHeight()));
    topView_->setBackgroundColor(palette::background());
    // The blocks capture raw this and are wrapped by weakGuard together with self(), so the view
    // holding them does not hold the controller strongly.
    topView_->headerClickBlock = weakGuard(self(), [this] { headerClick(); });
    topView_->settingClickBlock = weakGuard(self(), [this] { settingClick(); });
    topView_->xiliLabel()->addTarget(std::weak_ptr<const void>(self()),
                                     weakGuard(self(), [this](UIControl&) { xiliClick(); }),
                                     UIControlEvents(UIControlEvent::touchUpInside));
    return topView_;
}

std::shared_ptr<MineGroupButton> MineSpaceViewController::makeGroupButton(const QString& title,
                                                                          const QString& image) {
    // Example: a 375-point screen gives a 120 by 110 button.
    const CGFloat width = UIScreen::mainScreen().bounds().size.width * kGroupWidthShare;
    auto button = MineGroupButton::initWithFrame(CGRect(0, 0, width, kGroupHeight));
    button->setTitle(title, UIControlState::normal);
    button->setImage(UIImage::imageNamed(image), UIControlState::normal);
    return button;
}

std::shared_ptr<MineGroupButton> MineSpaceViewController::makeGroupButton(
    const QString& title, const QString& image, void (MineSpaceViewController::*action)(UIButton&)) {
    auto button = makeGroupButton(title, image);
    // The member-function action is bound to self() on touch-up-inside. Only the three lazy
    // getters below call this overload.
    button->addTarget(self(), action, UIControlEvents(UIControlEvent::touchUpInside));
    return button;
}

std::vector<std::shared_ptr<MineGroupButton>> MineSpaceViewController::groupButtons() {
    // The order is the layout: groupView pins index 0 left, index 1 centred and index 2 right.
    return {attendGroupbutton(), roleGroupbutton(), fansGroupbutton()};
}

std::shared_ptr<MineGroupButton> MineSpaceViewController::attendGroupbutton() {
    // Each button is made once and kept, so the badges set in initUserData and cleared on tap land
    // on the same instance that sits in the strip.
    if (!attendGroupbutton_)
        attendGroupbutton_ = makeGroupButton(QStringLiteral("参与"), QStringLiteral("ig_me_party"),
                                             &MineSpaceViewController::attentionGroupClick);
    return attendGroupbutton_;
}

std::shared_ptr<MineGroupButton> MineSpaceViewController::roleGroupbutton() {
    if (!roleGroupbutton_)
        roleGroupbutton_ = makeGroupButton(QStringLiteral("明星"), QStringLiteral("ig_me_relation"),
                                           &MineSpaceViewController::roleGroupClick);
    return roleGroupbutton_;
}

std::shared_ptr<MineGroupButton> MineSpaceViewController::fansGroupbutton() {
    if (!fansGroupbutton_)
        fansGroupbutton_ = makeGroupButton(QStringLiteral("说友"), QStringLiteral("fans_icon"),
                                           &MineSpaceViewController::fansGroupClick);
    return fansGroupbutton_;
}

std::shared_ptr<UIView> MineSpaceViewController::groupView() {
    // Built once and then reused by every cell that shows row 0 of section 0.
    if (groupView_) return groupView_;
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    const CGFloat buttonWidth = width * kGroupWidthShare;
    groupView_ = UIView::create(CGRect(0, 0, width, kGroupHeight));
    groupView_->setBackgroundColor(palette::background());
    UIView* strip = groupView_.get();
    const auto buttons = groupButtons();
    // The layout below indexes exactly three buttons. Any other count from an override leaves the
    // strip empty.
    if (buttons.size() != 3) return groupView_;
    const auto& attend = buttons[0];
    const auto& role = buttons[1];
    const auto& fans = buttons[2];
    // Every button fills the strip's height at a fixed width. Only its horizontal anchor differs,
    // and that is set just below.
    for (const auto& button : {attend, role, fans}) {
        strip->addSubview(button);
        button->makeConstraints([&](ConstraintMaker& m) {
            m.top().bottom().equalTo(static_cast<const UIView*>(strip));
            m.width().equalTo(buttonWidth);
        });
    }
    // On a 375-point screen this gives attend 0 to 120, role 127.5 to 247.5 and fans 255 to 375.
    attend->makeConstraints([&](ConstraintMaker& m) { m.left().equalTo(static_cast<const UIView*>(strip)); });
    role->makeConstraints(
        [&](ConstraintMaker& m) { m.centerX().equalTo(static_cast<const UIView*>(strip)); });
    fans->makeConstraints([&](ConstraintMaker& m) { m.right().equalTo(static_cast<const UIView*>(strip)); });
    const UIColor line = palette::separator();
    // The two dividers follow the first two buttons, 3 points past each right edge. In the example
    // above they sit at x 123 and 250.5, and they are 70 points tall because of the 20-point
    // insets in the 110 strip.
    for (const auto& before : {attend, role}) {
        auto divider = UIView::create();
        divider->setBackgroundColor(line);
        strip->addSubview(divider);
        divider->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(before->rightAnchor()).offset(3);
            m.top().equalTo(static_cast<const UIView*>(strip)).offset(20);
            m.bottom().equalTo(static_cast<const UIView*>(strip)).offset(-20);
            m.width().equalTo(kHairline);
        });
    }
    auto top = UIView::create();
    top->setBackgroundColor(line);
    strip->addSubview(top);
    top->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().right().equalTo(static_cast<const UIView*>(strip));
        m.height().equalTo(kHairline);
    });
    return groupView_;
}

std::shared_ptr<ADView> MineSpaceViewController::adView() {
    if (!adView_) {
        // The banner is 80 tall at y 10, inside the 100.5-point banner row. The controller serves
        // as both data source and delegate, reached by casting self() to each base.
        adView_ = ADView::create(CGRect(0, 10, UIScreen::mainScreen().bounds().size.width, 80));
        auto me = self();
        adView_->setDataSource(std::static_pointer_cast<ADViewDataSource>(me));
        adView_->setDelegate(std::static_pointer_cast<ADViewDelegate>(me));
    }
    return adView_;
}

// ---- Life cycle.

void MineSpaceViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    const CGRect screen = UIScreen::mainScreen().bounds();
    auto table = tableView();
    // Keeps the table for tempTableView().
    tempTableView_ = table;
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    table->setSeparatorInset(UIEdgeInsets());
    table->setBackgroundColor(palette::pageBackground());
    table->setShowsVerticalScrollIndicator(false);
    table->setTableFooterView(UIView::create());
    table->setEstimatedRowHeight(60);

    // Added to view() after the table, so it sits over the table's top 20 points while the content
    // scrolls beneath it.
    auto strip = UIView::create(CGRect(0, 0, screen.size.width, kStripHeight));
    strip->setBackgroundColor(palette::accent());
    view()->addSubview(strip);

    // The tab bar delegate is set only when the screen sits in a tab bar controller. It lets
    // tabBarControllerShouldSelect flag an arrival by tab.
    if (UITabBarController* tabs = tabBarController())
        tabs->setDelegate(std::static_pointer_cast<UITabBarControllerDelegate>(self()));
    table->setFrame(CGRect(0, 0, screen.size.width, view()->bounds().height()));
    // The strip backs the status bar, as the bar's own inset would on a
    // phone: the header starts under it, its settings button clear of it.
    table->setContentInset(UIEdgeInsets(kStripHeight, 0, 0, 0));
    // Starting at -20 places the header just below the strip, matching the 20-point inset, instead
    // of under it on first show.
    table->setContentOffset(CGPoint(0, -kStripHeight));
    table->setTableHeaderView(topView());
    // Fills the header from the local login state at once, before any request returns.
    initUserData();

    auto& center = NotificationCenter::defaultCenter();
    // Each observation is held through observers_. The message notification goes through
    // reciveMessage, which moves its work to the main queue.
    center.addObserver(observers_, kChangeUserInfoNotification,
                       weakGuard(self(), [this](const Notification&) { changeUserInfo(); }));
    center.addObserver(observers_, kLoginStateChangeNotification,
                       weakGuard(self(), [this](const Notification&) { loginStateChange(); }));
    center.addObserver(observers_, MessagingClient::messageReceivedNotification,
                       weakGuard(self(), [this](const Notification&) { reciveMessage(); }));
}

void MineSpaceViewController::viewWillAppear(bool animated) {
    BaseTableViewController::viewWillAppear(animated);
    // The bar is hidden without animation after a tab switch and with animation when returning
    // from a pushed screen.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, !isFromTabBar_);
}

void MineSpaceViewController::viewDidAppear(bool animated) {
    BaseTableViewController::viewDidAppear(animated);
    // A fresh request on every appearance refreshes the counts and ads after coming back from any
    // pushed screen.
    getUserInfo();
}

void MineSpaceViewController::viewWillDisappear(bool animated) {
    BaseTableViewController::viewWillDisappear(animated);
    // Clearing the flag means the next appearance animates unless another tab selection sets it
    // again. The bar is shown for whatever screen comes next.
    isFromTabBar_ = false;
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

DelegateAnswer<bool> MineSpaceViewController::tabBarControllerShouldSelect(UITabBarController&,
                                                                           UIViewController&) {
    // The flag is set whichever tab is chosen, and every selection is allowed.
    isFromTabBar_ = true;
    return true;
}

// ---- The table.

DelegateAnswer<qint64> MineSpaceViewController::numberOfSectionsInTableView(UITableView&) {
    return 2;
}

qint64 MineSpaceViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    // Section 0 holds the strip, the banner, the approval row and the invitation row; section 1
    // holds private messages, system messages and feedback.
    return section == 0 ? 4 : 3;
}

DelegateAnswer<CGFloat> MineSpaceViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    // 0.1 is used rather than 0 because a grouped table treats 0 as a request for its default
    // height.
    return section == 1 ? 10.0 : 0.1;
}

DelegateAnswer<CGFloat> MineSpaceViewController::heightForFooterInSection(UITableView&, qint64) {
    return 0.1;
}

DelegateAnswer<CGFloat> MineSpaceViewController::estimatedHeightForRowAtIndexPath(UITableView&,
                                                                                  const IndexPath&) {
    return 60.0;
}

DelegateAnswer<CGFloat> MineSpaceViewController::heightForRowAtIndexPath(UITableView&,
                                                                         const IndexPath& path) {
    // Each row height is its view's height plus the 0.5-point separator: 110 + 0.5 for the strip
    // and 10 + 80 + 10 + 0.5 for the banner. The banner row collapses to 0 when ads_ is empty.
    if (path.section() == 0 && path.row() == 0) return kGroupRowHeight;
    if (path.section() == 0 && path.row() == 1) return ads_.isEmpty() ? 0.0 : kBannerRowHeight;
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> MineSpaceViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const IndexPath& path) {
    auto cell = MineSpaceTableViewCell::cellWithTableView(table);
    // Cells are reused, so every visible part is reset first and then only this row's parts are
    // shown.
    prepareRow(*cell);

    const RowContent content = rowContent(path);
    if (!content.title.isEmpty()) {
        cell->titleLabel()->setHidden(false);
        cell->titleLabel()->setText(content.title);
        cell->leftIconImageView()->setImage(UIImage::imageNamed(content.icon));
    }
    if (path.section() == 0 && path.row() == 0) {
        showGroupStrip(*cell);
    } else if (path.section() == 0 && path.row() == 1) {
        showBanner(*cell);
    } else if (path.section() == 0 && path.row() == 3) {
        const auto count = userInfo_ ? userInfo_->count : nullptr;
        // The invitation dot shows only when inviteByCount parses to 1 or more. Missing user info
        // or a missing count keeps it hidden.
        cell->rightImageView()->setHidden(!(count && integerOf(count->inviteByCount) >= 1));
    } else if (path.section() == 1 && path.row() == 0) {
        cell->rightLabel()->setHidden(false);
        // messageStr_ is empty when nothing is unread, so the label shows nothing.
        cell->rightLabel()->setText(messageStr_);
    } else if (path.section() == 1 && path.row() == 1) {
        // Shown, as the row asks, with nothing to say yet.
        cell->rightLabel()->setHidden(false);
        cell->rightLabel()->setText(QString());
    }
    // Runs after the row is filled. A reused cell that last hosted the strip or the banner gives
    // it up unless this row is the one that shows it.
    releaseSharedViews(*cell, path.section() == 0 && path.row() == 0, path.section() == 0 && path.row() == 1);
    return cell;
}

void MineSpaceViewController::prepareRow(MineSpaceTableViewCell& cell) {
    cell.setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell.setHidden(false);
    cell.setBackgroundColor(palette::background());
    cell.contentView()->setBackgroundColor(palette::clear());
    cell.titleLabel()->setHidden(true);
    cell.rightLabel()->setHidden(true);
    cell.rightImageView()->setHidden(true);
    cell.leftIconImageView()->setImage(UIImage());
}

void MineSpaceViewController::showGroupStrip(MineSpaceTableViewCell& cell) {
    // A view has only one superview, so the strip leaves its previous cell first.
    // remakeConstraints drops the constraints tied to the old host.
    auto strip = groupView();
    strip->removeFromSuperview();
    UIView* host = cell.contentView();
    host->addSubview(strip);
    strip->remakeConstraints([&](ConstraintMaker& m) {
        m.top().left().right().equalTo(static_cast<const UIView*>(host));
        m.height().equalTo(kGroupHeight);
    });
}

void MineSpaceViewController::showBanner(MineSpaceTableViewCell& cell) {
    // With no ads the cell is hidden as well as given height 0, so nothing of it shows.
    if (ads_.isEmpty()) {
        cell.setHidden(true);
        return;
    }
    cell.contentView()->setBackgroundColor(palette::pageBackground());
    auto banner = adView();
    banner->removeFromSuperview();
    cell.contentView()->addSubview(banner);
    // The frame is set again on every move, and reloadData makes the banner read the current ads_
    // through itemsForADView.
    banner->setFrame(CGRect(0, 10, UIScreen::mainScreen().bounds().size.width, 80));
    banner->reloadData();
}

void MineSpaceViewController::releaseSharedViews(MineSpaceTableViewCell& cell, bool keepStrip,
                                                 bool keepBanner) {
    // The strip or banner is removed only when this very cell holds it, so a copy shown in another
    // visible cell stays in place.
    if (!keepStrip && groupView_ && groupView_->superview() == cell.contentView())
        groupView_->removeFromSuperview();
    if (!keepBanner && adView_ && adView_->superview() == cell.contentView()) adView_->removeFromSuperview();
}

Implemented MineSpaceViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& path) {
    // Rows 0 and 1 of section 0 (strip and banner) do nothing when tapped. Every tap reports
    // handled.
    if (path.section() == 0) {
        if (path.row() == 2) pushNamed(approvalLettersTypeName());
        if (path.row() == 3) pushNamed(invitationLettersTypeName());
        return Implemented::yes;
    }
    switch (path.row()) {
        case 0:
            pushNamed(chatListTypeName());
            break;
        case 1: {
            // System messages are built by class and titled here.
            auto messages = SystemMessageViewController::create();
            messages->setTitle(QStringLiteral("系统消息"));
            push(messages);
            break;
        }
        case 2:
            push(FeedbackViewController::create());
            break;
        default:
            break;
    }
    return Implemented::yes;
}

void MineSpaceViewController::push(const std::shared_ptr<UIViewController>& screen) {
    // A null screen, or a screen shown without a navigation controller, pushes nothing.
    if (!screen) return;
    if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void MineSpaceViewController::pushNamed(const QString& typeName, const QString& title) {
    // Nothing is pushed while that part of the app is not registered.
    auto screen = TypeRegistry::create<UIViewController>(typeName);
    // The default title is a null QString, so no title is set. An empty but non-null title would
    // still be applied.
    if (screen && !title.isNull()) screen->setTitle(title);
    push(screen);
}

// ---- The banner.

DelegateAnswer<QStringList> MineSpaceViewController::itemsForADView(ADView&) {
    QStringList images;
    // Images are listed in ads_ order, so the index the banner reports maps straight back to ads_.
    for (const auto& ad : ads_) images << ad->img;
    return images;
}

DelegateAnswer<bool> MineSpaceViewController::shoudAutoScroll(ADView&) {
    return true;
}

Implemented MineSpaceViewController::selectedItemIndex(ADView&, qint64 index) {
    // An index outside ads_, such as one from before the list shrank, is ignored.
    if (index < 0 || index >= ads_.size()) return Implemented::yes;
    auto page = WebViewController::create();
    page->setUrl(ads_.at(index)->link);
    push(page);
    return Implemented::yes;
}

// ---- The group buttons.

void MineSpaceViewController::attentionGroupClick(UIButton&) {
    push(MineAttendViewController::create());
    // The dot is cleared on tap. initUserData sets it again if the count is still non-zero.
    attendGroupbutton()->setBadgeValue(QString());
}

void MineSpaceViewController::roleGroupClick(UIButton&) {
    push(MineRoleViewController::create());
    roleGroupbutton()->setBadgeValue(QString());
}

void MineSpaceViewController::fansGroupClick(UIButton&) {
    pushNamed(followListsTypeName());
    fansGroupbutton()->setBadgeValue(QString());
}

// ---- Data.

void MineSpaceViewController::initUserData() {
    // Signed out, the name line says so (the header's own text) rather than
    // leaving a blank band under the avatar; the avatar tap offers the login.
    if (fillHeader(MineSpaceTopView::signedOutName())) {
        const auto count = userInfo_ ? userInfo_->count : nullptr;
        // handInedCount drives the participation dot and intimacy drives the role dot. With no
        // user info both are cleared. The fans button's badge is not touched here.
        attendGroupbutton()->setBadgeValue(count ? dotFor(count->handInedCount) : QString());
        roleGroupbutton()->setBadgeValue(count ? dotFor(count->intimacy) : QString());
        updateUnreadMessageCount();
        return;
    }
    // Signed out, both dots are cleared and the unread count is not read.
    attendGroupbutton()->setBadgeValue(QString());
    roleGroupbutton()->setBadgeValue(QString());
}

bool MineSpaceViewController::fillHeader(const QString& signedOutName) {
    // Shared with subclasses: fills the avatar, name and essence line, and tells the caller
    // whether a user is signed in.
    auto top = topView();
    const UIImage placeholder = UIImage::imageNamed(kPlaceholderIcon);
    if (AppDelegate::isLogin()) {
        const auto me = AppDelegate::user();
        ImageLoader::shared()->load(top->headerIconView(), UIControlState::normal,
                                    ImageLoader::ButtonImage::image, me->icon_url, placeholder);
        top->bottomLabel()->setText(me->user_name);
        top->xiliLabel()->setHidden(false);
        const auto count = userInfo_ ? userInfo_->count : nullptr;
        // The essence line is set only for a non-zero count. For example a jingCount of " 5" gives
        // "5 回复入精华".
        if (count && integerOf(count->jingCount) != 0)
            top->jingHuaLabel()->setText(QStringLiteral("%1 回复入精华").arg(count->jingCount.trimmed()));
        return true;
    }
    // Cancelling the pending avatar load keeps a download that finishes late from replacing the
    // placeholder after sign-out.
    ImageLoader::shared()->cancelLoads(top->headerIconView().get());
    top->headerIconView()->setImage(placeholder, UIControlState::normal);
    top->bottomLabel()->setText(signedOutName);
    top->jingHuaLabel()->setText(QString());
    top->xiliLabel()->setHidden(true);
    return false;
}

void MineSpaceViewController::getUserInfo() {
    // Signed out, the cached reply and ads are dropped and the table reloads, so the banner row
    // collapses and the dots clear.
    if (!AppDelegate::isLogin()) {
        userInfo_.reset();
        ads_.clear();
        initUserData();
        tableView()->reloadData();
        return;
    }
    auto param = std::make_shared<GetUserInfoParam>();
    param->userid = AppDelegate::user()->userid;
    APITools::GetTheUserInfoWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetUserInfoResult>& result) {
                      // A failed, unsuccessful or unreadable reply leaves the previous data shown.
                      // Request failures are ignored outright.
                      if (!result || !result->success() || !result->readable()) return;
                      userInfo_ = result;
                      const qint64 praise = result->userInfo ? integerOf(result->userInfo->praise_num) : 0;
                      // For example a praise_num of "12" gives "12赞", and a missing user record
                      // gives "0赞".
                      topView()->xiliLabel()->setBadgeValue(QStringLiteral("%1赞").arg(praise));
                      // Runs after userInfo_ is replaced, so the dots read the new counts.
                      initUserData();
                      ads_.clear();
                      for (const auto& ad : result->data)
                          if (ad && !ad->flag) ads_ << ad;
                      tableView()->reloadData();
                  }),
        APITools::ignoreFailure());
}

void MineSpaceViewController::changeUserInfo() {
    // Only the name line follows a nickname change. The avatar and counts wait for the next
    // request.
    topView()->bottomLabel()->setText(AppDelegate::user()->user_name);
}

void MineSpaceViewController::loginStateChange() {
    getUserInfo();
}

void MineSpaceViewController::reciveMessage() {
    // The kit may call from any thread: read and set on the main queue only.
    MainQueue::async(weakGuard(self(), [this] {
        updateUnreadMessageCount();
        // The reload is skipped until the view exists, because the cell reads messageStr_ when it
        // is next built anyway.
        if (isViewLoaded()) tableView()->reloadData();
    }));
}

void MineSpaceViewController::updateUnreadMessageCount() {
    const auto client = MessagingClient::shared();
    // Every kind of conversation counts.
    const QList<int> kinds{
        conversation_type::privateChat,      conversation_type::discussion,      conversation_type::group,
        conversation_type::chatRoom,         conversation_type::customerService, conversation_type::system,
        conversation_type::appPublicService, conversation_type::publicService};
    // Without a client the count is 0. For example 7 unread gives "7", while 0 or a negative count
    // gives an empty string.
    const int unread = client ? client->unreadCount(kinds) : 0;
    messageStr_ = unread <= 0 ? QString() : QString::number(unread);
}

void MineSpaceViewController::xiliClick() {}

// ---- Header taps.

void MineSpaceViewController::headerClick() {
    // Signed in, tapping the avatar does nothing. The login screen is built on the next main-queue
    // turn, with the current window captured as its background.
    if (AppDelegate::isLogin()) return;
    MainQueue::async(weakGuard(self(), [this] {
        auto login = ThreerdLoginViewController::create();
        if (auto root = view(); root && root->window())
            login->setBackgroundImage(UIImageExtension::captureView(*root->window()));
        login->setTipsText(QStringLiteral("问趣岛"));
        login->setLoginSuccessBlock(
            [reload = weakGuard(self(), [this] { initUserData(); })](
                const std::shared_ptr<ThreerdLoginViewController>& shown, LoginOutcome) {
                if (shown) shown->dismiss(true);
                reload();
            });
        if (auto root = rootViewController()) root->present(login, true);
    }));
}

void MineSpaceViewController::settingClick() {
    push(SettingsViewController::create());
}

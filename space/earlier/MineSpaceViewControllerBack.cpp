/*
 * Drives the user's own space screen: a top view with avatar, name and settings, then one table
 * section. That section's header holds a four-way group strip and, for two of the groups, a
 * two-option strip below it. The chosen group and option pick one of six paged lists (asked,
 * answered, honours, roles, users, invitations), each a PagedList that holds rows, a cached
 * request and a pager, and all loaded through the shared loadList template. Cells, taps and swipes
 * read the current choice through listForCurrentChoice. Notifications for login, profile edits,
 * sent questions or answers and posted honours refresh the header or reload the group.
 */
#include "space/earlier/MineSpaceViewControllerBack.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserListResult.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/replies/InvitationListResult.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/replies/VirtualRoleListResult.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/AttentionUserListParam.h"
#include "api/requests/GetUserInfoParam.h"
#include "api/requests/InvitationListParam.h"
#include "api/requests/MyHonorListParam.h"
#include "api/requests/MyQuestionListParam.h"
#include "api/requests/QuestionListParam.h"
#include "api/requests/VirtualRoleListParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/QuestionsListRow.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "space/EditNikeNameViewController.h"
#include "space/MineQuestionViewController.h"
#include "space/SettingsViewController.h"
#include "space/cells/AttentionCell.h"
#include "space/earlier/MineSpaceUnfollow.h"
#include "space/earlier/cells/MineSpaceAttentionRow.h"
#include "space/earlier/views/MineSpaceHonorCard.h"
#include "space/earlier/views/MineSpaceOptionPill.h"
#include "space/views/MineSpaceTopView.h"
#include "widgets/BadgeView.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/helpers/StringExtension.h"

#include <type_traits>

namespace {

// Thickness of the slide indicator; it is also subtracted from kSegmentHeight so the indicator
// sits on the strip's bottom edge.
constexpr CGFloat kSpaceBackIndicatorHeight = 2;

// The answer a login or a question or answer sent elsewhere asks the lists
// to follow; the answer composer owns the name.
const QString kSpaceBackQuestionCellId = QStringLiteral("QuestionsListCellID");

}  // namespace

// Creates the screen owned by a shared_ptr from the start; every callback below hands self() to
// weakGuard.
std::shared_ptr<MineSpaceViewControllerBack> MineSpaceViewControllerBack::create() {
    return std::shared_ptr<MineSpaceViewControllerBack>(new MineSpaceViewControllerBack());
}

// Four group titles in segment order. Their count sets each button's width and the valid index
// range, and segment i maps to group type i + 1.
MineSpaceViewControllerBack::MineSpaceViewControllerBack()
    : labelTextArray_{QStringLiteral("参与"), QStringLiteral("荣誉"), QStringLiteral("关注"),
                      QStringLiteral("粉丝")} {}

MineSpaceViewControllerBack::~MineSpaceViewControllerBack() = default;

QString MineSpaceViewControllerBack::loginTipText() {
    return QStringLiteral("问趣岛");
}
QString MineSpaceViewControllerBack::lastPageText() {
    return QStringLiteral("已到最后一页");
}
QString MineSpaceViewControllerBack::unfollowText() {
    return QStringLiteral("取消关注");
}
QString MineSpaceViewControllerBack::unfollowFailedText() {
    return QStringLiteral("取消关注失败");
}

// ---- Life cycle.

void MineSpaceViewControllerBack::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    // Widths come from the main screen rather than the view, so the table, header and strips span
    // the full screen width.
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto table = tableView();
    // tempTableView_ is the table that every later reload, failure toast and single-row refresh
    // goes through.
    tempTableView_ = table;
    table->setFrame(CGRect(0, 0, width, view()->bounds().height()));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    table->setBackgroundColor(palette::pageBackground());
    table->setShowsVerticalScrollIndicator(false);
    table->setTableFooterView(UIView::create());
    table->setRowHeight(kRowHeight);

    setTitle(QString());
    setTransparency(true);
    setHeaderPullRefresh(true, true);

    // The top view is the table's header, so it scrolls away with the rows; its avatar and
    // settings taps are weak-guarded like the other callbacks here.
    topView_ = MineSpaceTopView::initWithFrame(CGRect(0, 0, width, kTopHeight));
    topView_->setBackgroundColor(palette::accent());
    topView_->headerClickBlock = weakGuard(self(), [this] { headerClick(); });
    topView_->settingClickBlock = weakGuard(self(), [this] { settingClick(); });
    table->setTableHeaderView(topView_);
    // The header runs up under the transparent bar. The version is compared
    // as plain text, as it always was here.
    const bool before7 = UIDevice::currentDevice().systemVersion().compare(QStringLiteral("7.0")) < 0;
    // Example: the version text "6.1" compares below "7.0" and gives an inset of -44, while "8.0"
    // gives -64.
    table->setContentInset(UIEdgeInsets(before7 ? -44 : -64, 0, 0, 0));

    // The order matters. The strips must exist before segmentedControlAction, which reads
    // segmentedControl_, hides the option views and reloads the table; that action also starts the
    // first load of group 1.
    buildHeaderContentView();
    segmentedControlAction(*segmentedControl_);
    // getUserInfo refills the header only after a good reply, and initUserData right after it
    // fills the header at once from the stored account.
    getUserInfo();
    initUserData();

    auto& center = NotificationCenter::defaultCenter();
    // Each observer is kept in observers_ with a weak-guarded handler. Sent questions and answers
    // reload the first pages of the current group, and a posted honour goes to honorDataChange.
    center.addObserver(observers_, kChangeUserInfoNotification,
                       weakGuard(self(), [this](const Notification&) { changeUserInfo(); }));
    center.addObserver(observers_, kLoginStateChangeNotification,
                       weakGuard(self(), [this](const Notification&) { loginStateChange(); }));
    for (const char* name : {kSendQuestionSusccessNotification, kSendAnswerSusccessNotification})
        center.addObserver(observers_, name,
                           weakGuard(self(), [this](const Notification&) { initGroupData(); }));
    center.addObserver(observers_, kPostHonorDataNotification,
                       weakGuard(self(), [this](const Notification& note) { honorDataChange(note); }));
}

void MineSpaceViewControllerBack::viewDidAppear(bool animated) {
    BaseTableViewController::viewDidAppear(animated);
    setTransparency(true);
}

// ---- The section header: the group strip and the option strip.

void MineSpaceViewControllerBack::buildHeaderContentView() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Each group gets an equal share of the width; for example, a 375-point screen and four titles
    // give w = 93.75.
    const CGFloat w = width / labelTextArray_.size();
    // Made two strips high; optionHeaderContentViewSubView shrinks it to one strip for groups that
    // have no options.
    headerContentView_ = UIView::create(CGRect(0, 0, width, 2 * kStripHeight));
    headerContentView_->setBackgroundColor(palette::background());

    auto tabs = UIView::create(CGRect(0, 0, width, kStripHeight));
    tabs->setBackgroundColor(palette::background());
    headerContentView_->addSubview(tabs);
    segmentedControl_ = UISegmentedControl::create(labelTextArray_, CGRect(0, 0, width, kSegmentHeight));
    segmentedControl_->setTintColor(palette::clear());
    segmentedControl_->setSelectedSegmentIndex(0);
    // Value changes come back to segmentedControlAction with the control itself as the argument.
    segmentedControl_->addTarget(self(), &MineSpaceViewControllerBack::segmentedControlAction,
                                 UIControlEvents(UIControlEvent::valueChanged));
    tabs->addSubview(segmentedControl_);
    for (int i = 0; i < labelTextArray_.size(); ++i) {
        // The control takes the taps: the buttons only show the state.
        auto button = UIButton::create(CGRect(i * w, 0, w, kSegmentHeight));
        button->setTitle(labelTextArray_.at(i), UIControlState::normal);
        button->setTitleColor(palette::darkInk(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        button->titleLabel()->setTextAlignment(NSTextAlignment::center);
        button->titleLabel()->setFont(textfont::subhead());
        // The tag kGroupButtonTagBase + i lets segmentedControlAction find the button of segment i
        // through viewWithTag.
        button->setTag(kGroupButtonTagBase + i);
        button->setUserInteractionEnabled(false);
        segmentedControl_->addSubview(button);
    }
    // The indicator starts under segment 0, inset by a tenth of w on each side, so it covers the
    // middle 80% of the segment.
    indicateView_ = UIView::create(CGRect(0.1 * w, 39, 0.8 * w, kSpaceBackIndicatorHeight));
    indicateView_->setBackgroundColor(palette::accent());
    segmentedControl_->addSubview(indicateView_);
    auto line = UIView::create(CGRect(0, kSegmentHeight, width, 0.25));
    line->setBackgroundColor(palette::spaceRule());
    tabs->addSubview(line);

    // The option strip fills the lower half of headerContentView_; both pills live in it and only
    // one is shown at a time.
    headerOptionView_ = UIView::create(CGRect(0, kStripHeight, width, kStripHeight));
    headerOptionView_->setBackgroundColor(palette::background());
    headerContentView_->addSubview(headerOptionView_);
    // The tag of each pill button is its option type, so switchOption can copy the tag straight
    // into the selected type.
    joinOptionView_ =
        makeOptionView(QStringLiteral("回复 0"), joinAnswered, QStringLiteral("发布 0"), joinAsked,
                       &MineSpaceViewControllerBack::joinOptionGroupClick, anwserButton_, initiatorButton_);
    attentionOptionView_ = makeOptionView(
        QStringLiteral("虚拟角色 0"), attentionRoles, QStringLiteral("真实用户 0"), attentionUsers,
        &MineSpaceViewControllerBack::attentionOptionGroupClick, virtualButton_, realButton_);
}

std::shared_ptr<UIView> MineSpaceViewControllerBack::makeOptionView(
    const QString& leftTitle, quint64 leftTag, const QString& rightTitle, quint64 rightTag,
    void (MineSpaceViewControllerBack::*action)(UIButton&), std::shared_ptr<UIButton>& left,
    std::shared_ptr<UIButton>& right) {
    // MineSpaceOptionPill::make fills left and right through the reference arguments, so targets
    // are added only after it returns. The action is then run once on the left button, which
    // starts joinAnswered or attentionRoles as the selected option.
    auto holder = MineSpaceOptionPill::make(headerOptionView_->bounds(), {leftTitle, leftTag},
                                            {rightTitle, rightTag}, left, right);
    left->addTarget(self(), action, UIControlEvents(UIControlEvent::touchUpInside));
    right->addTarget(self(), action, UIControlEvents(UIControlEvent::touchUpInside));
    headerOptionView_->addSubview(holder);
    (this->*action)(*left);
    return holder;
}

// ---- Switching.

void MineSpaceViewControllerBack::segmentedControlAction(UISegmentedControl& sender) {
    const int index = sender.selectedSegmentIndex();
    // Any index outside the titles, negative ones included, changes nothing.
    if (index < 0 || index >= labelTextArray_.size()) return;
    // The previously chosen group button is flipped through a weak pointer, so a button that no
    // longer exists is simply skipped.
    if (auto old = selectedGroupButton_.lock()) old->setSelected(!old->isSelected());
    if (auto* button = dynamic_cast<UIButton*>(sender.viewWithTag(kGroupButtonTagBase + index))) {
        button->setSelected(true);
        selectedGroupButton_ = std::static_pointer_cast<UIButton>(button->shared_from_this());
    }
    // Group types are 1-based: segment index 0 stores 1 and index 3 stores 4.
    currentGroupType_ = quint64(index) + 1;
    // The header's reload takes the strip off the table and back, which ends
    // what moves on it: the indicator starts sliding after it.
    optionHeaderContentViewSubView();
    // Example: with w = 93.75 and index 2, the indicator slides to x = 9.375 + 187.5 = 196.875 and
    // is 75 wide.
    const CGFloat w = UIScreen::mainScreen().bounds().size.width / labelTextArray_.size();
    auto indicator = indicateView_;
    UIView::animate(kIndicatorSeconds, [indicator, w, index] {
        indicator->setFrame(CGRect(0.1 * w + index * w, kSegmentHeight - kSpaceBackIndicatorHeight, 0.8 * w,
                                   kSpaceBackIndicatorHeight));
    });
    // Requests the first page of every list in the new group, even when those lists already hold
    // rows.
    initGroupData();
}

void MineSpaceViewControllerBack::optionHeaderContentViewSubView() {
    const bool join = currentGroupType_ == groupJoin;
    const bool attention = currentGroupType_ == groupAttention;
    headerOptionView_->setHidden(!join && !attention);
    joinOptionView_->setHidden(!join);
    attentionOptionView_->setHidden(!attention);
    CGRect frame = headerContentView_->frame();
    // Example: choosing the honour group hides the option strip and cuts the header to
    // kStripHeight, while join or attention restores 2 * kStripHeight.
    frame.size.height = join || attention ? 2 * kStripHeight : kStripHeight;
    headerContentView_->setFrame(frame);
    // The reload makes the table ask heightForHeaderInSection again, and that answer is read from
    // this frame.
    if (tempTableView_) tempTableView_->reloadData();
}

void MineSpaceViewControllerBack::switchOption(UIButton& sender, std::weak_ptr<UIButton>& chosen,
                                               quint64& type) {
    // The pill's previous choice is flipped first and then the tapped button, so tapping the
    // button that is already chosen flips it twice and leaves it selected.
    auto last = chosen.lock();
    if (last) last->setSelected(!last->isSelected());
    sender.setSelected(!sender.isSelected());
    chosen = std::static_pointer_cast<UIButton>(sender.shared_from_this());
    // The tag holds the option type that makeOptionView gave the button.
    type = quint64(sender.tag());
    if (tempTableView_) tempTableView_->reloadData();
}

void MineSpaceViewControllerBack::joinOptionGroupClick(UIButton& sender) {
    switchOption(sender, joinSelectedButton_, joinGroupSelectedType_);
}

void MineSpaceViewControllerBack::attentionOptionGroupClick(UIButton& sender) {
    switchOption(sender, attentionSelectedButton_, attentionGroupSelectedType_);
}

// ---- The table.

MineSpaceViewControllerBack::ShownList MineSpaceViewControllerBack::listForCurrentChoice() const {
    // Any join option other than joinAsked counts as answered, and any attention option other than
    // attentionUsers counts as roles. An unknown group gives none.
    switch (currentGroupType_) {
        case groupJoin:
            return joinGroupSelectedType_ == joinAsked ? ShownList::asked : ShownList::answered;
        case groupHonor:
            return ShownList::honors;
        case groupAttention:
            return attentionGroupSelectedType_ == attentionUsers ? ShownList::users : ShownList::roles;
        case groupFans:
            return ShownList::invitations;
        default:
            return ShownList::none;
    }
}

// Only sizes are counted here; none counts 0, so an unknown group shows an empty table.
qint64 MineSpaceViewControllerBack::countOf(ShownList list) const {
    switch (list) {
        case ShownList::asked:
            return faqi_.rows.size();
        case ShownList::answered:
            return huifu_.rows.size();
        case ShownList::honors:
            return honor_.rows.size();
        case ShownList::roles:
            return roles_.rows.size();
        case ShownList::users:
            return users_.rows.size();
        case ShownList::invitations:
            return fans_.rows.size();
        default:
            return 0;
    }
}

DelegateAnswer<qint64> MineSpaceViewControllerBack::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MineSpaceViewControllerBack::numberOfRowsInSection(UITableView&, qint64) {
    // The table's row query also records the counted list in tempDataArray_.
    tempDataArray_ = listForCurrentChoice();
    return countOf(tempDataArray_);
}

DelegateAnswer<CGFloat> MineSpaceViewControllerBack::heightForHeaderInSection(UITableView&, qint64) {
    // Gives 0 before buildHeaderContentView has run, and one or two strips high afterwards.
    return headerContentView_ ? headerContentView_->frame().height() : 0.0;
}

DelegateAnswer<std::shared_ptr<UIView>> MineSpaceViewControllerBack::viewForHeaderInSection(UITableView&,
                                                                                            qint64) {
    return headerContentView_;
}

DelegateAnswer<CGFloat> MineSpaceViewControllerBack::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    // Every join row uses the question height; every other group uses kRowHeight.
    return currentGroupType_ == groupJoin ? kQuestionRowHeight : kRowHeight;
}

// ---- The header's user data.

void MineSpaceViewControllerBack::initUserData() {
    // Nothing can be filled before viewDidLoad has created the top view.
    if (!topView_) return;
    auto avatar = topView_->headerIconView();
    if (AppDelegate::isLogin()) {
        const auto me = AppDelegate::user();
        // When signed in, the avatar loads from icon_url with an empty placeholder image, the name
        // is shown, and the extra label is made visible.
        ImageLoader::shared()->load(avatar, UIControlState::normal, ImageLoader::ButtonImage::image,
                                    me->icon_url, UIImage());
        topView_->bottomLabel()->setText(me->user_name);
        topView_->xiliLabel()->setHidden(false);
        return;
    }
    // When signed out, pending avatar loads are cancelled before the placeholder is set, and the
    // name and extra label are cleared.
    ImageLoader::shared()->cancelLoads(avatar.get());
    avatar->setImage(UIImage::imageNamed(QStringLiteral("please_login")), UIControlState::normal);
    topView_->bottomLabel()->setText(QString());
    topView_->xiliLabel()->setHidden(true);
}

void MineSpaceViewControllerBack::getUserInfo() {
    // A signed-out user needs no request, so the header goes straight to its signed-out look.
    if (!AppDelegate::isLogin()) {
        initUserData();
        return;
    }
    auto param = std::make_shared<GetUserInfoParam>();
    param->userid = AppDelegate::user()->userid;
    APITools::GetTheUserInfoWithParam(param,
                                      weakGuard(self(),
                                                [this](const std::shared_ptr<GetUserInfoResult>& result) {
                                                    // The reply is only a signal that the account is good.
                                                    if (result && result->success()) initUserData();
                                                }),
                                      APITools::ignoreFailure());
}

void MineSpaceViewControllerBack::changeUserInfo() {
    // A profile change refreshes only the name; the avatar stays as it was.
    if (topView_) topView_->bottomLabel()->setText(AppDelegate::user()->user_name);
}

void MineSpaceViewControllerBack::loginStateChange() {
    // A login change refreshes both the header and the first pages of the current group, and those
    // requests carry the new account's id.
    getUserInfo();
    initGroupData();
}

// ---- Header taps.

void MineSpaceViewControllerBack::headerClick() {
    // Tapping the avatar does nothing for a signed-in user; otherwise the login screen is built on
    // a later turn of the main queue.
    if (AppDelegate::isLogin()) return;
    MainQueue::async(weakGuard(self(), [this] {
        auto login = ThreerdLoginViewController::create();
        // The window snapshot becomes the login screen's background only when this view is in a
        // window.
        if (auto root = view(); root && root->window())
            login->setBackgroundImage(UIImageExtension::captureView(*root->window()));
        login->setTipsText(loginTipText());
        // On success the shown login screen dismisses itself and the header is refilled. The
        // refill closure is weak-guarded separately because it is captured inside the login block.
        login->setLoginSuccessBlock(
            [reload = weakGuard(self(), [this] { initUserData(); })](
                const std::shared_ptr<ThreerdLoginViewController>& shown, LoginOutcome) {
                if (shown) shown->dismiss(true);
                reload();
            });
        // The login screen is presented from rootViewController(), not from this screen, and only
        // if there is one.
        if (auto root = rootViewController()) root->present(login, true);
    }));
}

void MineSpaceViewControllerBack::settingClick() {
    // Settings opens modally inside its own navigation controller.
    present(BaseNavigationController::create(SettingsViewController::create()), true);
}

// ---- The six lists: requests.

std::shared_ptr<MyQuestionListParam> MineSpaceViewControllerBack::myQuestionFaqiListParam() {
    // Each request is built once, with the account signed in at the first call and page 1, and the
    // get...WithRefreshType methods write userid again before every send. faqi_ uses flag 1 and
    // huifu_ uses flag 2.
    if (!faqi_.param)
        faqi_.param = MyQuestionListParam::paramWithFlag(1, AppDelegate::user()->userid, QString(), 1);
    return faqi_.param;
}

std::shared_ptr<MyQuestionListParam> MineSpaceViewControllerBack::myQuestionHuifuListParam() {
    if (!huifu_.param)
        huifu_.param = MyQuestionListParam::paramWithFlag(2, AppDelegate::user()->userid, QString(), 1);
    return huifu_.param;
}

std::shared_ptr<MyHonorListParam> MineSpaceViewControllerBack::myHonorListParam() {
    if (!honor_.param) honor_.param = MyHonorListParam::paramWithUserId(AppDelegate::user()->userid, 1);
    return honor_.param;
}

std::shared_ptr<VirtualRoleListParam> MineSpaceViewControllerBack::virtualRoleListParam() {
    if (!roles_.param) roles_.param = VirtualRoleListParam::paramWithUserid(AppDelegate::user()->userid, 1);
    return roles_.param;
}

std::shared_ptr<AttentionUserListParam> MineSpaceViewControllerBack::attentionUserListParam() {
    if (!users_.param) users_.param = AttentionUserListParam::paramWithUserid(AppDelegate::user()->userid, 1);
    return users_.param;
}

std::shared_ptr<InvitationListParam> MineSpaceViewControllerBack::invitationListParam() {
    if (!fans_.param) fans_.param = InvitationListParam::paramWithUserid(AppDelegate::user()->userid, 1);
    return fans_.param;
}

template <class Model, class Param, class Result, class Send, class Records>
void MineSpaceViewControllerBack::loadList(PagedList<Model, Param> MineSpaceViewControllerBack::*member,
                                           RefreshType refreshType, Send send, Records records,
                                           std::shared_ptr<UIButton> countButton, const QString& countFormat,
                                           bool keepOnRefusal) {
    // The count button is held weakly, so a button that is gone when the reply arrives is simply
    // not updated.
    std::weak_ptr<UIButton> weakButton = countButton;
    send(weakGuard(self(),
                   [this, member, refreshType, records, weakButton, countFormat,
                    keepOnRefusal](const std::shared_ptr<Result>& result) {
                       // The list to fill is reached through a member pointer, so one template
                       // serves all six lists.
                       auto& list = this->*member;
                       if (result && !result->readable()) {
                           // Not a reply the client could read: a failed load that keeps the rows.
                           list.pages.pageLoadFailed();
                           endRefresh();
                           if (tempTableView_) LoadFailedNotice::toastOver(*tempTableView_);
                           return;
                       }
                       const bool good = result && result->success();
                       // Example: a replace with a refused reply clears the rows when
                       // keepOnRefusal is false, while the fans list, loaded with true, keeps
                       // them; an append never clears.
                       if (refreshType == RefreshType::replace && (good || !keepOnRefusal)) list.rows.clear();
                       if (good) {
                           // Null records in the reply are dropped.
                           for (const auto& row : records(*result))
                               if (row) list.rows.append(row);
                           if constexpr (std::is_same_v<Model, QuestionModel>) {
                               // These lists show the questions without role heads.
                               for (const auto& question : list.rows) question->setRoles({});
                           }
                           const auto& page = result->page;
                           // The pager gets the number of rows held so far and the page's size and
                           // count; a reply without page info passes 0 for both.
                           list.pages.pageLoaded(list.rows.size(), page ? page->size : 0,
                                                 page ? page->count : 0);
                       } else {
                           // The next pull-up asks the page that failed again.
                           list.pages.pageLoadFailed();
                       }
                       if (auto button = weakButton.lock()) {
                           // The title uses page->rowCount, the server's total, not the number of
                           // rows loaded. Example: the format "发起 %1" with rowCount 12 gives "发起
                           // 12"; a reply without page info gives 0.
                           const qint64 total = result && result->page ? result->page->rowCount : 0;
                           const QString title = countFormat.arg(total);
                           button->setTitle(title, UIControlState::normal);
                           // The same text is set for the selected state, so a chosen pill button
                           // keeps its count.
                           button->setTitle(title, UIControlState::selected);
                       }
                       if (tempTableView_) tempTableView_->reloadData();
                       endRefresh();
                   }),
         weakGuard(self(), [this, member](const Error&) {
             (this->*member).pages.pageLoadFailed();
             // A failed transport marks the page as failed and ends the refresh, but leaves the
             // rows, counts and table as they were.
             endRefresh();
         }));
}

void MineSpaceViewControllerBack::getMyQuestionListFaqiWithRefreshType(RefreshType refreshType) {
    auto param = myQuestionFaqiListParam();
    param->userid = AppDelegate::user()->userid;
    // The cached question ids, joined with ",", are rebuilt for every send, so ids cached after
    // the first request are included too.
    param->localMyQuestionId =
        StringExtension::AppendString(HomeCacheTool::questionIds(), QStringLiteral(","));
    loadList<QuestionModel, MyQuestionListParam, QuestionListResult>(
        &MineSpaceViewControllerBack::faqi_, refreshType,
        [param](auto ok, auto fail) { APITools::MyQuestionListWithParam(param, ok, fail); },
        [](const QuestionListResult& r) { return r.questions(); }, initiatorButton_,
        QStringLiteral("发起 %1"), false);
}

void MineSpaceViewControllerBack::getMyQuestionListHuifuWithRefreshType(RefreshType refreshType) {
    auto param = myQuestionHuifuListParam();
    param->userid = AppDelegate::user()->userid;
    // Same as the asked list, but the ids come from HomeCacheTool's anonymity set.
    param->localMyQuestionId =
        StringExtension::AppendString(HomeCacheTool::questionIdsForAnonymity(), QStringLiteral(","));
    loadList<QuestionModel, MyQuestionListParam, QuestionListResult>(
        &MineSpaceViewControllerBack::huifu_, refreshType,
        [param](auto ok, auto fail) { APITools::MyQuestionListWithParam(param, ok, fail); },
        [](const QuestionListResult& r) { return r.questions(); }, anwserButton_, QStringLiteral("回复 %1"),
        false);
}

void MineSpaceViewControllerBack::getMyHonorListWithRefreshType(RefreshType refreshType) {
    auto param = myHonorListParam();
    param->user_id = AppDelegate::user()->userid;
    // There is no count button: nullptr and an empty format leave every title alone.
    loadList<HonorModel, MyHonorListParam, MyHonorListResult>(
        &MineSpaceViewControllerBack::honor_, refreshType,
        [param](auto ok, auto fail) { APITools::MyHonorListWithParam(param, ok, fail); },
        [](const MyHonorListResult& r) { return r.data; }, nullptr, QString(), false);
}

void MineSpaceViewControllerBack::getVirtualRoleListWithRefreshType(RefreshType refreshType) {
    auto param = virtualRoleListParam();
    param->userid = AppDelegate::user()->userid;
    loadList<RoleModel, VirtualRoleListParam, VirtualRoleListResult>(
        &MineSpaceViewControllerBack::roles_, refreshType,
        [param](auto ok, auto fail) { APITools::VirtualRoleListWithParam(param, ok, fail); },
        [](const VirtualRoleListResult& r) { return r.data; }, virtualButton_, QStringLiteral("虚拟角色 %1"),
        false);
}

void MineSpaceViewControllerBack::getAttentionUserListWithRefreshType(RefreshType refreshType) {
    auto param = attentionUserListParam();
    param->userid = AppDelegate::user()->userid;
    loadList<AttentionUserModel, AttentionUserListParam, AttentionUserListResult>(
        &MineSpaceViewControllerBack::users_, refreshType,
        [param](auto ok, auto fail) { APITools::AttentionUserListWithParam(param, ok, fail); },
        [](const AttentionUserListResult& r) { return r.data; }, realButton_, QStringLiteral("真实用户 %1"),
        false);
}

void MineSpaceViewControllerBack::getInvitationListWithRefreshType(RefreshType refreshType) {
    auto param = invitationListParam();
    param->userid = AppDelegate::user()->userid;
    // A refused first page keeps the fans shown.
    loadList<InvitationModel, InvitationListParam, InvitationListResult>(
        &MineSpaceViewControllerBack::fans_, refreshType,
        [param](auto ok, auto fail) { APITools::InvitationListWithParam(param, ok, fail); },
        [](const InvitationListResult& r) { return r.data; }, nullptr, QString(), true);
}

// ---- Paging.

void MineSpaceViewControllerBack::loadFirstPage(ShownList list) {
    switch (list) {
        case ShownList::asked:
            // Each branch resets the pager with pullDown, sets the request back to page 1 and
            // replaces the rows. The none case has nothing to load and only ends the refresh.
            faqi_.pages.pullDown();
            myQuestionFaqiListParam()->setStr_num(1);
            getMyQuestionListFaqiWithRefreshType(RefreshType::replace);
            break;
        case ShownList::answered:
            huifu_.pages.pullDown();
            myQuestionHuifuListParam()->setStr_num(1);
            getMyQuestionListHuifuWithRefreshType(RefreshType::replace);
            break;
        case ShownList::honors:
            honor_.pages.pullDown();
            myHonorListParam()->setStr_num(1);
            getMyHonorListWithRefreshType(RefreshType::replace);
            break;
        case ShownList::roles:
            roles_.pages.pullDown();
            virtualRoleListParam()->setStr_num(1);
            getVirtualRoleListWithRefreshType(RefreshType::replace);
            break;
        case ShownList::users:
            users_.pages.pullDown();
            attentionUserListParam()->setStr_num(1);
            getAttentionUserListWithRefreshType(RefreshType::replace);
            break;
        case ShownList::invitations:
            fans_.pages.pullDown();
            invitationListParam()->setStr_num(1);
            getInvitationListWithRefreshType(RefreshType::replace);
            break;
        case ShownList::none:
            endRefresh();
            break;
    }
}

void MineSpaceViewControllerBack::loadNextPage(ShownList list) {
    switch (list) {
        case ShownList::asked:
            // pullUp returns the page to ask for next, which becomes the request's page number.
            myQuestionFaqiListParam()->setStr_num(faqi_.pages.pullUp());
            getMyQuestionListFaqiWithRefreshType(RefreshType::append);
            break;
        case ShownList::answered:
            myQuestionHuifuListParam()->setStr_num(huifu_.pages.pullUp());
            getMyQuestionListHuifuWithRefreshType(RefreshType::append);
            break;
        case ShownList::honors:
            myHonorListParam()->setStr_num(honor_.pages.pullUp());
            getMyHonorListWithRefreshType(RefreshType::append);
            break;
        case ShownList::roles:
            virtualRoleListParam()->setStr_num(roles_.pages.pullUp());
            getVirtualRoleListWithRefreshType(RefreshType::append);
            break;
        case ShownList::users:
            attentionUserListParam()->setStr_num(users_.pages.pullUp());
            getAttentionUserListWithRefreshType(RefreshType::append);
            break;
        case ShownList::invitations:
            invitationListParam()->setStr_num(fans_.pages.pullUp());
            getInvitationListWithRefreshType(RefreshType::append);
            break;
        case ShownList::none:
            endRefresh();
            break;
    }
}

// none is never at its last page, so a pull-up on it goes on to loadNextPage, which just ends the
// refresh.
bool MineSpaceViewControllerBack::isLastPageOf(ShownList list) const {
    switch (list) {
        case ShownList::asked:
            return faqi_.pages.isLastPage();
        case ShownList::answered:
            return huifu_.pages.isLastPage();
        case ShownList::honors:
            return honor_.pages.isLastPage();
        case ShownList::roles:
            return roles_.pages.isLastPage();
        case ShownList::users:
            return users_.pages.isLastPage();
        case ShownList::invitations:
            return fans_.pages.isLastPage();
        case ShownList::none:
            return false;
    }
    return false;
}

void MineSpaceViewControllerBack::initGroupData() {
    // Groups with two lists load both first pages at once, so switching options shows rows without
    // a new request.
    switch (currentGroupType_) {
        case groupJoin:
            loadFirstPage(ShownList::asked);
            loadFirstPage(ShownList::answered);
            break;
        case groupHonor:
            loadFirstPage(ShownList::honors);
            break;
        case groupAttention:
            loadFirstPage(ShownList::roles);
            loadFirstPage(ShownList::users);
            break;
        case groupFans:
            loadFirstPage(ShownList::invitations);
            break;
        default:
            break;
    }
}

void MineSpaceViewControllerBack::pullRefresh(qint64) {
    // The page argument is not used; the current group and option alone decide which list
    // restarts.
    const ShownList shown = listForCurrentChoice();
    if (shown == ShownList::none) {
        endRefresh();
        return;
    }
    loadFirstPage(shown);
}

void MineSpaceViewControllerBack::pushRefresh(qint64) {
    const ShownList shown = listForCurrentChoice();
    // Example: at the last page of roles, a pull-up shows the last-page toast for
    // kLastPageToastSeconds and sends nothing.
    if (isLastPageOf(shown)) {
        TipLabel::showToastWithMessage(lastPageText(), kLastPageToastSeconds, TipLabel::locationBottom);
        endRefresh();
        return;
    }
    loadNextPage(shown);
}

void MineSpaceViewControllerBack::addFooter() {
    auto table = tableView();
    // The footer texts are set once here; footerDidBegin replaces them with the no-more-data text
    // when the list runs out.
    UIScrollViewPullwick::addFooterWithCallback(*table, weakGuard(self(), [this] { footerDidBegin(); }));
    UIScrollViewPullwick::setFooterPullToRefreshText(*table, footerPullText());
    UIScrollViewPullwick::setFooterReleaseToRefreshText(*table, footerReleaseText());
    UIScrollViewPullwick::setFooterRefreshingText(*table, footerRefreshingText());
}

void MineSpaceViewControllerBack::footerDidBegin() {
    // pushRefresh already shows the toast and stops at the last page; the check after it swaps the
    // footer texts only in that case.
    pushRefresh(0);
    if (!isLastPageOf(listForCurrentChoice())) return;
    // Until the next pull-down gives the texts back.
    UIScrollViewPullwick::footerEndRefreshingWithDoneCallback(*tableView(), weakGuard(self(), [this] {
        // All three footer states show the same no-more-data text.
        auto table = tableView();
        UIScrollViewPullwick::setFooterPullToRefreshText(*table, noMoreDataText());
        UIScrollViewPullwick::setFooterReleaseToRefreshText(*table, noMoreDataText());
        UIScrollViewPullwick::setFooterRefreshingText(*table, noMoreDataText());
    }));
}

// ---- Rows.

UIImage MineSpaceViewControllerBack::badgeImageForHonor(const HonorModel& honor, bool* allFive) {
    // allFive is an output parameter that MineSpaceAttentionRow fills alongside the image.
    return MineSpaceAttentionRow::badgeImage(honor, allFive);
}

std::shared_ptr<UITableViewCell> MineSpaceViewControllerBack::cellForRowAtIndexPath(UITableView& table,
                                                                                    const IndexPath& path) {
    const ShownList shown = listForCurrentChoice();
    // The join lists use question rows. Every other group, honours and fans included, shares the
    // attention cell, which MineSpaceAttentionRow fills from this screen's state by index path.
    if (shown == ShownList::asked || shown == ShownList::answered) {
        const auto& rows = shown == ShownList::asked ? faqi_.rows : huifu_.rows;
        auto row = QuestionsListRow::cellWithTableView(table, kSpaceBackQuestionCellId);
        // value() gives nullptr for a row past the end, so a stale index path gets an empty
        // question.
        QuestionsListRow::setQuestion(*row, rows.value(path.row()));
        return row;
    }
    auto cell = AttentionCell::cellWithTableView(table);
    MineSpaceAttentionRow::fill(self(), *cell, path);
    return cell;
}

std::vector<std::shared_ptr<UIButton>> MineSpaceViewControllerBack::rightButtonsWithTitle(
    const QString& title) {
    return MineSpaceAttentionRow::swipeButtons(title);
}

void MineSpaceViewControllerBack::openRolePage(const QString& roleId) {
    // Nothing is pushed without a typed page, and without a navigation controller the page is
    // built but not shown.
    auto [screen, page] = NamedScreen<VirtualRoleInfoScreen>::make();
    if (!page) return;
    page->setVirtualRoleId(roleId);
    if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- Taps.

Implemented MineSpaceViewControllerBack::didSelectRowAtIndexPath(UITableView&, const IndexPath& path) {
    const ShownList shown = listForCurrentChoice();
    if (shown == ShownList::asked || shown == ShownList::answered) {
        // A row past the end or a null record ends the tap with no navigation.
        const auto question = (shown == ShownList::asked ? faqi_.rows : huifu_.rows).value(path.row());
        if (!question) return Implemented::yes;
        auto [screen, list] = NamedScreen<AnswerListScreen>::make();
        UINavigationController* nav = navigationController();
        if (!list || !nav) return Implemented::yes;
        // The answer list opens for the signed-in user with the question's id and title.
        list->setParam(
            AnswerListParam::paramWithUserId(AppDelegate::user()->userid, question->id, question->title));
        nav->pushViewController(screen, true);
        // Transparency is turned off on the pushed screen only when it derives from
        // BaseViewController.
        if (auto* base = dynamic_cast<BaseViewController*>(screen.get())) base->setTransparency(false);
    } else if (shown == ShownList::honors) {
        // Only join and honour rows react; taps in other groups return yes with nothing opened.
        honorTapped(honor_.rows.value(path.row()));
    }
    return Implemented::yes;
}

void MineSpaceViewControllerBack::honorTapped(const std::shared_ptr<HonorModel>& honor) {
    if (!honor) return;
    // The tapped honour is remembered so that a later posted-honour notification can find and
    // replace this same row.
    selectedHonor_ = honor;
    // The card is made here and stays unseen: it shows on the honours screen only.
    alertHonorViewWith(honor);
    auto card = honorView();
    // honorView() can still be empty after alertHonorViewWith, and then nothing is wired.
    if (!card) return;
    MineSpaceHonorCard::wire(self(), card, honor);
}

// ---- Unfollowing by swipe.

DelegateAnswer<bool> MineSpaceViewControllerBack::swipeTableCellCanSwipe(UITableViewCell&) {
    // Every row may swipe; the button handler below decides what a tap on a swipe button does.
    return true;
}

DelegateAnswer<bool> MineSpaceViewControllerBack::swipeTableCellShouldHideOthers(UITableViewCell&) {
    // Opening one row's swipe buttons closes any other row that is open.
    return true;
}

DelegateAnswer<bool> MineSpaceViewControllerBack::swipeTableCellTappedRightButton(UITableViewCell& cell,
                                                                                  int index) {
    auto* row = dynamic_cast<AttentionCell*>(&cell);
    // Only the first right button of an attention cell, while the attention group is shown, does
    // anything; every other tap returns false at once.
    if (index != 0 || currentGroupType_ != groupAttention || !row) return false;
    row->hideSwipe(true);
    const IndexPath path = row->indexPath();
    // The current option picks the list, and the row's own index path at tap time picks the
    // record; a row past the end sends nothing.
    if (listForCurrentChoice() == ShownList::users) {
        if (auto user = users_.rows.value(path.row())) cancelAttentionUser(user, path);
    } else if (auto role = roles_.rows.value(path.row())) {
        cancelAttentionVirtualRole(role, path);
    }
    // Returns false in every case; the row leaves the list only when the unfollow reply arrives.
    return false;
}

void MineSpaceViewControllerBack::cancelAttentionUser(const std::shared_ptr<AttentionUserModel>& user,
                                                      const IndexPath&) {
    // Removal goes through MineSpaceUnfollow, which finds the record again by identity or id
    // rather than by index path.
    MineSpaceUnfollow::user(self(), user);
}

void MineSpaceViewControllerBack::cancelAttentionVirtualRole(const std::shared_ptr<RoleModel>& role,
                                                             const IndexPath&) {
    MineSpaceUnfollow::role(self(), role);
}

// ---- A posted honour.

void MineSpaceViewControllerBack::honorDataChange(const Notification& notification) {
    // The honour is read from the notification under postHonorDataKey().
    const auto honor = notification.record<HonorModel>(postHonorDataKey());
    // Only an update of the honour tapped here, while it is still listed.
    if (!honor || !selectedHonor_) return;
    // The row is found by pointer identity, so a reload that replaced the row objects turns the
    // update into a no-op.
    const qsizetype at = honor_.rows.indexOf(selectedHonor_);
    if (at < 0) return;
    // Both the row and selectedHonor_ take the new object, so the next update still finds it.
    honor_.rows[at] = honor;
    selectedHonor_ = honor;
    if (!tempTableView_ || listForCurrentChoice() != ShownList::honors) return;
    // Skips the row reload when the table shows fewer rows than the list; for example, with 3 rows
    // shown and at = 3 nothing is reloaded.
    if (at >= tempTableView_->numberOfRowsInSection(0)) return;
    // Reloads only that one row, without animation.
    UIView::performWithoutAnimation([&] { tempTableView_->reloadRowsAtIndexPaths({IndexPath(0, at)}); });
}

/*
 * Shows a table headed by the user's top view, whose single section header stacks a four-way
 * segmented switch over an option strip with a two-button holder for the first and third choices.
 * Switching a segment sets currentGroupType_, shows the matching holder, resizes the header and
 * reloads. Option taps store a sub-choice tag, and listForCurrentChoice turns both values into the
 * ShownList the row count reads. buildHeaderContentView must run before segmentedControlAction,
 * since the action uses every view it builds. Observers and blocks hold the controller weakly, and
 * the user-info reply only triggers a header refresh.
 */
#include "space/MineSpaceViewControllerBack.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/requests/GetUserInfoParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavigationController.h"
#include "shell/LoginState.h"
#include "shell/ThreerdLoginViewController.h"
#include "space/EditNikeNameViewController.h"
#include "space/MineQuestionViewController.h"
#include "space/MineSpaceTopView.h"
#include "space/SettingsViewController.h"
#include "widgets/BadgeView.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {

// The sliding indicator is 2 points tall. The option holder is inset 100 points in total (50 per
// side) and is 30 tall.
constexpr CGFloat kSpaceBackIndicatorHeight = 2;
constexpr CGFloat kSpaceBackOptionSideMargin = 100;
constexpr CGFloat kSpaceBackOptionHeight = 30;

// Equal channels give a grey. For example 241 gives about 0.945 on each channel.
UIColor spaceBackGrey(int white) { return UIColor::colorWithRed(white / 255.0, white / 255.0, white / 255.0); }

// The answer a login or a question or answer sent elsewhere asks the lists
// to follow; the answer composer owns the name.
const QString kSpaceBackAnswerSentNotification = QStringLiteral("KSendAnswerSusccessNotification");

}  // namespace

std::shared_ptr<MineSpaceViewControllerBack> MineSpaceViewControllerBack::create() {
    return std::shared_ptr<MineSpaceViewControllerBack>(new MineSpaceViewControllerBack());
}

MineSpaceViewControllerBack::MineSpaceViewControllerBack()
    : labelTextArray_{QStringLiteral("参与"), QStringLiteral("荣誉"), QStringLiteral("关注"), QStringLiteral("粉丝")} {}

MineSpaceViewControllerBack::~MineSpaceViewControllerBack() = default;

QString MineSpaceViewControllerBack::loginTipText() { return QStringLiteral("问趣岛"); }

// ---- Life cycle.

void MineSpaceViewControllerBack::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto table = tableView();
    tempTableView_ = table;
    table->setFrame(CGRect(0, 0, width, view()->bounds().height()));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    table->setBackgroundColor(spaceBackGrey(241));
    table->setShowsVerticalScrollIndicator(false);
    table->setTableFooterView(UIView::create());
    table->setRowHeight(kRowHeight);

    setTitle(QString());
    setTransparency(true);
    setHeaderPullRefresh(true, true);

    topView_ = MineSpaceTopView::initWithFrame(CGRect(0, 0, width, kTopHeight));
    topView_->setBackgroundColor(palette::accent());
    // The blocks and observers capture only this weak pointer, so the views and the notification
    // center do not keep the controller alive.
    std::weak_ptr<MineSpaceViewControllerBack> weak = self();
    topView_->headerClickBlock = [weak] {
        if (auto screen = weak.lock()) screen->headerClick();
    };
    topView_->settingClickBlock = [weak] {
        if (auto screen = weak.lock()) screen->settingClick();
    };
    table->setTableHeaderView(topView_);
    // The header runs up under the transparent bar. The version is compared
    // as plain text, as it always was here.
    const bool before7 = UIDevice::currentDevice().systemVersion().compare(QStringLiteral("7.0")) < 0;
    table->setContentInset(UIEdgeInsets(before7 ? -44 : -64, 0, 0, 0));

    // Order matters: segmentedControlAction dereferences segmentedControl_, indicateView_ and both
    // option holders, so they must exist first. initUserData fills the header at once, and the
    // request refreshes it later.
    buildHeaderContentView();
    segmentedControlAction(*segmentedControl_);
    getUserInfo();
    initUserData();

    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(observers_, EditNikeNameViewController::changeNotificationName(), [weak](const Notification&) {
        if (auto screen = weak.lock()) screen->changeUserInfo();
    });
    center.addObserver(observers_, login_state::notificationName(), [weak](const Notification&) {
        if (auto screen = weak.lock()) screen->loginStateChange();
    });
    // A sent question and a sent answer both refresh the group data.
    for (const QString& name :
         {MineQuestionViewController::sendQuestionSuccessNotification(), kSpaceBackAnswerSentNotification})
        center.addObserver(observers_, name, [weak](const Notification&) {
            if (auto screen = weak.lock()) screen->initGroupData();
        });
}

void MineSpaceViewControllerBack::viewDidAppear(bool animated) {
    BaseTableViewController::viewDidAppear(animated);
    // Transparency is applied again on every appearance, not only at load.
    setTransparency(true);
}

// ---- The section header: the group strip and the option strip.

void MineSpaceViewControllerBack::buildHeaderContentView() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Segment width. For example a 375-point screen with four titles gives 93.75.
    const CGFloat w = width / labelTextArray_.size();
    headerContentView_ = UIView::create(CGRect(0, 0, width, 2 * kStripHeight));
    headerContentView_->setBackgroundColor(UIColor::whiteColor());

    auto tabs = UIView::create(CGRect(0, 0, width, kStripHeight));
    tabs->setBackgroundColor(UIColor::whiteColor());
    headerContentView_->addSubview(tabs);
    segmentedControl_ = UISegmentedControl::create(labelTextArray_, CGRect(0, 0, width, kSegmentHeight));
    // A clear tint hides the control's own segments. The buttons laid over it carry the titles,
    // and the control keeps the taps.
    segmentedControl_->setTintColor(UIColor::clearColor());
    segmentedControl_->setSelectedSegmentIndex(0);
    std::weak_ptr<MineSpaceViewControllerBack> weak = self();
    segmentedControl_->addTarget(
        weak,
        [weak](UIControl& sender) {
            if (auto screen = weak.lock()) screen->segmentedControlAction(static_cast<UISegmentedControl&>(sender));
        },
        UIControlEvents(UIControlEvent::valueChanged));
    tabs->addSubview(segmentedControl_);
    for (int i = 0; i < labelTextArray_.size(); ++i) {
        // The control takes the taps: the buttons only show the state.
        auto button = UIButton::create(CGRect(i * w, 0, w, kSegmentHeight));
        button->setTitle(labelTextArray_.at(i), UIControlState::normal);
        button->setTitleColor(UIColor::blackColor(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        button->titleLabel()->setTextAlignment(NSTextAlignment::center);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        // The tag base plus the index lets segmentedControlAction find this button with
        // viewWithTag.
        button->setTag(kGroupButtonTagBase + i);
        button->setUserInteractionEnabled(false);
        segmentedControl_->addSubview(button);
    }
    // The indicator spans the middle 80% of a segment. For example x 9.375 and width 75 when
    // segments are 93.75 wide.
    indicateView_ = UIView::create(CGRect(0.1 * w, 39, 0.8 * w, kSpaceBackIndicatorHeight));
    indicateView_->setBackgroundColor(palette::accent());
    segmentedControl_->addSubview(indicateView_);
    auto line = UIView::create(CGRect(0, kSegmentHeight, width, 0.25));
    line->setBackgroundColor(spaceBackGrey(197));
    tabs->addSubview(line);

    headerOptionView_ = UIView::create(CGRect(0, kStripHeight, width, kStripHeight));
    headerOptionView_->setBackgroundColor(UIColor::whiteColor());
    headerContentView_->addSubview(headerOptionView_);
    joinOptionView_ = makeOptionView(QStringLiteral("回复 0"), joinAnswered, QStringLiteral("发布 0"), joinAsked,
                                     &MineSpaceViewControllerBack::joinOptionGroupClick, anwserButton_,
                                     initiatorButton_);
    attentionOptionView_ = makeOptionView(QStringLiteral("虚拟角色 0"), attentionRoles, QStringLiteral("真实用户 0"),
                                          attentionUsers, &MineSpaceViewControllerBack::attentionOptionGroupClick,
                                          virtualButton_, realButton_);
}

std::shared_ptr<UIView> MineSpaceViewControllerBack::makeOptionView(
    const QString& leftTitle, quint64 leftTag, const QString& rightTitle, quint64 rightTag,
    void (MineSpaceViewControllerBack::*action)(UIButton&), std::shared_ptr<UIButton>& left,
    std::shared_ptr<UIButton>& right) {
    const CGRect strip = headerOptionView_->bounds();
    const CGFloat width = strip.width() - kSpaceBackOptionSideMargin;
    // The holder is centred in the strip. On a 375-point screen it is 275 wide at x 50, split into
    // two 137.5-point halves.
    auto holder = UIView::create(CGRect((strip.width() - width) / 2, (strip.height() - kSpaceBackOptionHeight) / 2,
                                        width, kSpaceBackOptionHeight));
    holder->layer()->setBorderColor(spaceBackGrey(212));
    holder->layer()->setBorderWidth(0.5);
    holder->layer()->setCornerRadius(4);
    // It holds references, so assigning button writes straight into the caller's field.
    const struct {
        const QString& title;
        quint64 tag;
        std::shared_ptr<UIButton>& button;
    } sides[] = {{leftTitle, leftTag, left}, {rightTitle, rightTag, right}};
    for (int i = 0; i < 2; ++i) {
        auto button = UIButton::create(CGRect(i * width / 2, 0, width / 2, kSpaceBackOptionHeight));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        button->setTitle(sides[i].title, UIControlState::normal);
        button->setTitle(sides[i].title, UIControlState::selected);
        button->setTitleColor(UIColor::blackColor(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        // The tag carries the sub-choice value that switchOption stores as the group's selected
        // type.
        button->setTag(int(sides[i].tag));
        button->addTarget(self(), action, UIControlEvents(UIControlEvent::touchUpInside));
        holder->addSubview(button);
        sides[i].button = button;
    }
    auto divider = UIView::create(CGRect(width / 2, 5, 0.5, 20));
    divider->setBackgroundColor(spaceBackGrey(224));
    holder->addSubview(divider);
    headerOptionView_->addSubview(holder);
    (this->*action)(*left);
    return holder;
}

// ---- Switching.

void MineSpaceViewControllerBack::segmentedControlAction(UISegmentedControl& sender) {
    const int index = sender.selectedSegmentIndex();
    // A negative index, which means nothing is selected, or an out-of-range index changes nothing.
    if (index < 0 || index >= labelTextArray_.size()) return;
    if (auto old = selectedGroupButton_.lock()) old->setSelected(!old->isSelected());
    if (auto* button = dynamic_cast<UIButton*>(sender.viewWithTag(kGroupButtonTagBase + index))) {
        button->setSelected(true);
        selectedGroupButton_ = std::static_pointer_cast<UIButton>(button->shared_from_this());
    }
    // The stored value is the segment index plus one. For example segment 2 gives 3, which is
    // compared with the group constants below.
    currentGroupType_ = quint64(index) + 1;
    // The header's reload takes the strip off the table and back, which ends
    // what moves on it: the indicator starts sliding after it.
    optionHeaderContentViewSubView();
    // The indicator's target x is 0.1w + index * w. For example with w = 93.75 and index 2 it is
    // 196.875.
    const CGFloat w = UIScreen::mainScreen().bounds().size.width / labelTextArray_.size();
    auto indicator = indicateView_;
    UIView::animate(kIndicatorSeconds, [indicator, w, index] {
        indicator->setFrame(CGRect(0.1 * w + index * w, kSegmentHeight - kSpaceBackIndicatorHeight, 0.8 * w,
                                   kSpaceBackIndicatorHeight));
    });
    initGroupData();
}

void MineSpaceViewControllerBack::optionHeaderContentViewSubView() {
    // The join and attention choices get the two-strip header with their holder shown. Other
    // choices get one strip with the option view hidden.
    const bool join = currentGroupType_ == groupJoin;
    const bool attention = currentGroupType_ == groupAttention;
    headerOptionView_->setHidden(!join && !attention);
    joinOptionView_->setHidden(!join);
    attentionOptionView_->setHidden(!attention);
    CGRect frame = headerContentView_->frame();
    frame.size.height = join || attention ? 2 * kStripHeight : kStripHeight;
    headerContentView_->setFrame(frame);
    // The reload makes the table ask again for the header height and the row count.
    if (tempTableView_) tempTableView_->reloadData();
}

void MineSpaceViewControllerBack::switchOption(UIButton& sender, std::weak_ptr<UIButton>& chosen, quint64& type) {
    // The previous button flips its selected state and the sender flips its own. The sender is
    // kept weakly and its tag becomes the stored type.
    auto last = chosen.lock();
    if (last) last->setSelected(!last->isSelected());
    sender.setSelected(!sender.isSelected());
    chosen = std::static_pointer_cast<UIButton>(sender.shared_from_this());
    type = quint64(sender.tag());
    if (tempTableView_) tempTableView_->reloadData();
}

void MineSpaceViewControllerBack::joinOptionGroupClick(UIButton& sender) {
    switchOption(sender, joinSelectedButton_, joinGroupSelectedType_);
}

void MineSpaceViewControllerBack::attentionOptionGroupClick(UIButton& sender) {
    switchOption(sender, attentionSelectedButton_, attentionGroupSelectedType_);
}

void MineSpaceViewControllerBack::initGroupData() {}

// ---- The table.

MineSpaceViewControllerBack::ShownList MineSpaceViewControllerBack::listForCurrentChoice() const {
    switch (currentGroupType_) {
    // Any join tag other than joinAsked reads as answered, and any attention tag other than
    // attentionUsers reads as roles.
    case groupJoin: return joinGroupSelectedType_ == joinAsked ? ShownList::asked : ShownList::answered;
    case groupHonor: return ShownList::honors;
    case groupAttention: return attentionGroupSelectedType_ == attentionUsers ? ShownList::users : ShownList::roles;
    case groupFans: return ShownList::invitations;
    default: return ShownList::none;
    }
}

qint64 MineSpaceViewControllerBack::countOf(ShownList) const { return 0; }

DelegateAnswer<qint64> MineSpaceViewControllerBack::numberOfSectionsInTableView(UITableView&) { return 1; }

qint64 MineSpaceViewControllerBack::numberOfRowsInSection(UITableView&, qint64) {
    // The chosen list is cached in tempDataArray_ before it is counted.
    tempDataArray_ = listForCurrentChoice();
    return countOf(tempDataArray_);
}

DelegateAnswer<CGFloat> MineSpaceViewControllerBack::heightForHeaderInSection(UITableView&, qint64) {
    // The height follows the frame set in optionHeaderContentViewSubView, and is 0 before the
    // header is built.
    return headerContentView_ ? headerContentView_->frame().height() : 0.0;
}

DelegateAnswer<std::shared_ptr<UIView>> MineSpaceViewControllerBack::viewForHeaderInSection(UITableView&, qint64) {
    return headerContentView_;
}

DelegateAnswer<CGFloat> MineSpaceViewControllerBack::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return currentGroupType_ == groupJoin ? kQuestionRowHeight : kRowHeight;
}

// ---- The header's user data.

void MineSpaceViewControllerBack::initUserData() {
    // Called before the top view exists, it does nothing.
    if (!topView_) return;
    auto avatar = topView_->headerIconView();
    if (AppDelegate::isLogin()) {
        const auto me = AppDelegate::user();
        ImageLoader::shared()->load(avatar, UIControlState::normal, ImageLoader::ButtonImage::image, me->icon_url,
                                    UIImage());
        topView_->bottomLabel()->setText(me->user_name);
        topView_->xiliLabel()->setHidden(false);
        return;
    }
    // Signed out, the pending avatar load is cancelled so it cannot replace the login prompt
    // image. The name line is left blank.
    ImageLoader::shared()->cancelLoads(avatar.get());
    avatar->setImage(UIImage::imageNamed(QStringLiteral("please_login")), UIControlState::normal);
    topView_->bottomLabel()->setText(QString());
    topView_->xiliLabel()->setHidden(true);
}

void MineSpaceViewControllerBack::getUserInfo() {
    if (!AppDelegate::isLogin()) {
        initUserData();
        return;
    }
    auto param = std::make_shared<GetUserInfoParam>();
    param->userid = AppDelegate::user()->userid;
    std::weak_ptr<MineSpaceViewControllerBack> weak = self();
    APITools::GetTheUserInfoWithParam(
        param,
        [weak](const std::shared_ptr<GetUserInfoResult>& result) {
            auto screen = weak.lock();
            // The reply is only a signal that the account is good.
            if (screen && result && result->success()) screen->initUserData();
        },
        [](const Error&) {});
}

void MineSpaceViewControllerBack::changeUserInfo() {
    if (topView_) topView_->bottomLabel()->setText(AppDelegate::user()->user_name);
}

void MineSpaceViewControllerBack::loginStateChange() {
    getUserInfo();
    // A login change refreshes both the header and the group lists.
    initGroupData();
}

// ---- Header taps.

void MineSpaceViewControllerBack::headerClick() {
    // Signed in, tapping the avatar does nothing. The login sheet is built on the next main-queue
    // turn, and only while the screen still exists.
    if (AppDelegate::isLogin()) return;
    std::weak_ptr<MineSpaceViewControllerBack> weak = self();
    MainQueue::async([weak] {
        auto screen = weak.lock();
        if (!screen) return;
        auto login = ThreerdLoginViewController::create();
        if (auto root = screen->view(); root && root->window())
            login->setBackgroundImage(UIImageExtension::captureView(*root->window()));
        login->setTipsText(loginTipText());
        login->setLoginSuccessBlock([weak](const std::shared_ptr<ThreerdLoginViewController>& shown, int) {
            if (shown) shown->dismiss(true);
            if (auto mine = weak.lock()) mine->initUserData();
        });
        if (auto root = screen->rootViewController()) root->present(login, true);
    });
}

void MineSpaceViewControllerBack::settingClick() {
    // Settings opens modally inside its own navigation controller, rather than being pushed.
    present(BaseNavigationController::create(SettingsViewController::create()), true);
}

/*
 * Runs the older role page as a table of four section headers and no rows, with a bottom bar and
 * two buttons laid over it. viewDidLoad asks for the role record, and its reply is stored in
 * virtualInfo_ before the table is reloaded. A reload makes heightForHeaderInSection fill each
 * kept header from that record through filledHeader and measure it, while viewForHeaderInSection
 * hands out the same kept instances. Impression, sign-in and follow actions go to
 * VirtualRoleRequests or the base class; on reply they update the record or the kept headers and
 * reload. virtualRoleId_ and virtualRoleName_ must be set before the view loads, because
 * viewDidLoad and the bar's title read them.
 */
#include "roles/earlier/VirtualRoleInfoViewControllerBack.h"

#include "api/records/ImpressionModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "roles/VirtualRoleRequests.h"
#include "roles/earlier/views/CategoryHeaderView.h"
#include "roles/earlier/views/DescriptionHeaderView.h"
#include "roles/earlier/views/ImpressionHeaderView.h"
#include "roles/earlier/views/TopInfoViewHeaderView.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/SearchResultScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<VirtualRoleInfoViewControllerBack> VirtualRoleInfoViewControllerBack::create() {
    return std::shared_ptr<VirtualRoleInfoViewControllerBack>(new VirtualRoleInfoViewControllerBack());
}

VirtualRoleInfoViewControllerBack::VirtualRoleInfoViewControllerBack() = default;
VirtualRoleInfoViewControllerBack::~VirtualRoleInfoViewControllerBack() = default;

// The base registration runs first. This type is then recorded under its own name, with the base's
// name as its parent.
void VirtualRoleInfoViewControllerBack::registerTypes() {
    BaseViewController::registerTypes();
    registerType<VirtualRoleInfoViewControllerBack, BaseViewController>("VirtualRoleInfoViewControllerBack",
                                                                        "BaseViewController");
}

// ---- Views.

std::shared_ptr<UITableView> VirtualRoleInfoViewControllerBack::tableView() {
    // Built on the first call only. loadView and every header getter go through here, so whichever
    // runs first creates the table.
    if (!tableView_) {
        tableView_ = UITableView::create(CGRect(), UITableViewStyle::plain);
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
        tableView_->setBackgroundColor(palette::groupHeader());
        tableView_->setShowsVerticalScrollIndicator(false);
        tableView_->setEstimatedRowHeight(UITableView::automaticDimension);
        // The bottom inset equals the fixed bar's height, so the last header can scroll clear of
        // the bar that covers the table's lower edge. The top inset is negative by 20 points.
        tableView_->setContentInset(UIEdgeInsets(-20, 0, kBottomBarHeight, 0));
        tableView_->setDataSource(std::weak_ptr<UITableViewDataSource>(self()));
        tableView_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
    }
    return tableView_;
}

std::shared_ptr<TopInfoViewHeaderView> VirtualRoleInfoViewControllerBack::topInfoView() {
    // The header is taken from the table once and then kept. The header filled and measured in
    // heightForHeaderInSection is therefore the same object that viewForHeaderInSection returns.
    if (!topInfoView_) {
        topInfoView_ = TopInfoViewHeaderView::headerViewWithTableView(*tableView());
        // A tap on the header's sign-in control runs signInAction on this controller.
        topInfoView_->signBlock = weakGuard(self(), [this](TopInfoViewHeaderView&) { signInAction(); });
    }
    return topInfoView_;
}

std::shared_ptr<ImpressionHeaderView> VirtualRoleInfoViewControllerBack::impressionView() {
    if (!impressionView_) {
        impressionView_ = ImpressionHeaderView::headerViewWithTableView(*tableView());
        impressionView_->delegate = std::static_pointer_cast<ImpressionHeaderViewDelegate>(self());
        // Expanding or collapsing reloads the table, so every header height is measured again.
        impressionView_->expandBlock = weakGuard(self(), [this](bool) { tableView()->reloadData(); });
        impressionView_->addImpressionBlock = weakGuard(self(), [this] { addImpression(); });
    }
    return impressionView_;
}

std::shared_ptr<CategoryHeaderView> VirtualRoleInfoViewControllerBack::categoryView() {
    if (!categoryView_) {
        categoryView_ = CategoryHeaderView::headerViewWithTableView(*tableView());
        categoryView_->expandBlock = weakGuard(self(), [this](bool) { tableView()->reloadData(); });
    }
    return categoryView_;
}

std::shared_ptr<DescriptionHeaderView> VirtualRoleInfoViewControllerBack::descView() {
    // This header needs no callbacks; it only shows the introduction that filledHeader sets.
    if (!descView_) descView_ = DescriptionHeaderView::headerViewWithTableView(*tableView());
    return descView_;
}

void VirtualRoleInfoViewControllerBack::loadView() {
    BaseViewController::loadView();
    UIView* root = view().get();
    auto table = tableView();
    // The table is added first and pinned to all edges. The bar and the buttons are added after
    // it, so they sit above it and stay fixed while it scrolls.
    root->addSubview(table);
    table->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(root); });
    buildBottomBar();
    buildFloatingButtons();
}

void VirtualRoleInfoViewControllerBack::buildBottomBar() {
    UIView* root = view().get();
    bottomBar_ = UIButton::create();
    bottomBar_->layer()->setBorderColor(palette::bottomBarBorder());
    bottomBar_->layer()->setBorderWidth(0.26);
    bottomBar_->setBackgroundColor(palette::background());
    bottomBar_->setAlpha(0.97);
    bottomBar_->addTarget(self(), &VirtualRoleInfoViewControllerBack::bottomViewClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
    root->addSubview(bottomBar_);
    // One point beyond three edges: only the top border shows.
    bottomBar_->makeConstraints([&](ConstraintMaker& m) {
        m.height().equalTo(kBottomBarHeight);
        m.leading().equalTo(root).offset(-1);
        m.trailing().equalTo(root).offset(1);
        m.bottom().equalTo(root).offset(1);
    });

    auto arrow = UIImageView::create();
    arrow->setImage(PictureOrPlaceholder::named(QStringLiteral("access_arrow"), CGSize(25, 25)));
    bottomBar_->addSubview(arrow);
    bottomLabel_ = UILabel::create();
    textstyle::accentCallout().apply(*bottomLabel_);
    bottomLabel_->setTextAlignment(NSTextAlignment::center);
    // The title takes virtualRoleName_ as it is at load time; setting the name later leaves this
    // label unchanged.
    bottomLabel_->setText(QStringLiteral("查看【%1】的话题").arg(virtualRoleName_));
    bottomBar_->addSubview(bottomLabel_);
    UIView* bar = bottomBar_.get();
    // The arrow sits 20 points in from the bar's right edge. The label runs from 10 points in on
    // the left up to the arrow, in a 30-point band centred vertically.
    arrow->makeConstraints([&](ConstraintMaker& m) {
        m.size().equalTo(CGSize(25, 25));
        m.trailing().equalTo(bar).offset(-20);
        m.centerY().equalTo(bar);
    });
    bottomLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(bar).offset(10);
        m.trailing().equalTo(arrow->leadingAnchor());
        m.height().equalTo(30);
        m.centerY().equalTo(bar);
    });
}

void VirtualRoleInfoViewControllerBack::buildFloatingButtons() {
    UIView* root = view().get();

    // Both buttons float over the top of the table, where the navigation bar would be;
    // viewWillAppear hides that bar.
    backButton_ = UIButton::create();
    backButton_->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_back"), 0.3f),
                          UIControlState::normal);
    backButton_->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_back_pressed"), 0.3f),
                          UIControlState::highlighted);
    backButton_->setTintColor(palette::accent());
    backButton_->addTarget(self(), &VirtualRoleInfoViewControllerBack::back,
                           UIControlEvents(UIControlEvent::touchUpInside));
    root->addSubview(backButton_);
    backButton_->makeConstraints([&](ConstraintMaker& m) {
        m.size().equalTo(CGSize(40, 40));
        m.top().equalTo(root).offset(20);
        m.leading().equalTo(root).offset(5);
    });

    attentionButton_ = UIButton::create();
    attentionButton_->setTitle(QStringLiteral("+关注"), UIControlState::normal);
    attentionButton_->titleLabel()->setFont(textfont::body());
    attentionButton_->titleLabel()->setTextAlignment(NSTextAlignment::right);
    // With fill alignment the title label spans the button's full 60-point width, so right
    // alignment puts the text against the button's right edge, 10 points in from the screen.
    attentionButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::fill);
    attentionButton_->addTarget(self(), &VirtualRoleInfoViewControllerBack::attentionVirtualRoleAcction,
                                UIControlEvents(UIControlEvent::touchUpInside));
    root->addSubview(attentionButton_);
    attentionButton_->makeConstraints([&](ConstraintMaker& m) {
        m.size().equalTo(CGSize(60, 40));
        m.top().equalTo(root).offset(15);
        m.trailing().equalTo(root).offset(-10);
    });
}

void VirtualRoleInfoViewControllerBack::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Until the reply arrives, virtualInfo_ is null and filledHeader shows its defaults.
    getVirtualRoleInfoWithRoleId(virtualRoleId_);
}

void VirtualRoleInfoViewControllerBack::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        // A weak reference to the stack is kept for viewWillDisappear; the stack is not owned
        // here.
        stack_ = std::static_pointer_cast<UINavigationController>(nav->shared_from_this());
        nav->setNavigationBarHidden(true, animated);
    }
}

void VirtualRoleInfoViewControllerBack::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    setTransparency(false);
    // Popped, the page may already be off its stack: the kept one is asked.
    UINavigationController* nav = navigationController();
    auto kept = stack_.lock();
    if (!nav) nav = kept.get();
    // The bar hidden on appear is shown again for the page underneath. When neither stack can be
    // found, nothing is changed.
    if (nav) nav->setNavigationBarHidden(false, animated);
}

void VirtualRoleInfoViewControllerBack::back() {
    // The tap does nothing when the page is on no stack.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- Sections.

UITableViewHeaderFooterView* VirtualRoleInfoViewControllerBack::filledHeader(qint64 section) {
    // info may be null before the first reply. Each case then falls back to an empty list or a
    // default text.
    const auto* info = virtualInfo_.get();
    switch (section) {
        case 0: {
            auto header = topInfoView();
            header->setVirtualRoleInfo(virtualInfo_);
            return header.get();
        }
        case 1: {
            auto header = impressionView();
            header->setImpressionDataList(info ? info->impression_labels
                                               : QList<std::shared_ptr<ImpressionModel>>());
            return header.get();
        }
        case 2: {
            auto header = categoryView();
            // A missing record or an empty name both fall back to the default category text.
            header->setCategory(info && !info->name.isEmpty() ? info->name : QStringLiteral("其他"));
            return header.get();
        }
        case 3: {
            auto header = descView();
            header->setDescriPtion(info && !info->introduction.isEmpty() ? info->introduction
                                                                         : QStringLiteral("正在完善中..."));
            return header.get();
        }
        default:
            // Sections past 3 have no header, and heightForHeaderInSection turns that into a
            // height of zero.
            return nullptr;
    }
}

DelegateAnswer<CGFloat> VirtualRoleInfoViewControllerBack::heightForHeaderInSection(UITableView& table,
                                                                                    qint64 section) {
    // The header is filled first, so its height is measured with the current record's data.
    UITableViewHeaderFooterView* header = filledHeader(section);
    if (!header) return CGFloat(0);
    // Constraints are forced before layout. CategoryHeaderView, for one, creates its constraints
    // only in updateConstraints, so a fresh header would otherwise be measured with none.
    header->setNeedsUpdateConstraints();
    header->updateConstraintsIfNeeded();
    // The width is set to the table's, keeping the header's current height, so wrapping text is
    // measured at the width it will be drawn at. The fitting size of the content view then gives
    // the height.
    header->setBounds(CGRect(0, 0, table.bounds().width(), header->bounds().height()));
    header->layoutIfNeeded();
    return UIViewExtension::getFittingCompressedSizeWithBounds(*header->contentView(), header->bounds())
        .height;
}

DelegateAnswer<std::shared_ptr<UIView>> VirtualRoleInfoViewControllerBack::viewForHeaderInSection(
    UITableView&, qint64 section) {
    switch (section) {
        case 0:
            // No refilling happens here; this relies on the kept instances having been filled by
            // heightForHeaderInSection.
            return std::shared_ptr<UIView>(topInfoView());
        case 1: {
            auto header = impressionView();
            header->expandBlock = weakGuard(self(), [this](bool) { tableView()->reloadData(); });
            return std::shared_ptr<UIView>(header);
        }
        case 2:
            return std::shared_ptr<UIView>(categoryView());
        case 3:
            return std::shared_ptr<UIView>(descView());
        default:
            return std::shared_ptr<UIView>();
    }
}

// ---- Loading.

void VirtualRoleInfoViewControllerBack::getVirtualRoleInfoWithRoleId(const QString& roleId) {
    VirtualRoleRequests::loadRole(
        roleId, weakGuard(self(), [this](const std::shared_ptr<VirtualRoleInfoModel>& info) {
            // The whole record is replaced, including the impression list that filledHeader reads
            // on every reload.
            virtualInfo_ = info;
            tableView()->reloadData();
            // Only a following state changes the title here. With state false, the title set in
            // buildFloatingButtons stays.
            if (info && info->state)
                attentionButton_->setTitle(QStringLiteral("取消关注"), UIControlState::normal);
        }));
}

// ---- Impressions.

void VirtualRoleInfoViewControllerBack::showImpressions(const QList<std::shared_ptr<ImpressionModel>>& list) {
    // The list is also written into the record because every reload refills the impression header
    // from virtualInfo_. Setting only the header would be undone by the next reload, and with no
    // record yet the next reload empties it again.
    if (virtualInfo_) virtualInfo_->impression_labels = list;
    impressionView()->setImpressionDataList(list);
    tableView()->reloadData();
}

void VirtualRoleInfoViewControllerBack::getImpressionList() {
    VirtualRoleRequests::loadImpressions(
        virtualRoleId_, weakGuard(self(), [this](const VirtualRoleRequests::ImpressionList& list) {
            showImpressions(list);
        }));
}

void VirtualRoleInfoViewControllerBack::addImpression() {
    // A new impression is allowed only when the record has honor_acquire set. The request then
    // asks for a name with this controller as alert delegate, and the answer comes back through
    // alertView.
    if (virtualInfo_ && virtualInfo_->honor_acquire) {
        VirtualRoleRequests::askImpressionName(std::weak_ptr<UIAlertViewDelegate>(self()));
        return;
    }
    // Without that flag, a short toast names the role and no request is made.
    TipLabel::showToastWithMessage(QStringLiteral("需要合成【%1】的徽章\n才能添加印象").arg(virtualRoleName_),
                                   float(kShortToastTime), TipLabel::locationMiddle);
}

Implemented VirtualRoleInfoViewControllerBack::alertView(UIAlertView& alertView, int clickedButtonAtIndex) {
    const QString name = VirtualRoleRequests::impressionNameFrom(alertView, clickedButtonAtIndex);
    // An empty name is dropped, so nothing is saved.
    if (!name.isEmpty()) saveImpressionWithName(name);
    return Implemented::yes;
}

void VirtualRoleInfoViewControllerBack::saveImpressionWithName(const QString& name) {
    VirtualRoleRequests::saveImpression(
        name, virtualRoleId_,
        weakGuard(self(), [this](const VirtualRoleRequests::ImpressionList& list) { showImpressions(list); }),
        [](const QString& message) {
            if (!message.isEmpty())
                TipLabel::showToastWithMessage(message, float(kRefusalToastTime), TipLabel::locationMiddle);
        });
}

void VirtualRoleInfoViewControllerBack::impressionHeaderView(ImpressionHeaderView& header,
                                                             qint64 selectedIndex) {
    const auto& list = header.impressionDataList();
    // An index outside the header's current list is ignored; for example, index 3 of a three-item
    // list does nothing.
    if (selectedIndex < 0 || selectedIndex >= list.size()) return;
    const auto impression = list[selectedIndex];
    // An impression already marked supported only gets a toast, and no request is sent.
    if (impression->supported) {
        TipLabel::showToastWithMessage(QStringLiteral("已经添加过印象了"), float(kShortToastTime),
                                       TipLabel::locationMiddle);
        return;
    }
    // Kept only once the server took it.
    VirtualRoleRequests::supportImpression(
        impression->id, weakGuard(self(), [this, impression](bool supported) {
            if (!supported) return;
            // The id is stored in HomeCacheTool and the count raised locally by one. The header's
            // list is then set to itself so the tags redraw with the new count, and the reload
            // measures the new height.
            HomeCacheTool::saveSupportedImpress(impression->id);
            impression->supportCount += 1;
            auto impressions = impressionView();
            impressions->setImpressionDataList(impressions->impressionDataList());
            tableView()->reloadData();
        }));
}

// ---- Sign-in, follow, questions.

void VirtualRoleInfoViewControllerBack::signInAction() {
    VirtualRoleRequests::signIn(virtualRoleId_, weakGuard(self(), [this](bool signedIn) {
                                    if (!signedIn) return;
                                    auto info = virtualInfo_;
                                    // countSignIn runs on the record before the header is refilled
                                    // from that same record.
                                    const bool thirdDay = info && VirtualRoleRequests::countSignIn(*info);
                                    topInfoView()->setVirtualRoleInfo(info);
                                    // On this page the card is made off screen and not shown.
                                    if (thirdDay) alertHonorViewWith(info);
                                    // The success toast shows whether or not the card was made.
                                    TipLabel::showToastWithMessage(QStringLiteral("签到成功"),
                                                                   float(kSignInToastTime),
                                                                   TipLabel::locationMiddle);
                                }));
}

void VirtualRoleInfoViewControllerBack::showFollowState() {
    // A missing record counts as not following.
    const bool following = virtualInfo_ && virtualInfo_->state;
    attentionButton_->setTitle(following ? QStringLiteral("取消关注") : QStringLiteral("+关注"),
                               UIControlState::normal);
}

void VirtualRoleInfoViewControllerBack::attentionVirtualRoleAcction() {
    // Signed out the base offers a login first; the title stays until a
    // request is really on its way.
    if (AppDelegate::isLogin())
        attentionButton_->setTitle(QStringLiteral("加载中..."), UIControlState::normal);
    // The requested state is the opposite of the current one: a following record asks to stop, and
    // a record that is not following, or a missing record, asks to follow. On success, followed()
    // applies the result to the record and the title is redrawn from it.
    attentionVirtualRoleWithRoleId(
        virtualRoleId_, !(virtualInfo_ && virtualInfo_->state),
        weakGuard(self(),
                  [this](const std::shared_ptr<AttentionVirtualRoleResult>& result) {
                      VirtualRoleRequests::followed(*this, virtualInfo_.get(), result);
                      showFollowState();
                  }),
        // A refusal or a lost request: the title tells what still holds.
        weakGuard(self(), [this] { showFollowState(); }));
}

void VirtualRoleInfoViewControllerBack::bottomViewClick() {
    // make returns the screen and its search interface. When the search part or the stack is
    // missing, the tap does nothing.
    auto [screen, search] = NamedScreen<SearchResultScreen>::make();
    auto nav = navigationController();
    if (!search || !nav) return;
    search->setRoleName(virtualRoleName_);
    nav->pushViewController(screen, true);
}

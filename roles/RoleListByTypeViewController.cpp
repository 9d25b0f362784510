/*
 * Shows the roles of one role type as a paged table with a single section under a header.
 * Pull-down asks for the given page and replaces the rows; pull-up appends, unless the paging
 * helper reports the last page. Both use one request parameter, made on first use, whose page
 * number is the only thing that changes. Each reply goes through handleReply, which also keeps the
 * type the reply describes for the header. The header's switch subscribes the type as a home
 * column by notification, and each row's follow button flips its own role record.
 */
#include "roles/RoleListByTypeViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetRoleListByTypeResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/GetRoleListByTypeParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "roles/cells/RoleDetailCell.h"
#include "roles/views/RoleTypeHeaderView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <optional>

std::shared_ptr<RoleListByTypeViewController> RoleListByTypeViewController::create() {
    return std::shared_ptr<RoleListByTypeViewController>(new RoleListByTypeViewController());
}

RoleListByTypeViewController::RoleListByTypeViewController() = default;
RoleListByTypeViewController::~RoleListByTypeViewController() = default;

QString RoleListByTypeViewController::titleText() {
    return QStringLiteral("作品详情");
}
QString RoleListByTypeViewController::lastPageText() {
    return QStringLiteral("已经到了最后一页");
}
QString RoleListByTypeViewController::alreadySubscribedText() {
    return QStringLiteral("已经订阅");
}
QString RoleListByTypeViewController::subscribeLimitText() {
    return QStringLiteral("最多订阅12个");
}

// The user id is empty when no one is signed in. roleTypeId_ is read only here, so a later
// setRoleTypeId does not reach a parameter that already exists.
std::shared_ptr<GetRoleListByTypeParam> RoleListByTypeViewController::getRoleListByTypeParam() {
    if (!param_) {
        auto user = AppDelegate::user();
        param_ = GetRoleListByTypeParam::paramWithUserId(user ? user->userid : QString(), roleTypeId_);
    }
    return param_;
}

void RoleListByTypeViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // The header's subscribed state starts from whether any cached home column has this type's id;
    // null columns are skipped.
    attentioned_ = false;
    for (const auto& column : HomeCacheTool::categoryList())
        if (column && column->id() == roleTypeId_) attentioned_ = true;
    setHeaderPullRefresh(true, true);
}

void RoleListByTypeViewController::pullRefresh(qint64 page) {
    // The shared parameter carries the page, and loadRoles sends it as it stands.
    getRoleListByTypeParam()->setStr_num(page);
    loadRoles(RefreshType::replace);
}

void RoleListByTypeViewController::pushRefresh(qint64 page) {
    // When the helper answers true, no request is sent and the rows stay as they are.
    if (list_paging::stopAtLastPage(*this, lastPageText(), 2.0f, TipLabel::locationMiddle)) return;
    getRoleListByTypeParam()->setStr_num(page);
    loadRoles(RefreshType::append);
}

void RoleListByTypeViewController::loadRoles(RefreshType refreshType) {
    // Both callbacks are guarded by a weak reference to this screen, so a reply that arrives after
    // the screen is gone is dropped.
    APITools::getRoleListByTypeWithParam(
        getRoleListByTypeParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<GetRoleListByTypeResult>& result) {
                      handleReply(result, refreshType);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void RoleListByTypeViewController::handleReply(const std::shared_ptr<GetRoleListByTypeResult>& result,
                                               RefreshType refreshType) {
    // An unreadable reply is left wholly to the helper; the table is not reloaded here and its
    // refresh is not ended here.
    if (result && list_paging::failedUnreadable(*this, *result)) return;
    if (result && result->success()) {
        // The type is taken only from a successful reply, so a refused page keeps the type already
        // shown.
        roleType_ = result->roleType;
        // The replace flag is true only for a pull-down, which swaps the rows; a pull-up adds the
        // page's data to the end.
        list_paging::takePage(*this, roleList_, refreshType == RefreshType::replace, result->data,
                              result->page);
    } else {
        // A refusal keeps the rows; the next pull-up asks the same page again.
        pageLoadFailed();
    }
    // Runs after both success and refusal, so the refresh ends in either case.
    tableView()->reloadData();
    endRefresh();
}

// The returned value becomes the switch's state: true when the type is already subscribed or newly
// subscribed, false when the request is refused.
bool RoleListByTypeViewController::subscribe(bool selected) {
    if (selected) {
        TipLabel::showToastWithMessage(alreadySubscribedText(), 0.5, TipLabel::locationMiddle);
        return true;
    }
    // With 12 columns already cached, a 13th is refused and the switch stays off.
    if (HomeCacheTool::categoryList().size() >= kSubscribeLimit) {
        TipLabel::showToastWithMessage(subscribeLimitText(), 0.5, TipLabel::locationMiddle);
        return false;
    }
    // A reply without its type leaves nothing the column editor could add.
    if (!roleType_) return false;
    // The type record is the notification's object; the map tells the listener to add it to the
    // home category.
    NotificationCenter::defaultCenter().post(
        QString(kSelectedRoleTypeNotification), roleType_,
        QVariantMap{{QString(kSelectedRoleTypeNotificationActionKey), QStringLiteral("add")},
                    {QString(kSelectedRoleTypeNotificationCategoryKey), QStringLiteral("KCategoryHome")}});
    // Headers are made anew on each reload; they should keep showing the subscription.
    attentioned_ = true;
    return true;
}

void RoleListByTypeViewController::attention(RoleDetailCell& cell) {
    auto role = cell.role();
    if (!role) return;
    // Only a weak reference is captured, so the reply does not keep a discarded cell alive.
    std::weak_ptr<RoleDetailCell> weakCell =
        std::static_pointer_cast<RoleDetailCell>(cell.shared_from_this());
    // Asks to follow when the role is not marked 1 and to unfollow when it is. Failure gets an
    // empty handler, so the record stays as it was.
    attentionVirtualRoleWithRoleId(role->id, role->attention != 1,
                                   [weakCell, role](const std::shared_ptr<AttentionVirtualRoleResult>&) {
                                       // On success the mark flips between 1 and 0; any value
                                       // other than 1 becomes 1.
                                       role->attention = role->attention == 1 ? 0 : 1;
                                       // The row may show another role by now; the record flips either way.
                                       auto row = weakCell.lock();
                                       if (row && row->role() == role) row->setRole(role);
                                   },
                                   {});
}

DelegateAnswer<qint64> RoleListByTypeViewController::numberOfSectionsInTableView(UITableView&) {
    // There are zero sections while the list is empty, so neither rows nor the header with its
    // subscribe switch appear until a page arrives.
    return roleList_.isEmpty() ? 0 : 1;
}

qint64 RoleListByTypeViewController::numberOfRowsInSection(UITableView&, qint64) {
    return roleList_.size();
}

DelegateAnswer<CGFloat> RoleListByTypeViewController::heightForRowAtIndexPath(UITableView&,
                                                                              const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> RoleListByTypeViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = RoleDetailCell::cellWithTableView(table);
    cell->setIndexPath(indexPath);
    // An index outside the list leaves the cell without a role.
    if (indexPath.row() >= 0 && indexPath.row() < roleList_.size()) cell->setRole(roleList_[indexPath.row()]);
    // The guard keeps the row's block from holding this screen; once the screen is gone, taps do
    // nothing.
    cell->setAttentionBlock(weakGuard(self(), [this](RoleDetailCell& row) { attention(row); }));
    return cell;
}

DelegateAnswer<CGFloat> RoleListByTypeViewController::heightForHeaderInSection(UITableView&, qint64) {
    return kHeaderHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> RoleListByTypeViewController::viewForHeaderInSection(
    UITableView& table, qint64) {
    // The header spans the table's width at kHeaderHeight.
    auto header = RoleTypeHeaderView::create(CGRect(0, 0, table.bounds().width(), kHeaderHeight));
    header->setBackgroundColor(palette::newsGround());
    if (roleType_) {
        // The shared type record carries the subscription flag that the header reads.
        roleType_->selected = attentioned_;
        header->setRoleType(roleType_);
    } else {
        // No type to show: the placeholder, no name, the subscription as loaded.
        auto none = std::make_shared<RoleTypeModel>();
        none->selected = attentioned_;
        header->setRoleType(none);
    }
    // Once the page has gone the switch keeps the state it was given.
    auto subscribed =
        weakGuard(self(), [this](bool selected) -> std::optional<bool> { return subscribe(selected); });
    header->setAttentionHandler(
        [subscribed](bool selected) { return subscribed(selected).value_or(selected); });
    return std::shared_ptr<UIView>(header);
}

DelegateAnswer<CGFloat> RoleListByTypeViewController::heightForFooterInSection(UITableView&, qint64) {
    // The grouped table's footer is kept to 0.1 points, so the gap after the section is
    // practically nil.
    return 0.1;
}

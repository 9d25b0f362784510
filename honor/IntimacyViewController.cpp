/*
 * Shows the signed-in user's intimacy records as a table with one collapsible section per group
 * and one row per role, under a strip that counts pending rewards. A pull asks for page 1 and
 * replaces the list; a push appends the next page until list_paging reports the last page. Each
 * reply sets the groups and relationCont_, and updateData then sorts, resizes the strip and
 * reloads the table. Cell buttons start claims: relation and red name go through updateIntimacy,
 * junior and senior through their own level requests. claimsInFlight_, keyed by role and reward,
 * turns away a repeat claim until endClaim runs for that key, and every successful claim lowers
 * the count by one.
 */
#include "honor/IntimacyViewController.h"

#include "api/client/APITools.h"
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/Number.h"
#include "api/records/UserModel.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/UpdateLevelResult.h"
#include "api/requests/IntimacyListParam.h"
#include "api/requests/UpdateIntimacyParam.h"
#include "api/requests/UpdateLevel2Param.h"
#include "api/requests/UpdateLevel3Param.h"
#include "honor/cells/IntimacyTableViewCell.h"
#include "honor/views/IntimacyAuditorView.h"
#include "honor/views/IntimacyHeaderView.h"
#include "honor/views/IntimacyTipView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/IntimacyTipScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"

#include <algorithm>

namespace {

// How long the success toast for a claim stays up.
constexpr float kIntimacyClaimToastSeconds = 0.5f;
// How long the "已到最后一页" toast from pushRefresh stays up.
constexpr float kIntimacyLastPageToastSeconds = 1.0f;
// The square side of the "规则" bar button.
constexpr CGFloat kIntimacyRulesButtonSide = 40;
// A negative fixed space that is put before the "规则" button in the right bar items.
constexpr CGFloat kIntimacyRulesSpace = -15;
// The tab that tipButtonClick selects in the rules view.
constexpr long kIntimacyRulesTab = 2;
// The tab that the auditor card's handler passes to IntimacyTipScreen.
constexpr long kIntimacyAuditorTab = 0;

}  // namespace

std::shared_ptr<IntimacyViewController> IntimacyViewController::create() {
    return std::shared_ptr<IntimacyViewController>(new IntimacyViewController());
}

IntimacyViewController::IntimacyViewController() = default;
IntimacyViewController::~IntimacyViewController() = default;

QString IntimacyViewController::titleText() {
    return QStringLiteral("亲密度");
}
QString IntimacyViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}
// The count goes into the strip text: 3 gives " 有 3 枚 待领取成就 O(∩_∩)O~".
QString IntimacyViewController::tipText(qint64 count) {
    return QStringLiteral(" 有 %1 枚 待领取成就 O(∩_∩)O~").arg(count);
}

// Built on the first call from the signed-in user's id and key, so a user must be signed in by
// then. After that only setStr_num changes it, and every request reuses the same object.
std::shared_ptr<IntimacyListParam> IntimacyViewController::intimacyListParam() {
    if (!intimacyListParam_) {
        const auto user = AppDelegate::user();
        intimacyListParam_ = IntimacyListParam::paramWithUserId(user->userid, user->userKey(), 0);
    }
    return intimacyListParam_;
}

// ---- Life cycle.

void IntimacyViewController::loadView() {
    // The strip is pinned to the top, hidden and zero tall. updateData later gives it kTipHeight
    // when there is something to claim.
    BaseTableViewController::loadView();
    auto root = viewIfLoaded();
    tipLabel_ = UILabel::create();
    textstyle::paleFootnote().apply(*tipLabel_);
    tipLabel_->setBackgroundColor(palette::tipGround());
    tipLabel_->setHidden(true);
    root->addSubview(tipLabel_);
    tipLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(root.get());
        m.leading().equalTo(root->leadingAnchor());
        m.trailing().equalTo(root->trailingAnchor());
        m.height().equalTo(0.0);
    });
    // The list starts below the strip.
    auto table = tableView();
    // The table's top follows the strip's bottom. While the strip is zero tall, the table fills
    // the whole view.
    table->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(tipLabel_->bottomAnchor());
        m.leading().equalTo(root->leadingAnchor());
        m.trailing().equalTo(root->trailingAnchor());
        m.bottom().equalTo(root.get());
    });
}

void IntimacyViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    tableView()->setSectionHeaderHeight(kHeaderHeight);
    setHeaderPullRefresh(true, true);

    tipButton_ = UIButton::create(CGRect(0, 0, kIntimacyRulesButtonSide, kIntimacyRulesButtonSide));
    tipButton_->setTitle(QStringLiteral("规则"), UIControlState::normal);
    tipButton_->titleLabel()->setFont(textfont::body());
    tipButton_->setAdjustsImageWhenHighlighted(false);
    tipButton_->addTarget(self(), &IntimacyViewController::tipButtonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItemExtension::itemFixedSpaceWith(kIntimacyRulesSpace),
         UIBarButtonItem::createWithCustomView(tipButton_)});
}

// ---- Loading.

void IntimacyViewController::pullRefresh(qint64) {
    // The page argument is ignored. A pull always asks for page 1 and replaces whatever pages were
    // loaded.
    intimacyListParam()->setStr_num(1);
    getIntimacyListtWithRefreshType(RefreshType::replace);
}

void IntimacyViewController::pushRefresh(qint64 page) {
    // On the last page this shows a one-second toast and sends no request. Otherwise it asks for
    // the given page and appends it.
    if (list_paging::stopAtLastPage(*this, lastPageText(), kIntimacyLastPageToastSeconds)) return;
    intimacyListParam()->setStr_num(page);
    getIntimacyListtWithRefreshType(RefreshType::append);
}

void IntimacyViewController::getIntimacyListtWithRefreshType(RefreshType refreshType) {
    // An unreadable reply is left to failedUnreadable and returns early. A successful one is
    // merged by takePage, which replaces the list for RefreshType::replace and appends otherwise,
    // using the reply's paging. A failed reply calls pageLoadFailed, and a transport error goes to
    // transportFailed.
    APITools::IntimacyListWithParam(
        intimacyListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<IntimacyListResult>& result) {
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      if (result->success()) {
                          list_paging::takePage(*this, intimacysArray_, refreshType == RefreshType::replace,
                                                result->data, result->page);
                          // A negative sum is clamped, so a reply with −2 leaves relationCont_ at
                          // 0 and the strip hidden.
                          relationCont_ = std::max<qint64>(0, result->sum);
                          updateData();
                      } else {
                          pageLoadFailed();
                      }
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void IntimacyViewController::updateData() {
    // The whole array is sorted again on every update, including after claims. stable_sort keeps
    // groups that pageOrder treats as equal in the order they arrived, so appending a page does
    // not reshuffle ties.
    std::stable_sort(
        intimacysArray_.begin(), intimacysArray_.end(),
        [](const std::shared_ptr<IntimacyGroupModel>& a, const std::shared_ptr<IntimacyGroupModel>& b) {
            return IntimacyGroupModel::pageOrder(*a, *b);
        });
    // The strip shows only for a nonzero count. Layout is forced here so the table has moved to
    // its new top before it reloads.
    const bool waiting = relationCont_ != 0;
    tipLabel_->setHidden(!waiting);
    tipLabel_->setText(waiting ? tipText(relationCont_) : QString());
    tipLabel_->updateConstraintsWith(
        [&](ConstraintMaker& m) { m.height().equalTo(waiting ? kTipHeight : 0.0); });
    if (auto root = viewIfLoaded()) {
        root->setNeedsUpdateConstraints();
        root->layoutIfNeeded();
    }
    tableView()->reloadData();
}

// ---- Claims.

QString IntimacyViewController::claimKey(const std::shared_ptr<IntimacyModel>& row, Reward reward) {
    // Different rewards of one role get different keys, so a role's relation and red name can be
    // in flight together, but the same reward cannot be claimed twice at once.
    return row->roleId + QLatin1Char('#') + QString::number(int(reward));
}

// Returns false for a null row or a key that is already in flight, and each claim method then does
// nothing.
bool IntimacyViewController::beginClaim(const std::shared_ptr<IntimacyModel>& row, Reward reward) {
    if (!row) return false;
    const QString key = claimKey(row, reward);
    // A second confirm before the first reply would claim twice.
    if (claimsInFlight_.contains(key)) return false;
    claimsInFlight_.insert(key);
    return true;
}

void IntimacyViewController::lowerCount() {
    // The count never goes below zero: 1 becomes 0, and 0 stays 0.
    relationCont_ = std::max<qint64>(0, relationCont_ - 1);
}

// A linear search over each loaded group's rows, matching by pointer. It returns null when the row
// belongs to no current group, for example after a replace reload has swapped the records.
std::shared_ptr<IntimacyGroupModel> IntimacyViewController::groupOf(
    const std::shared_ptr<IntimacyModel>& row) const {
    for (const auto& group : intimacysArray_)
        if (group && group->rotalScores.contains(row)) return group;
    return nullptr;
}

void IntimacyViewController::updateIntimacyWithParam(const std::shared_ptr<UpdateIntimacyParam>& param,
                                                     CompleteBlock complete) {
    // No settled callback, so claims made through this entry point add no in-flight bookkeeping.
    updateIntimacy(param, std::move(complete), {});
}

void IntimacyViewController::updateIntimacy(const std::shared_ptr<UpdateIntimacyParam>& param,
                                            CompleteBlock complete, std::function<void()> settled) {
    // settled runs first on every outcome, reply or error, so the in-flight key clears even when
    // the server refuses. Only a successful reply lowers the count and calls complete.
    APITools::UpdateIntimacyWithParam(
        param,
        weakGuard(self(),
                  [this, complete, settled](const std::shared_ptr<IntimacyListResult>& result) {
                      if (settled) settled();
                      if (!result->success()) return;
                      lowerCount();
                      if (complete) complete(result);
                  }),
        weakGuard(self(), [settled](const Error&) {
            if (settled) settled();
        }));
}

void IntimacyViewController::claimRelation(const std::shared_ptr<IntimacyModel>& row,
                                           const QString& relation) {
    // Only level_1 is set to true. The other three levels are sent as the row currently holds
    // them, with the chosen relation.
    if (!beginClaim(row, Reward::relation)) return;
    const auto user = AppDelegate::user();
    auto param = UpdateIntimacyParam::paramWithUserId(user->userid, user->userKey(), row->roleId);
    param->level_1 = true;
    param->level_2 = row->level_2;
    param->level_3 = row->level_3;
    param->level_4 = row->level_4;
    param->relation = relation;
    const QString key = claimKey(row, Reward::relation);
    std::weak_ptr<IntimacyModel> weakRow = row;
    updateIntimacy(param,
                   weakGuard(self(),
                             [this, weakRow, relation](const std::shared_ptr<IntimacyListResult>&) {
                                 // The row is held weakly. If a reload has freed it, the row is
                                 // not updated and no toast shows, although updateIntimacy has
                                 // already lowered the count.
                                 auto r = weakRow.lock();
                                 if (!r) return;
                                 r->level_1 = true;
                                 r->relation = relation;
                                 updateData();
                                 TipLabel::showToastWithMessage(
                                     QStringLiteral("领取 [ %1 ] 关系成功").arg(relation),
                                     kIntimacyClaimToastSeconds, TipLabel::locationBottom);
                             }),
                   weakGuard(self(), [this, key] { endClaim(key); }));
}

void IntimacyViewController::claimRedName(const std::shared_ptr<IntimacyModel>& row) {
    if (!beginClaim(row, Reward::redName)) return;
    const auto user = AppDelegate::user();
    auto param = UpdateIntimacyParam::paramWithUserId(user->userid, user->userKey(), row->roleId);
    param->level_1 = row->level_1;
    param->level_2 = row->level_2;
    param->level_3 = row->level_3;
    param->level_4 = true;
    // The row's own relation, never one claimed for another role.
    param->relation = row->relation.isNull() ? QStringLiteral("") : row->relation;
    const QString key = claimKey(row, Reward::redName);
    std::weak_ptr<IntimacyModel> weakRow = row;
    updateIntimacy(param,
                   weakGuard(self(),
                             [this, weakRow](const std::shared_ptr<IntimacyListResult>&) {
                                 auto r = weakRow.lock();
                                 if (!r) return;
                                 r->level_4 = true;
                                 updateData();
                                 TipLabel::showToastWithMessage(QStringLiteral("领取红名成功"),
                                                                kIntimacyClaimToastSeconds,
                                                                TipLabel::locationBottom);
                             }),
                   weakGuard(self(), [this, key] { endClaim(key); }));
}

void IntimacyViewController::claimJunior(const std::shared_ptr<IntimacyModel>& row) {
    claimLevel(row, false);
}
void IntimacyViewController::claimSenior(const std::shared_ptr<IntimacyModel>& row) {
    claimLevel(row, true);
}

// Junior and senior share this path and differ only in the request type and the level flag they
// set.
void IntimacyViewController::claimLevel(const std::shared_ptr<IntimacyModel>& row, bool senior) {
    const Reward reward = senior ? Reward::senior : Reward::junior;
    if (!beginClaim(row, reward)) return;
    const auto user = AppDelegate::user();
    const QString key = claimKey(row, reward);
    std::weak_ptr<IntimacyModel> weakRow = row;
    auto done =
        weakGuard(self(), [this, weakRow, key, senior](const std::shared_ptr<UpdateLevelResult>& result) {
            // The key clears before the result is checked, so a refused claim can be tried again.
            endClaim(key);
            auto r = weakRow.lock();
            if (!result->success() || !r) return;
            if (senior)
                r->level_3 = true;
            else
                r->level_2 = true;
            // The owning group takes its present and prerogative times from the reply; a row no
            // longer in any group skips this step.
            if (auto group = groupOf(r)) {
                group->setPresentTime(result->presentTime);
                group->setPrerogativeTime(result->failureTime);
            }
            lowerCount();
            updateData();
            TipLabel::showToastWithMessage(
                senior ? QStringLiteral("领取高级带盐成功") : QStringLiteral("领取初级带盐成功"),
                kIntimacyClaimToastSeconds, TipLabel::locationBottom);
            // After a successful level claim, the auditor card opens with the role's photo and
            // name.
            alertIntimacyViewWithRoleImageUrl(r->photoUrl, r->roleName);
        });
    auto failed = weakGuard(self(), [this, key](const Error&) { endClaim(key); });
    if (senior) {
        // Both level requests take the same arguments, with the row's obtain, obtainBy and
        // totalScore wrapped in Number.
        auto param = UpdateLevel3Param::paramWithUserKey(user->userKey(), user->userid, row->roleId,
                                                         Number(row->obtain), Number(row->obtainBy),
                                                         Number(row->totalScore), row->relation, true);
        APITools::UpdateLevel3WithParam(param, done, failed);
    } else {
        auto param = UpdateLevel2Param::paramWithUserKey(user->userKey(), user->userid, row->roleId,
                                                         Number(row->obtain), Number(row->obtainBy),
                                                         Number(row->totalScore), row->relation, true);
        APITools::UpdateLevel2WithParam(param, done, failed);
    }
}

void IntimacyViewController::alertIntimacyViewWithRoleImageUrl(const QString& url, const QString& name) {
    auto card = IntimacyAuditorView::intimacyAuditorView();
    card->setRoleIconUrl(url);
    card->setRoleName(name);
    // The card's auditor link opens IntimacyTipScreen full-screen at the auditor tab.
    card->auditorHandler = [] {
        IntimacyTipScreen::open(UIScreen::mainScreen().bounds(), kIntimacyAuditorTab);
    };
    // Cancel and confirm are both wired to the same close, so either button dismisses the card.
    AlertCard::show(card, [&](const AlertCard::Close& close) {
        card->cancelHandler = close;
        card->confirmHandler = close;
    });
}

void IntimacyViewController::tipButtonClick() {
    // The rules view is framed to the full screen and shown, then switched to the rules tab.
    auto tip = IntimacyTipView::create();
    tip->initWithFrame(UIScreen::mainScreen().bounds());
    tip->alertView();
    tip->selectedIdex(kIntimacyRulesTab);
}

void IntimacyViewController::openRole(const std::shared_ptr<IntimacyModel>& row) {
    if (row) VirtualRoleInfoScreen::pushOn(navigationController(), row->roleId, row->roleName);
}

// ---- Table.

DelegateAnswer<qint64> IntimacyViewController::numberOfSectionsInTableView(UITableView&) {
    // One section per loaded group, including null entries.
    return intimacysArray_.size();
}

qint64 IntimacyViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    // A section that is out of range, holds a null group or is collapsed has no rows, but its
    // header still shows.
    if (section < 0 || section >= intimacysArray_.size()) return 0;
    const auto& group = intimacysArray_[section];
    return group && group->expand ? group->rotalScores.size() : 0;
}

DelegateAnswer<CGFloat> IntimacyViewController::heightForHeaderInSection(UITableView&, qint64) {
    return kHeaderHeight;
}

DelegateAnswer<CGFloat> IntimacyViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kRowHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> IntimacyViewController::viewForHeaderInSection(UITableView& table,
                                                                                       qint64 section) {
    auto header = IntimacyHeaderView::headerViewWithTableView(table);
    // An out-of-range section gets a null group. After the header's arrow is used the whole table
    // reloads, so numberOfRowsInSection reads each group's expand flag again.
    header->setGroup(section >= 0 && section < intimacysArray_.size() ? intimacysArray_[section] : nullptr);
    header->arrowBlock = weakGuard(self(), [this](IntimacyHeaderView&) { tableView()->reloadData(); });
    return std::static_pointer_cast<UIView>(header);
}

std::shared_ptr<UITableViewCell> IntimacyViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    // The row is looked up with range checks and stays null when the index no longer matches the
    // data.
    auto cell = IntimacyTableViewCell::cellWithTableView(table);
    std::shared_ptr<IntimacyModel> row;
    if (indexPath.section() < intimacysArray_.size()) {
        const auto& group = intimacysArray_[indexPath.section()];
        if (group && indexPath.row() < group->rotalScores.size()) row = group->rotalScores[indexPath.row()];
    }
    cell->setIntimacy(row);
    // Every block holds the row weakly and does nothing once the row is gone, so a reused cell or
    // a reload does not keep an old record alive.
    std::weak_ptr<IntimacyModel> weakRow = row;
    cell->relationBlock = weakGuard(self(), [this, weakRow](const QString& relation) {
        auto r = weakRow.lock();
        if (r) claimRelation(r, relation);
    });
    cell->chuJiBlock = weakGuard(self(), [this, weakRow] {
        auto r = weakRow.lock();
        if (r) claimJunior(r);
    });
    cell->gaoJiBlock = weakGuard(self(), [this, weakRow] {
        auto r = weakRow.lock();
        if (r) claimSenior(r);
    });
    cell->redNameBlock = weakGuard(self(), [this, weakRow] {
        auto r = weakRow.lock();
        if (r) claimRedName(r);
    });
    cell->headerBlock = weakGuard(self(), [this, weakRow] {
        auto r = weakRow.lock();
        if (r) openRole(r);
    });
    cell->setHidden(false);
    return cell;
}

Implemented IntimacyViewController::didEndDisplayingCell(UITableView&, UITableViewCell& cell,
                                                         const IndexPath&) {
    // When a cell leaves the screen, intimacy cells get stop(); any other cell type is skipped by
    // the dynamic_cast.
    if (auto* row = dynamic_cast<IntimacyTableViewCell*>(&cell)) row->stop();
    return Implemented::yes;
}

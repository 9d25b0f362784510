/*
 * Pages through the signed-in user's approval letters, which arrive grouped by day, and shows one
 * table row per non-empty group. A pull-down sets the page and replaces; a push-up first checks
 * for the last page and then appends. Each reply feeds approvalTempLetters_, which gets every
 * group for paging, and approvalLetters_, which keeps only groups with letters and backs the rows.
 * Heights come from the table's template cell. Name links in a row's description push the sender's
 * or the role's screen.
 */
#include "space/MineApprovalLetterViewController.h"

#include "api/client/APITools.h"
#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/ApproveLetterModel.h"
#include "api/records/UserModel.h"
#include "api/replies/ApproveLetterListByUserResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/ApproveLetterListByUserParam.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "space/cells/ApproveLetterCell.h"

#include <QtCore/QVariantMap>

std::shared_ptr<MineApprovalLetterViewController> MineApprovalLetterViewController::create() {
    return std::shared_ptr<MineApprovalLetterViewController>(new MineApprovalLetterViewController());
}

MineApprovalLetterViewController::MineApprovalLetterViewController() = default;
MineApprovalLetterViewController::~MineApprovalLetterViewController() = default;

QString MineApprovalLetterViewController::titleText() {
    return QStringLiteral("认可信");
}
QString MineApprovalLetterViewController::lastPageText() {
    return QStringLiteral("已经到了最后一页");
}

std::shared_ptr<ApproveLetterListByUserParam>
MineApprovalLetterViewController::approveLetterListByUserParam() {
    // Built once from the account signed in at that moment; later calls return the same object.
    if (!param_) param_ = ApproveLetterListByUserParam::paramWithUserId(AppDelegate::user()->userid);
    return param_;
}

void MineApprovalLetterViewController::viewDidLoad() {
    // Calls BaseTableViewController directly, so nothing loads until the header refresh runs.
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    auto table = tableView();
    // Registering under the reuse identifier is what lets heightForCellWithIdentifier and
    // dequeueReusableCellAs find ApproveLetterCell.
    table->registerCellClass<ApproveLetterCell>(ApproveLetterCell::reuseIdentifier());
    table->setTemplateUsesFrameLayout(ApproveLetterCell::reuseIdentifier(), true);
    // Rows can't be selected, so taps only act through the links in the description label.
    table->setAllowsSelection(false);
    setHeaderPullRefresh(true, true);
}

void MineApprovalLetterViewController::pullRefresh(qint64 page) {
    // The page must be set before the request, which reads it from the param.
    approveLetterListByUserParam()->setStr_num(page);
    getApproveLetterListWithRefreshType(RefreshType::replace);
}

void MineApprovalLetterViewController::pushRefresh(qint64 page) {
    // Checks for the last page before changing the page number, so a stopped push-up leaves the
    // param untouched.
    if (list_paging::stopAtLastPage(*this, lastPageText(), 2.0f, TipLabel::locationMiddle)) return;
    approveLetterListByUserParam()->setStr_num(page);
    getApproveLetterListWithRefreshType(RefreshType::append);
}

void MineApprovalLetterViewController::getApproveLetterListWithRefreshType(RefreshType refreshType) {
    APITools::approveLetterListByUserWithParam(
        approveLetterListByUserParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<ApproveLetterListByUserResult>& result) {
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      if (result->success()) {
                          // The rows are cleared only on success, so a failed reload keeps the
                          // rows already shown.
                          if (refreshType == RefreshType::replace) approvalLetters_.clear();
                          list_paging::takePage(*this, approvalTempLetters_,
                                                refreshType == RefreshType::replace, result->list,
                                                result->page);
                          // Null groups and groups with an empty approveList are skipped. A page
                          // of three days with one empty day therefore adds two rows.
                          for (const auto& group : result->list)
                              if (group && !group->approveList.isEmpty()) approvalLetters_.append(group);
                      } else {
                          pageLoadFailed();
                      }
                      // Reloading also drops the heights cached per row, which belong
                      // to the groups shown before.
                      tableView()->reloadData();
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<ApproveLetterGroupModel> MineApprovalLetterViewController::groupAt(
    const IndexPath& indexPath) const {
    // An out-of-range row gives null, and that null group is handed to the cell to configure.
    if (indexPath.row() < 0 || indexPath.row() >= approvalLetters_.size()) return nullptr;
    return approvalLetters_[indexPath.row()];
}

DelegateAnswer<qint64> MineApprovalLetterViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 MineApprovalLetterViewController::numberOfRowsInSection(UITableView&, qint64) {
    return approvalLetters_.size();
}

DelegateAnswer<CGFloat> MineApprovalLetterViewController::heightForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto group = groupAt(indexPath);
    // The table sizes its template cell after this callback fills it with the row's group. The
    // dynamic_cast leaves any other cell type unconfigured.
    return table.heightForCellWithIdentifier(ApproveLetterCell::reuseIdentifier(), indexPath,
                                             [group](UITableViewCell& cell) {
                                                 if (auto* row = dynamic_cast<ApproveLetterCell*>(&cell))
                                                     row->setApproveLetterGroupModel(group);
                                             });
}

std::shared_ptr<UITableViewCell> MineApprovalLetterViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellAs<ApproveLetterCell>(ApproveLetterCell::reuseIdentifier());
    // Falls back to a fresh cell when the table has none to reuse.
    if (!cell)
        cell = ApproveLetterCell::create(UITableViewCellStyle::defaultStyle,
                                         ApproveLetterCell::reuseIdentifier());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setApproveLetterGroupModel(groupAt(indexPath));
    // Set again on each configure so link taps from reused cells come back here. self() needs the
    // controller to be owned by a shared_ptr, as create makes it.
    if (auto* label = cell->descriptionLabel())
        label->setDelegate(std::static_pointer_cast<LinkLabelDelegate>(self()));
    return cell;
}

void MineApprovalLetterViewController::linkLabelDidSelectLink(LinkLabel&, const QVariant& payload) {
    // The payload's values must hold shared_ptr<ApproveLetterModel>; any other value gives null
    // and is ignored. Both keys may be present, and then both screens are pushed in turn.
    const QVariantMap map = payload.toMap();
    auto nav = navigationController();
    // Without a navigation controller no link does anything, the user link included.
    if (!nav) return;
    const QString userKey = QString::fromLatin1(ClickUserNameKey);
    const QString roleKey = QString::fromLatin1(ClickRoleNameKey);
    if (map.contains(userKey)) {
        if (const auto letter = map.value(userKey).value<std::shared_ptr<ApproveLetterModel>>())
            OtherUserInfoScreen::pushFrom(*this, letter->sendUserId);
    }
    if (map.contains(roleKey)) {
        const auto letter = map.value(roleKey).value<std::shared_ptr<ApproveLetterModel>>();
        if (letter) VirtualRoleInfoScreen::pushOn(nav, letter->roleId, letter->roleName);
    }
}

// Long presses on links are ignored.
void MineApprovalLetterViewController::linkLabelDidLongPressLink(LinkLabel&, const QVariant&) {}

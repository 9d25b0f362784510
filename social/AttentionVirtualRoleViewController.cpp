/*
 * Shows the virtual roles the signed-in account follows as a paged table, with the same edit mode
 * as the followed-user screen. The base screen calls loadPage, which writes the page into a
 * request record kept for the screen's life and asks the server. Replies are merged into
 * virtualRoleArray_, and the selected count is refreshed. Unfollowing one role and unfollowing all
 * marked roles both go through sendUnfollow, which reports the outcome and, only on success, runs
 * the step the caller gave. Each row's check state lives on its RoleModel, and the avatar tap
 * opens the role's info screen.
 */
#include "social/AttentionVirtualRoleViewController.h"

#include "api/client/APITools.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/VirtualRoleListResult.h"
#include "api/requests/AttentionVirtualRoleParam.h"
#include "api/requests/VirtualRoleListParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "social/cells/AttentionVirtualRoleCell.h"
#include "social/views/AttentionEditBar.h"
#include "widgets/Palette.h"
#include "widgets/helpers/AttributedStringExtension.h"

std::shared_ptr<AttentionVirtualRoleViewController> AttentionVirtualRoleViewController::create() {
    // The constructor is protected, so screens come only from here, owned by a shared_ptr from the
    // start.
    return std::shared_ptr<AttentionVirtualRoleViewController>(new AttentionVirtualRoleViewController());
}

AttentionVirtualRoleViewController::AttentionVirtualRoleViewController() = default;
AttentionVirtualRoleViewController::~AttentionVirtualRoleViewController() = default;

QString AttentionVirtualRoleViewController::titleText() {
    return QStringLiteral("关注的虚拟角色");
}

NSAttributedString AttentionVirtualRoleViewController::topicCountText(const QString& rolenum,
                                                                      const UIColor& restColor) {
    // For rolenum "12" the text is "12个话题": the range (0,2) takes the accent colour and the range
    // (2,4) takes restColor. An empty rolenum gives an empty first range, so the whole text takes
    // restColor.
    const QString text = QStringLiteral("%1个话题").arg(rolenum);
    return AttributedStringExtension::AttStringTransform(
        text, {NSRange(0, rolenum.size()), NSRange(rolenum.size(), text.size() - rolenum.size())},
        {palette::accent(), restColor});
}

std::shared_ptr<VirtualRoleListParam> AttentionVirtualRoleViewController::virtualRoleListParam() {
    if (!virtualRoleListParam_)
        virtualRoleListParam_ = VirtualRoleListParam::paramWithUserid(AppDelegate::user()->userid, 1);
    return virtualRoleListParam_;
}

void AttentionVirtualRoleViewController::loadPage(qint64 page, RefreshType refreshType) {
    // The page goes into the kept record before the request, which reads it from there.
    virtualRoleListParam()->setStr_num(page);
    getVirtualRoleListWithRefreshType(refreshType);
}

void AttentionVirtualRoleViewController::getVirtualRoleListWithRefreshType(RefreshType refreshType) {
    auto param = virtualRoleListParam();
    // The account may have changed since the record was made.
    param->userid = AppDelegate::user()->userid;
    APITools::VirtualRoleListWithParam(
        param,
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<VirtualRoleListResult>& result) {
                      // A pull-down starts afresh whatever the reply says.
                      list_paging::applyReply(*this, virtualRoleArray_, refreshType == RefreshType::replace,
                                              *result, list_paging::Clear::always);
                      // Recounted after every reply, since the rows it counts may have been
                      // replaced or extended.
                      updateSelectedNumber();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// ---- Edit mode.

void AttentionVirtualRoleViewController::clearMarks() {
    for (const auto& role : virtualRoleArray_) role->isChoosed = false;
}

qint64 AttentionVirtualRoleViewController::markedCount() const {
    // Every marked role counts, with or without an id.
    qint64 count = 0;
    for (const auto& role : virtualRoleArray_)
        if (role->isChoosed) ++count;
    return count;
}

void AttentionVirtualRoleViewController::sendUnfollow(
    const QString& ids, std::function<void(AttentionVirtualRoleViewController&)> done) {
    auto param =
        AttentionVirtualRoleParam::paramWithUserid(AppDelegate::user()->userid, ids, QStringLiteral("false"));
    APITools::AttentionVirtualRoleWithParam(
        param,
        weakGuard(self(),
                  [this, done = std::move(done)](const std::shared_ptr<AttentionVirtualRoleResult>& result) {
                      // The outcome is reported either way, and done runs only on success. A
                      // transport failure goes to ignoreFailure without a report.
                      tellUnfollowAnswer(result->success());
                      if (result->success()) done(*this);
                  }),
        APITools::ignoreFailure());
}

void AttentionVirtualRoleViewController::batchCancelAttention() {
    QStringList ids;
    for (const auto& role : virtualRoleArray_)
        if (role->isChoosed) ids << role->id;
    sendUnfollow(AttentionEditBar::joinIds(ids),
                 [](AttentionVirtualRoleViewController& screen) { screen.batchSucceeded(); });
}

void AttentionVirtualRoleViewController::cancelAttentionVirtualRole(const std::shared_ptr<RoleModel>& role,
                                                                    const IndexPath&) {
    // A null role sends nothing. The indexPath is not read.
    if (!role) return;
    // The done step holds the role by shared_ptr, so the record stays valid until the reply.
    // removeOne then matches it by pointer and changes nothing if it is already gone.
    sendUnfollow(role->id, [role](AttentionVirtualRoleViewController& screen) {
        // The rows may have been reloaded meanwhile: the record itself goes.
        screen.virtualRoleArray_.removeOne(role);
        screen.updateSelectedNumber();
        screen.tableView()->reloadData();
    });
}

void AttentionVirtualRoleViewController::cancelRowOfCell(UITableViewCell& cell) {
    // Other cell types are ignored. The index is checked against the list, which may have shrunk
    // since the cell was filled.
    auto* row = dynamic_cast<AttentionVirtualRoleCell*>(&cell);
    if (!row) return;
    const qint64 index = row->indexPath().row();
    if (index >= 0 && index < virtualRoleArray_.size())
        cancelAttentionVirtualRole(virtualRoleArray_[index], row->indexPath());
}

// ---- Table.

qint64 AttentionVirtualRoleViewController::numberOfRowsInSection(UITableView&, qint64) {
    return virtualRoleArray_.size();
}

std::shared_ptr<UITableViewCell> AttentionVirtualRoleViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = AttentionVirtualRoleCell::cellWithTableView(table);
    // A row outside virtualRoleArray_ gets the cell back unfilled.
    if (indexPath.row() < 0 || indexPath.row() >= virtualRoleArray_.size()) return cell;
    const auto role = virtualRoleArray_[indexPath.row()];
    // The setter writes the mark onto the role, so marks follow records through cell reuse and
    // reloads.
    prepareRow(*cell, indexPath, role->isChoosed, [role](bool checked) { role->isChoosed = checked; });
    if (UIImageView* icon = cell->iconImageView()) {
        auto iconView = std::static_pointer_cast<UIImageView>(icon->shared_from_this());
        // A new default avatar each fill, until the picture arrives.
        ImageLoader::shared()->load(iconView, role->photourl(), UserAccountTool::getHeadImage());
    }
    if (UILabel* title = cell->titleLabel()) title->setText(role->rolename());
    // The subtitle's current colour, set by the cell's text style, becomes the colour of the words
    // after the number.
    if (UILabel* subtitle = cell->subTitleLabel())
        subtitle->setAttributedText(topicCountText(role->rolenum(), subtitle->textColor()));

    // The role itself, not its row: the rows may change before the tap.
    cell->setIconClick(weakGuard(self(), [this, role] {
        // Uses the role's id and name as captured when the row was filled.
        VirtualRoleInfoScreen::pushOn(navigationController(), role->id, role->rolename());
    }));
    cell->setNeedsLayout();
    return cell;
}

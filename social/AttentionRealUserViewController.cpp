/*
 * Shows the users the signed-in account follows as a paged table, and lets them be unfollowed one
 * at a time or, in edit mode, all marked rows in one request. The base list screen drives paging
 * through loadPage. loadPage writes the page into a request record kept for the screen's life and
 * asks the server. Each reply is merged into userArray_, and the selected count is refreshed. Rows
 * are filled from userArray_, and each row's check state is read from and written back to its own
 * record, so a mark follows the record rather than the row index.
 */
#include "social/AttentionRealUserViewController.h"

#include "api/client/APITools.h"
#include "api/records/AttentionUserModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserListResult.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/AttentionUserListParam.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/BatchCancelAttentionUserParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "social/cells/AttentionRealUserCell.h"
#include "social/views/AttentionEditBar.h"

std::shared_ptr<AttentionRealUserViewController> AttentionRealUserViewController::create() {
    // The constructor is protected, so screens come only from here, owned by a shared_ptr from the
    // start.
    return std::shared_ptr<AttentionRealUserViewController>(new AttentionRealUserViewController());
}

AttentionRealUserViewController::AttentionRealUserViewController() = default;
AttentionRealUserViewController::~AttentionRealUserViewController() = default;

QString AttentionRealUserViewController::titleText() {
    return QStringLiteral("关注的用户");
}

std::shared_ptr<AttentionUserListParam> AttentionRealUserViewController::attentionUserListParam() {
    if (!attentionUserListParam_)
        attentionUserListParam_ = AttentionUserListParam::paramWithUserid(AppDelegate::user()->userid, 1);
    return attentionUserListParam_;
}

void AttentionRealUserViewController::loadPage(qint64 page, RefreshType refreshType) {
    // The page goes into the kept record before the request, because the request reads its page
    // from that record and not from an argument.
    attentionUserListParam()->setStr_num(page);
    getAttentionUserListWithRefreshType(refreshType);
}

void AttentionRealUserViewController::getAttentionUserListWithRefreshType(RefreshType refreshType) {
    auto param = attentionUserListParam();
    // The account may have changed since the record was made.
    param->userid = AppDelegate::user()->userid;
    APITools::AttentionUserListWithParam(
        param,
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<AttentionUserListResult>& result) {
                      // A pull-down starts afresh whatever the reply says.
                      list_paging::applyReply(*this, userArray_, refreshType == RefreshType::replace, *result,
                                              list_paging::Clear::always);
                      // Recounted after every reply, since replaced or appended rows change how
                      // many records are marked.
                      updateSelectedNumber();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// ---- Edit mode.

void AttentionRealUserViewController::clearMarks() {
    for (const auto& model : userArray_) model->checked = false;
}

qint64 AttentionRealUserViewController::markedCount() const {
    qint64 count = 0;
    // Only marked records with a non-empty fk_user_id are counted. For example, three marked rows,
    // one of them without an id, give 2.
    for (const auto& model : userArray_)
        if (model->checked && !model->fk_user_id.isEmpty()) ++count;
    return count;
}

void AttentionRealUserViewController::batchCancelAttention() {
    // Gathers the fk_user_id of every marked record in row order. They are sent joined by
    // AttentionEditBar::joinIds as one request, together with the account's id and key.
    QStringList ids;
    for (const auto& model : userArray_)
        if (model->checked) ids << model->fk_user_id;
    auto user = AppDelegate::user();
    auto param = BatchCancelAttentionUserParam::paramWithUserId(user->userid, user->userKey(),
                                                                AttentionEditBar::joinIds(ids));
    APITools::BatchCancelAttentionUserWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<MessageResult>& result) {
                      // The outcome is reported either way, and only a success hands on to
                      // batchSucceeded. A transport failure goes to ignoreFailure and reports
                      // nothing.
                      tellUnfollowAnswer(result->success());
                      if (result->success()) batchSucceeded();
                  }),
        APITools::ignoreFailure());
}

void AttentionRealUserViewController::cancelAttentionUser(const std::shared_ptr<AttentionUserModel>& model,
                                                          const IndexPath&) {
    // A null record sends nothing. The indexPath is not read.
    if (!model) return;
    // The request carries the followed user's id, the account's id and the flag "false".
    auto param = AttentionUserParam::paramWithUserId(model->fk_user_id, AppDelegate::user()->userid,
                                                     QStringLiteral("false"));
    APITools::AttentionUserWithParam(
        param,
        weakGuard(self(),
                  [this, model](const std::shared_ptr<AttentionUserResult>& result) {
                      if (result->success()) {
                          // The rows may have been reloaded meanwhile: the record itself goes.
                          userArray_.removeOne(model);
                          updateSelectedNumber();
                          tableView()->reloadData();
                      }
                      tellUnfollowAnswer(result->success());
                  }),
        APITools::ignoreFailure());
}

// ---- Table.

qint64 AttentionRealUserViewController::numberOfRowsInSection(UITableView&, qint64) {
    return userArray_.size();
}

std::shared_ptr<UITableViewCell> AttentionRealUserViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = AttentionRealUserCell::cellWithTableView(table);
    // A row outside userArray_ gets the cell back unfilled instead of reading past the list.
    if (indexPath.row() < 0 || indexPath.row() >= userArray_.size()) return cell;
    const auto model = userArray_[indexPath.row()];
    // The setter writes the check into the record, so a mark made on a reused cell lands on the
    // record that cell was showing.
    prepareRow(*cell, indexPath, model->checked, [model](bool checked) { model->checked = checked; });
    // The button is hidden unless the record's attented flag is set.
    if (UIButton* mutual = cell->attentionButton()) mutual->setHidden(!model->attented);
    if (UIImageView* icon = cell->iconImageView()) {
        auto iconView = std::static_pointer_cast<UIImageView>(icon->shared_from_this());
        ImageLoader::shared()->load(iconView, model->icon_url, UIImage());
    }
    if (UILabel* title = cell->titleLabel()) title->setText(model->user_name);
    if (UIButton* publish = cell->publishButton())
        publish->setTitle(model->attentionnum, UIControlState::normal);
    if (UIButton* xili = cell->xiliButton()) xili->setTitle(model->xilinum, UIControlState::normal);

    cell->setIconClick(
        weakGuard(self(), [this, model] { OtherUserInfoScreen::pushFrom(*this, model->fk_user_id); }));
    cell->setNeedsLayout();
    return cell;
}

void AttentionRealUserViewController::cancelRowOfCell(UITableViewCell& cell) {
    // Cells of another type are ignored. The row index is bounds-checked because, after a reload,
    // the cell may report a row that no longer exists.
    auto* row = dynamic_cast<AttentionRealUserCell*>(&cell);
    if (!row) return;
    const qint64 index = row->indexPath().row();
    if (index >= 0 && index < userArray_.size()) cancelAttentionUser(userArray_[index], row->indexPath());
}

/*
 * Sends an unfollow request for a followed user or role. When the server agrees, it removes that
 * record from the matching list of the space screen and reloads the table. Both entry points share
 * unfollowDone, which builds the success callback from two things: a member-function pointer that
 * reaches the right list, and a key function that gives a record's server id. A missing or refused
 * reply shows the unfollow-failed toast and leaves the list untouched.
 */
#include "space/earlier/MineSpaceUnfollow.h"

#include "api/client/APITools.h"
#include "api/records/AttentionUserModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/AttentionVirtualRoleParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "space/earlier/MineSpaceViewControllerBack.h"
#include "widgets/TipLabel.h"

namespace {

// The record of `rows` that is `record` or stands for the same server
// record, by `key`; -1 when gone.
template <class Model, class Key>
qsizetype unfollowIndexOfSame(const QList<std::shared_ptr<Model>>& rows, const std::shared_ptr<Model>& record,
                              Key key) {
    // Pointer identity is tried first; a null record returns whatever indexOf found, because there
    // is no key to compare.
    const qsizetype same = rows.indexOf(record);
    if (same >= 0 || !record) return same;
    // Otherwise the first non-null row with the same non-empty key wins, and an empty key never
    // matches. Example: rows [A with id 7, B with id 9] and a reloaded copy of B with id 9 give
    // index 1.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i) && !key(*record).isEmpty() && key(*rows.at(i)) == key(*record)) return i;
    return -1;
}

// Takes the same record out of `rows` once the server agreed.
template <class Model, class Result, class Key>
auto unfollowDone(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                  QList<std::shared_ptr<Model>>& (MineSpaceViewControllerBack::*rowsOf)(),
                  const std::shared_ptr<Model>& record, Key key) {
    // The lambda captures only a raw pointer to the screen, not the shared_ptr; the guard around
    // it is given space itself.
    auto* screen = space.get();
    return weakGuard(space, [screen, rowsOf, record, key](const std::shared_ptr<Result>& result) {
        if (!result || !result->success()) {
            TipLabel::showToastWithMessage(MineSpaceViewControllerBack::unfollowFailedText(), 1.0f,
                                           TipLabel::locationMiddle);
            return;
        }
        // The row may have moved or gone since the tap: the same record goes.
        auto& rows = (screen->*rowsOf)();
        const qsizetype at = unfollowIndexOfSame(rows, record, key);
        // A record that is already gone, for example after a reload, leaves the list as it is, but
        // the table is still reloaded below.
        if (at >= 0) rows.removeAt(at);
        if (screen->tempTableView()) screen->tempTableView()->reloadData();
    });
}

}  // namespace

void MineSpaceUnfollow::user(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                             const std::shared_ptr<AttentionUserModel>& user) {
    if (!space || !user) return;
    // The target is the followed user's fk_user_id and the requester is the signed-in account; the
    // flag goes as the text "false".
    auto param = AttentionUserParam::paramWithUserId(user->fk_user_id, AppDelegate::user()->userid,
                                                     QStringLiteral("false"));
    // A failed transport is dropped by ignoreFailure, so only a received reply can reach the toast
    // in unfollowDone.
    APITools::AttentionUserWithParam(param,
                                     unfollowDone<AttentionUserModel, AttentionUserResult>(
                                         space, &MineSpaceViewControllerBack::zhenShiYongHuDataArray, user,
                                         [](const AttentionUserModel& u) { return u.fk_user_id; }),
                                     APITools::ignoreFailure());
}

void MineSpaceUnfollow::role(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                             const std::shared_ptr<RoleModel>& role) {
    if (!space || !role) return;
    // The argument order differs from the user call: the requester's id comes first and the role
    // id second.
    auto param = AttentionVirtualRoleParam::paramWithUserid(AppDelegate::user()->userid, role->id,
                                                            QStringLiteral("false"));
    APITools::AttentionVirtualRoleWithParam(param,
                                            unfollowDone<RoleModel, AttentionVirtualRoleResult>(
                                                space, &MineSpaceViewControllerBack::xuNiJueSeDataArray, role,
                                                [](const RoleModel& r) { return r.id; }),
                                            APITools::ignoreFailure());
}

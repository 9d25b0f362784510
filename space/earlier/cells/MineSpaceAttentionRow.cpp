/*
 * Fills a reused AttentionCell for one row of whichever list the space currently shows: honours,
 * roles, users or invitations. fill first clears the cell's rotation, icon tap, swipe buttons and
 * swipe delegate, and sets which parts are visible. It then branches on the list, reads the row
 * from that list's data array, and loads the texts and pictures. badgeImage builds the picture for
 * an honour row. swipeButtons builds the single unfollow button that the role and user rows
 * attach.
 */
#include "space/earlier/cells/MineSpaceAttentionRow.h"

#include "api/records/AttentionUserModel.h"
#include "api/records/HonorModel.h"
#include "api/records/InvitationModel.h"
#include "api/records/RoleModel.h"
#include "platform/foundation/IndexPath.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/stores/UserAccountTool.h"
#include "space/cells/AttentionCell.h"
#include "space/earlier/MineSpaceViewControllerBack.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
// Constant given to the publish button's leading constraint on role and user rows.
constexpr CGFloat kAttentionRowFollowLeading = 18;
// Leading constant used on invitation rows instead; it is negative.
constexpr CGFloat kAttentionRowFansLeading = -35;
// Width of the swipe button; its height is the space's row height.
constexpr CGFloat kAttentionRowSwipeWidth = 90;
}  // namespace

// allFive is reset to false before the early return, so an acquired honour always reports false
// and never starts the rotation in fill.
UIImage MineSpaceAttentionRow::badgeImage(const HonorModel& honor, bool* allFive) {
    if (allFive) *allFive = false;
    if (honor.honor_acquire) return UIImage::imageNamed(QStringLiteral("honour_large"));
    // The order fixes which star picture each state uses: entry i overlays "honour_0<i+1>", so a
    // done shareState (i = 2) adds "honour_03".
    const bool earned[] = {
        honor.replyOneState() == HonorModel::kDone, honor.attentionState() == HonorModel::kDone,
        honor.shareState() == HonorModel::kDone,    honor.praiseState() == HonorModel::kDone,
        honor.replyTwoState() == HonorModel::kDone,
    };
    UIImage badge = UIImage::imageNamed(QStringLiteral("honour_default"));
    bool all = true;
    for (int i = 0; i < 5; ++i) {
        // Once one entry is not done, all stays false for the rest of the loop.
        all = all && earned[i];
        if (!earned[i]) continue;
        const UIImage star = UIImage::imageNamed(QStringLiteral("honour_0%1").arg(i + 1));
        // A star is drawn only when both pictures loaded; a missing picture is skipped but the
        // earned state still counts toward all.
        if (!badge.isNull() && !star.isNull()) badge = UIImageExtension::overlapBottomImage(badge, star, 1.0);
    }
    if (allFive) *allFive = all;
    return badge;
}

std::vector<std::shared_ptr<UIButton>> MineSpaceAttentionRow::swipeButtons(const QString& title) {
    auto button =
        UIButton::create(CGRect(0, 0, kAttentionRowSwipeWidth, MineSpaceViewControllerBack::kRowHeight));
    button->setBackgroundColor(palette::accent());
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(palette::background(), UIControlState::normal);
    return {button};
}

void MineSpaceAttentionRow::fill(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                                 AttentionCell& cell, const IndexPath& path) {
    using ShownList = MineSpaceViewControllerBack::ShownList;
    // Read once; every step below branches on this value.
    const ShownList shown = space->listForCurrentChoice();
    const qint64 row = path.row();
    auto icon = std::static_pointer_cast<UIImageView>(cell.iconImageView()->sharedView());
    // Every row's icon shows the head picture until its own arrives.
    const UIImage head = UserAccountTool::getHeadImage();
    // A reused row keeps nothing of the one it showed before.
    cell.stopRotating();
    cell.setIconClick({});
    cell.setRightSwipeButtons({});
    cell.setSwipeDelegate({});
    cell.setIndexPath(path);
    // Visibility per list: honours show subtitle and badge, roles show subtitle only, users show
    // publish and xili, and any other list (invitations) shows xili only.
    const struct {
        bool subtitle, publish, xili, badge;
    } parts = shown == ShownList::honors  ? decltype(parts){true, false, false, true}
              : shown == ShownList::roles ? decltype(parts){true, false, false, false}
              : shown == ShownList::users ? decltype(parts){false, true, true, false}
                                          : decltype(parts){false, false, true, false};
    cell.subTitleLabel()->setHidden(!parts.subtitle);
    cell.publishButton()->setHidden(!parts.publish);
    cell.xiliButton()->setHidden(!parts.xili);
    cell.honorImageView()->setHidden(!parts.badge);
    cell.attentionLabel()->setHidden(true);

    // The constant changes only when the constraint exists, but constraints are always updated at
    // once so the layout applies before the row shows.
    auto setLeading = [&cell](CGFloat constant) {
        if (auto leading = cell.publishButtonLeadingConstrat()) leading->setConstant(constant);
        cell.setNeedsUpdateConstraints();
        cell.updateConstraintsIfNeeded();
    };
    // Used only by the role and user branches; honour and invitation rows keep the empty swipe set
    // above.
    auto followSwipe = [&] {
        cell.setRightSwipeButtons(swipeButtons(MineSpaceViewControllerBack::unfollowText()));
        cell.setSwipeDelegate(std::static_pointer_cast<UITableViewCellSwipeDelegate>(space));
    };
    // Raw pointer used inside weakGuard(space, …) closures, so the icon tap reaches the space only
    // while it lives.
    auto* screen = space.get();

    if (shown == ShownList::honors) {
        const auto honor = space->honorDataArray().value(row);
        // A row with no entry returns here and keeps the cleared, hidden state set above.
        if (!honor) return;
        ImageLoader::shared()->load(icon, honor->photourl, head);
        cell.titleLabel()->setText(honor->user_name);
        const QString text = QStringLiteral("%1次扮演").arg(honor->imitation_number.toInt64());
        // The range covers the number: 12 gives "12次扮演" (5 characters), so range (0, 5 − 3 = 2)
        // colours "12".
        cell.subTitleLabel()->setAttributedText(AttributedStringExtension::AttStringTransform(
            text, NSRange(0, text.size() - 3), palette::accent()));
        bool allFive = false;
        cell.honorImageView()->setImage(badgeImage(*honor, &allFive));
        // Rotation starts only when all five stars are earned and the honour is not acquired.
        if (allFive) cell.startRotating();
        const QString roleId = honor->role_id;
        cell.setIconClick(weakGuard(space, [screen, roleId] { screen->openRolePage(roleId); }));
    } else if (shown == ShownList::roles) {
        const auto role = space->xuNiJueSeDataArray().value(row);
        if (!role) return;
        followSwipe();
        ImageLoader::shared()->load(icon, role->photourl(), head);
        cell.titleLabel()->setText(role->rolename());
        const QString count = role->rolenum();
        const QString text = QStringLiteral("%1个话题").arg(count);
        // The range covers the count's own length: "7" gives "7个话题", and only "7" is coloured.
        cell.subTitleLabel()->setAttributedText(
            AttributedStringExtension::AttStringTransform(text, NSRange(0, count.size()), palette::accent()));
        setLeading(kAttentionRowFollowLeading);
        const QString roleId = role->id;
        cell.setIconClick(weakGuard(space, [screen, roleId] { screen->openRolePage(roleId); }));
    } else if (shown == ShownList::users) {
        const auto user = space->zhenShiYongHuDataArray().value(row);
        if (!user) return;
        followSwipe();
        ImageLoader::shared()->load(icon, user->icon_url, head);
        cell.titleLabel()->setText(user->user_name);
        // A user row shows attentionnum on the publish button and xilinum on the xili button.
        cell.publishButton()->setTitle(user->attentionnum, UIControlState::normal);
        cell.xiliButton()->setTitle(user->xilinum, UIControlState::normal);
        setLeading(kAttentionRowFollowLeading);
    } else if (shown == ShownList::invitations) {
        const auto fan = space->fenSiDataArray().value(row);
        if (!fan) return;
        ImageLoader::shared()->load(icon, fan->icon_url, head);
        cell.titleLabel()->setText(fan->user_name);
        cell.xiliButton()->setTitle(fan->xilinum, UIControlState::normal);
        // Invitation rows have no swipe and no icon tap.
        setLeading(kAttentionRowFansLeading);
    }
}

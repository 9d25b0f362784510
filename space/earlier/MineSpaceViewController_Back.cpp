/*
 * Shows the earlier own space as a fixed table of four sections. Section 0 holds the group-button
 * strip, an ad banner and the invitation row, and sections 1 to 3 hold message, attention and
 * feedback rows. Each row outside the strip and banner is described by an entry of kMineBackRows,
 * found by its section and row, which gives its icon, its title and the registered screen a tap
 * pushes. Counters from the user info fill the right labels and the group badges. Group buttons
 * are made lazily, and each tap on a group clears that group's badge.
 */
#include "space/earlier/MineSpaceViewController_Back.h"

#include "api/records/UserInfoCountModel.h"
#include "api/replies/GetUserInfoResult.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/ScreenNames.h"
#include "space/cells/MineSpaceTableViewCell.h"
#include "space/views/MineGroupButton.h"

#include <iterator>

namespace {

// One message row of the earlier own space: where it is, what it shows,
// what it counts and what it opens.
struct MineBackRow {
    // Together with row, the index path this entry answers to; mineBackRowAt matches both.
    int section;
    int row;
    const char* icon;
    const char* title;
    const char* opens;      // a registered screen name
    const char* pushTitle;  // null: the opened screen keeps its own
};

// Order here does not matter, since lookup is a search. Each entry's position must still fall
// within kMineBackRowsInSection: {2, 2} is the third row of section 2, which is counted as 3 rows.
constexpr MineBackRow kMineBackRows[] = {
    {0, 2, "ig_me_invitation_message", "邀请信", "InviteReplayListViewController", nullptr},
    {1, 0, "ig_private_chat", "私信", "ChatListViewController", nullptr},
    {1, 1, "iv_sys_msg", "系统消息", "SystemMessageViewController", "系统消息"},
    {2, 0, "ig_attention_role", "关注虚拟角色", "AttentionVirtualRoleViewController", nullptr},
    {2, 1, "ig_attention_user", "关注真实用户", "AttentionRealUserViewController", nullptr},
    {2, 2, "ig_me_fans", "我的粉丝", "MineFansViewController", "我的粉丝"},
    {3, 0, "ig_attention_user", "意见反馈", "FeedbackViewController", nullptr},
};

// Linear search for the first entry at the path. It returns null for the strip and banner rows
// (section 0, rows 0 and 1), which callers handle on their own.
const MineBackRow* mineBackRowAt(const IndexPath& path) {
    for (const auto& row : kMineBackRows)
        if (row.section == path.section() && row.row == path.row()) return &row;
    return nullptr;
}

// Rows per section. Section 0 counts the strip, the banner and the invitation row.
constexpr qint64 kMineBackRowsInSection[] = {3, 2, 3, 1};

// A badge for a counter the server sends as text: "*" for any non-zero.
QString mineBackDot(const QString& counter) {
    // For example "3" gives "*" and "0" gives an empty badge.
    return Strings::integerValue(counter) != 0 ? QStringLiteral("*") : QString();
}

}  // namespace

std::shared_ptr<MineSpaceViewController_Back> MineSpaceViewController_Back::create() {
    return std::shared_ptr<MineSpaceViewController_Back>(new MineSpaceViewController_Back());
}

MineSpaceViewController_Back::MineSpaceViewController_Back() = default;
MineSpaceViewController_Back::~MineSpaceViewController_Back() = default;

std::shared_ptr<MineGroupButton> MineSpaceViewController_Back::intimacyGroupbutton() {
    // Made on the first call and kept afterwards, so the tap target is added only once.
    if (!intimacyGroupbutton_) {
        intimacyGroupbutton_ = makeGroupButton(QStringLiteral("亲密度"), QStringLiteral("ig_me_relation"));
        intimacyGroupbutton_->addTarget(backSelf(), &MineSpaceViewController_Back::intimacyGroupClick,
                                        UIControlEvents(UIControlEvent::touchUpInside));
    }
    return intimacyGroupbutton_;
}

std::shared_ptr<MineGroupButton> MineSpaceViewController_Back::honorGroupbutton() {
    if (!honorGroupbutton_) {
        honorGroupbutton_ = makeGroupButton(QStringLiteral("徽章"), QStringLiteral("ig_me_honour"));
        honorGroupbutton_->addTarget(backSelf(), &MineSpaceViewController_Back::honorGroupClick,
                                     UIControlEvents(UIControlEvent::touchUpInside));
    }
    return honorGroupbutton_;
}

// Strip order: attend, intimacy, honour.
std::vector<std::shared_ptr<MineGroupButton>> MineSpaceViewController_Back::groupButtons() {
    return {attendGroupbutton(), intimacyGroupbutton(), honorGroupbutton()};
}

void MineSpaceViewController_Back::viewDidLoad() {
    MineSpaceViewController::viewDidLoad();
    // Full screen height, from the very top: the accent strip lies over the
    // header. The table runs on under the tab bar, so the last rows get room
    // to scroll clear of it.
    auto table = tableView();
    CGRect frame = table->frame();
    // Only the height changes; the origin and width stay as the base class left them.
    frame.size.height = UIScreen::mainScreen().bounds().size.height;
    table->setFrame(frame);
    UITabBarController* tabs = tabBarController();
    // The bottom inset equals the tab bar's height, or 0 when there is no tab bar controller.
    table->setContentInset(UIEdgeInsets(0, 0, tabs ? tabs->tabBar()->frame().size.height : 0, 0));
    table->setContentOffset(CGPoint(0, 0));
    // A default only: heightForRowAtIndexPath answers for every row.
    table->setRowHeight(kBackRowHeight);
}

// ---- The table.

DelegateAnswer<qint64> MineSpaceViewController_Back::numberOfSectionsInTableView(UITableView&) {
    return qint64(std::size(kMineBackRowsInSection));
}

qint64 MineSpaceViewController_Back::numberOfRowsInSection(UITableView&, qint64 section) {
    if (section < 0 || section >= qint64(std::size(kMineBackRowsInSection))) return 0;
    return kMineBackRowsInSection[section];
}

DelegateAnswer<CGFloat> MineSpaceViewController_Back::heightForHeaderInSection(UITableView&, qint64 section) {
    // Sections 1 to 3 get a 10-point gap above them; section 0 gets almost none.
    return section >= 1 && section <= 3 ? 10.0 : 0.1;
}

DelegateAnswer<CGFloat> MineSpaceViewController_Back::heightForRowAtIndexPath(UITableView&,
                                                                              const IndexPath& path) {
    if (path.section() == 0 && path.row() == 0) return kGroupRowHeight;
    // The banner row collapses to zero height while there are no ads.
    if (path.section() == 0 && path.row() == 1) return ads().isEmpty() ? 0.0 : kBannerRowHeight;
    // Rows without an entry fall back to 1 point.
    return mineBackRowAt(path) ? kRowHeight : 1.0;
}

std::shared_ptr<UITableViewCell> MineSpaceViewController_Back::cellForRowAtIndexPath(UITableView& table,
                                                                                     const IndexPath& path) {
    auto cell = MineSpaceTableViewCell::cellWithTableView(table);
    prepareRow(*cell);
    const bool stripRow = path.section() == 0 && path.row() == 0;
    const bool bannerRow = path.section() == 0 && path.row() == 1;
    if (stripRow) showGroupStrip(*cell);
    if (bannerRow) showBanner(*cell);
    // Told which shared view this cell shows, so the strip or banner is taken off a reused cell
    // that no longer carries it.
    releaseSharedViews(*cell, stripRow, bannerRow);
    const MineBackRow* row = mineBackRowAt(path);
    if (!row) return cell;

    cell->leftIconImageView()->setImage(UIImage::imageNamed(QString::fromUtf8(row->icon)));
    cell->titleLabel()->setHidden(false);
    cell->titleLabel()->setText(QString::fromUtf8(row->title));
    // Null when there is no user info or no count; the cases below then show empty text.
    const auto count = userInfo() ? userInfo()->count : nullptr;
    auto showCount = [&](const QString& text) {
        cell->rightLabel()->setHidden(false);
        cell->rightLabel()->setText(text);
    };
    // The key is section * 10 + row; for example section 2, row 1 gives 21, the followed real
    // users count. This needs every row to stay below 10.
    switch (path.section() * 10 + path.row()) {
        case 2:
            // The right image shows only when inviteByCount reads as 1 or more, and it stays
            // hidden without a count.
            cell->rightImageView()->setHidden(!(count && Strings::integerValue(count->inviteByCount) >= 1));
            break;
        case 10:
            showCount(messageStr());
            break;
        case 11:
            // The system message row shows its label but empties it.
            showCount(QString());
            break;
        case 20:
            showCount(count ? count->concernedVirtualUsers : QString());
            break;
        case 21:
            showCount(count ? count->concernedTrueUsers : QString());
            break;
        case 22:
            showCount(count ? count->fansCount : QString());
            break;
        default:
            break;
    }
    return cell;
}

Implemented MineSpaceViewController_Back::didSelectRowAtIndexPath(UITableView&, const IndexPath& path) {
    const MineBackRow* row = mineBackRowAt(path);
    if (!row) return Implemented::yes;
    // A null pushTitle passes an empty title.
    pushNamed(QString::fromUtf8(row->opens), row->pushTitle ? QString::fromUtf8(row->pushTitle) : QString());
    // Kept as it was: the fans row clears the intimacy group's badge.
    if (path.section() == 2 && path.row() == 2) intimacyGroupbutton()->setBadgeValue(QString());
    return Implemented::yes;
}

// ---- The group buttons.

void MineSpaceViewController_Back::attentionGroupClick(UIButton&) {
    // The screen is pushed first, then the badge is cleared.
    pushNamed(ScreenNames::mineAttend());
    attendGroupbutton()->setBadgeValue(QString());
}

void MineSpaceViewController_Back::intimacyGroupClick(UIButton&) {
    pushNamed(ScreenNames::intimacy());
    intimacyGroupbutton()->setBadgeValue(QString());
}

void MineSpaceViewController_Back::honorGroupClick(UIButton&) {
    pushNamed(ScreenNames::honor());
    honorGroupbutton()->setBadgeValue(QString());
}

// ---- Data.

void MineSpaceViewController_Back::initUserData() {
    // When not signed in, all three badges are emptied and the unread message count is not
    // updated.
    const bool signedIn = fillHeader(QString());
    const auto count = signedIn && userInfo() ? userInfo()->count : nullptr;
    attendGroupbutton()->setBadgeValue(count ? mineBackDot(count->handInedCount) : QString());
    honorGroupbutton()->setBadgeValue(count ? mineBackDot(count->composeCount) : QString());
    intimacyGroupbutton()->setBadgeValue(count ? mineBackDot(count->intimacy) : QString());
    if (signedIn) updateUnreadMessageCount();
}

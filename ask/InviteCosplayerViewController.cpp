/*
 * Shows the cosplayers for the role that is question_'s title, with a heading line giving the
 * user's intimacy score with that role. Tapping rows toggles their selected flag. Each toggle
 * rebuilds the invitee list in inviteReplayParam_, which is built once, and the heading shows the
 * score left after the request's scoreCount. The invite button checks the score, then the
 * once-a-day key in KeyValueCache, then that someone is chosen, before it sends. A success stores
 * the key, dismisses the popup and removes this screen from its parent.
 */
#include "ask/InviteCosplayerViewController.h"

#include "api/client/APITools.h"
#include "api/records/CosplayerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetUserListByRoleNameResult.h"
#include "api/replies/SysResponse.h"
#include "api/requests/GetUserListByRoleNameParam.h"
#include "api/requests/Invitations.h"
#include "api/requests/InviteReplayParam.h"
#include "ask/cells/InviteCosplayerCell.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/persistence/ArchiveValue.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "widgets/Palette.h"
#include "widgets/QuillonPopupView.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/helpers/AttributedStringExtension.h"

#include <QtCore/QStringList>

namespace {
// Toast length for every message on this screen.
constexpr float kInviteToastSeconds = 0.5f;
// Pause after the success toast before the popup is dismissed.
constexpr double kInviteDismissDelay = 0.2;
// The stale label says whether the user has already invited anyone today; hasInvitedToday picks
// which text is shown.
const QString kInviteStaleDone = QStringLiteral("一天只能邀请1次\n今天您已邀请过");
const QString kInviteStaleOpen = QStringLiteral("一天只能邀请1次\n今天您没有邀请过");
}  // namespace

std::shared_ptr<InviteCosplayerViewController> InviteCosplayerViewController::create() {
    return std::shared_ptr<InviteCosplayerViewController>(new InviteCosplayerViewController());
}

InviteCosplayerViewController::InviteCosplayerViewController() = default;
InviteCosplayerViewController::~InviteCosplayerViewController() = default;

// Only the key's presence is checked, not its stored value; nothing in this file removes it.
QString InviteCosplayerViewController::inviteStateKey() {
    return QStringLiteral("InviteCosplayerStateKey");
}

bool InviteCosplayerViewController::hasInvitedToday() {
    // With no shared cache, the user counts as not having invited.
    auto cache = KeyValueCache::shared();
    return cache && cache->contains(inviteStateKey());
}

// Reads 0 until a list reply has succeeded, so before that no invitation that costs anything
// passes the score check.
qint64 InviteCosplayerViewController::score() const {
    return listResult_ ? listResult_->score : 0;
}

// The title line sits 5 below the top, 20 high and centered. The button spans the bottom at 40
// high. The stale label is 10 in from the left edge, centered on the button's height, so it lies
// over the button's left side.
void InviteCosplayerViewController::loadView() {
    BaseTableViewController::loadView();
    auto root = viewIfLoaded();
    topTileLabel_ = UILabel::create();
    root->addSubview(topTileLabel_);
    inviteButton_ = UIButton::create();
    inviteButton_->setTitle(QStringLiteral("邀请"), UIControlState::normal);
    inviteButton_->titleLabel()->setFont(textfont::title());
    inviteButton_->setTitleColor(palette::mention(), UIControlState::normal);
    inviteButton_->setAdjustsImageWhenHighlighted(false);
    root->addSubview(inviteButton_);
    inviteStaleLabel_ = UILabel::create();
    inviteStaleLabel_->setTextColor(palette::mutedText());
    inviteStaleLabel_->setTextAlignment(NSTextAlignment::center);
    inviteStaleLabel_->setFont(textfont::micro());
    inviteStaleLabel_->setNumberOfLines(0);
    root->addSubview(inviteStaleLabel_);

    // The closures take a plain pointer to the root view for the constraints.
    const UIView* rootView = root.get();
    topTileLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(rootView).offset(5);
        m.height().equalTo(20);
        m.centerX().equalTo(rootView);
    });
    inviteButton_->makeConstraints([&](ConstraintMaker& m) {
        m.left().right().bottom().equalTo(rootView);
        m.height().equalTo(40);
    });
    inviteStaleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(inviteButton_);
        m.leading().equalTo(rootView).offset(10);
    });
    // Between the title line and the button; ten rows do not fit, so it scrolls.
    tableView()->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(topTileLabel_->bottomAnchor());
        m.left().right().equalTo(rootView);
        m.bottom().equalTo(inviteButton_->topAnchor());
    });
}

// The target is added here rather than in loadView because self() is needed for it.
void InviteCosplayerViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    auto me = self();
    inviteButton_->addTarget(me, &InviteCosplayerViewController::inviteButtonClick,
                             UIControlEvent::touchUpInside);
    auto table = tableView();
    // The nib name serves as the reuse id too, which is the id cellForRowAtIndexPath dequeues
    // with.
    table->registerCellNib(InviteCosplayerCell::nibName(), InviteCosplayerCell::nibName());
    table->setScrollEnabled(true);
    // One plain section without header or footer: rows start at the top.
    table->setSectionHeaderHeight(0);
    table->setSectionFooterHeight(0);
    initInviteStaleLabel();
    setHeaderPullRefresh(true, false);
}

// Both refresh directions fetch the same whole list again: rows are not paged.
void InviteCosplayerViewController::pullRefresh(qint64) {
    getCosplayerList();
}
void InviteCosplayerViewController::pushRefresh(qint64) {
    getCosplayerList();
}

// The role is the question's title. A missing user or question sends empty strings. A successful
// reply replaces every row, keeps the result for score(), and redraws the heading.
void InviteCosplayerViewController::getCosplayerList() {
    auto user = AppDelegate::user();
    auto param = GetUserListByRoleNameParam::paramWithUserId(
        user ? user->userid : QString(), question_ ? question_->title : QString(), kListSize);
    APITools::getUserListByRoleNameWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetUserListByRoleNameResult>& result) {
                      // An unreadable reply stops the handler here, before endRefresh is called.
                      if (result && list_paging::failedUnreadable(*this, *result)) return;
                      // A reply that is not a success keeps the old rows and score, and only ends
                      // the refresh.
                      if (result && result->success()) {
                          listResult_ = result;
                          updateTopTileLabelScore(result->score);
                          cosplayers_.clear();
                          for (const auto& row : result->data)
                              if (row) cosplayers_.append(row);
                          tableView()->reloadData();
                      }
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// The heading is cut into three runs, coloured text, mention and text. For role "abc" and score
// 12, the text is "我和 abc 亲密度 12", and the ranges are (0,3), (3,3) and (6,7).
void InviteCosplayerViewController::updateTopTileLabelScore(qint64 score) {
    const QString head = QStringLiteral("我和 ");
    const QString role = question_ ? question_->title : QString();
    const QString tail = Strings::format(" 亲密度 %zd", score);
    const QString text = Strings::format("%@%@%@", head, role, tail);
    const QList<NSRange> ranges{NSRange(0, head.size()), NSRange(head.size(), role.size()),
                                NSRange(head.size() + role.size(), tail.size())};
    const UIFont font = textfont::footnote();
    topTileLabel_->setAttributedText(AttributedStringExtension::AttStringTransform(
        text, ranges, {palette::text(), palette::mention(), palette::text()}, {font, font, font}, ranges));
}

// Reads the cache each time it is called: at load, and again after a successful invitation.
void InviteCosplayerViewController::initInviteStaleLabel() {
    if (inviteStaleLabel_)
        inviteStaleLabel_->setText(hasInvitedToday() ? kInviteStaleDone : kInviteStaleOpen);
}

// Built once, from the user and the question as they are on first use, with empty strings for any
// part that is missing. Row taps then change only its invitee list.
std::shared_ptr<InviteReplayParam> InviteCosplayerViewController::inviteReplayParam() {
    if (!inviteReplayParam_) {
        auto user = AppDelegate::user();
        inviteReplayParam_ = InviteReplayParam::paramWithUserId(
            user ? user->userid : QString(), user ? user->userKey() : QString(),
            question_ ? question_->roleId : QString(), question_ ? question_->title : QString(),
            question_ ? question_->questionId() : QString(), QString(), 0);
    }
    return inviteReplayParam_;
}

DelegateAnswer<qint64> InviteCosplayerViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 InviteCosplayerViewController::numberOfRowsInSection(UITableView&, qint64) {
    return cosplayers_.size();
}

DelegateAnswer<CGFloat> InviteCosplayerViewController::heightForRowAtIndexPath(UITableView&,
                                                                               const IndexPath&) {
    // Every row has the same fixed height, taken from the cell class.
    return InviteCosplayerCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> InviteCosplayerViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // Dequeued without an index path. A row outside the list gets the cell back unconfigured.
    auto cell = table.dequeueReusableCellAs<InviteCosplayerCell>(InviteCosplayerCell::nibName());
    if (!cell || indexPath.row() < 0 || indexPath.row() >= cosplayers_.size()) return cell;
    cell->setCosplayerModel(cosplayers_.at(indexPath.row()));
    // The handler follows whatever model the cell shows when it is tapped, so a reused cell
    // follows its current row.
    cell->attentionHandler =
        weakGuard(self(), [this](InviteCosplayerCell& tapped) { followUserOfCell(tapped.cosplayerModel()); });
    return cell;
}

// The follow reply is matched back to its row by pointer. The row is marked as followed even when
// it has left the list. Its cell is redrawn only while the row is still in cosplayers_ and the
// table hands back a cell for it.
void InviteCosplayerViewController::followUserOfCell(const std::shared_ptr<CosplayerModel>& model) {
    if (!model) return;
    std::weak_ptr<CosplayerModel> weakModel = model;
    attentionTheUserWithId(
        model->userid, true,
        weakGuard(self(),
                  [this, weakModel](const std::shared_ptr<AttentionUserResult>& result) {
                      auto row = weakModel.lock();
                      // A row that is gone, or a reply that failed or is missing, changes nothing.
                      if (!row || !result || !result->success()) return;
                      row->isguanzhu = true;
                      const qsizetype index = cosplayers_.indexOf(row);
                      if (index < 0) return;
                      if (auto cell = std::dynamic_pointer_cast<InviteCosplayerCell>(
                              tableView()->cellForRowAtIndexPath(IndexPath::forRow(index, 0))))
                          cell->setCosplayerModel(row);
                  }),
        {});
}

// Deselecting is always allowed; selecting needs a user id. Rows are never null, because
// getCosplayerList appends only non-null rows.
Implemented InviteCosplayerViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                   const IndexPath& indexPath) {
    const qint64 row = indexPath.row();
    if (row < 0 || row >= cosplayers_.size()) return Implemented::yes;
    const auto& model = cosplayers_.at(row);
    // A user without an id cannot be invited, so cannot be chosen.
    if (!model->selected && model->userid.isEmpty()) return Implemented::yes;
    model->selected = !model->selected;
    if (auto cell = std::dynamic_pointer_cast<InviteCosplayerCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->setCosplayerModel(model);
    // The invitee ids are rebuilt from every selected row, in table order rather than tap order.
    QStringList ids;
    for (const auto& c : cosplayers_)
        if (c->selected && !c->userid.isEmpty()) ids << c->userid;
    auto param = inviteReplayParam();
    param->setInvitedUsers(ids);
    // The heading shows the score that would be left, read after the new invitee list has been
    // set.
    updateTopTileLabelScore(score() - param->scoreCount);
    return Implemented::yes;
}

// The checks run in this order: enough score, not yet invited today, someone chosen. Each failure
// shows its own toast and sends nothing.
void InviteCosplayerViewController::inviteButtonClick() {
    auto param = inviteReplayParam();
    if (score() < param->scoreCount) {
        TipLabel::showToastWithMessage(QStringLiteral("亲密度不够"), kInviteToastSeconds,
                                       TipLabel::locationMiddle);
        return;
    }
    if (hasInvitedToday()) {
        TipLabel::showToastWithMessage(kInviteStaleDone, kInviteToastSeconds, TipLabel::locationMiddle);
        return;
    }
    // An empty invitation would spend the day's one invitation on nobody.
    if (param->inviteIds.isEmpty()) {
        TipLabel::showToastWithMessage(QStringLiteral("请选择邀请人"), kInviteToastSeconds,
                                       TipLabel::locationBottom);
        return;
    }
    // The button is off while the request is out, and both reply paths turn it back on.
    inviteButton_->setUserInteractionEnabled(false);
    APITools::InviteReplayWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<MessageResult>& result) {
                      if (result && result->success()) {
                          // Storing the key is what makes hasInvitedToday true from now on.
                          if (auto cache = KeyValueCache::shared())
                              cache->set(inviteStateKey(), ArchiveValue(true));
                          TipLabel::showToastWithMessage(QStringLiteral("邀请成功"), kInviteToastSeconds,
                                                         TipLabel::locationMiddle);
                          // After kInviteDismissDelay, if the screen is still alive, the stale
                          // label is refreshed, and once the popup has been dismissed the screen
                          // leaves its parent.
                          MainQueue::after(kInviteDismissDelay, weakGuard(self(), [this] {
                                               initInviteStaleLabel();
                                               QuillonPopupView::dismissWithCompleteHandler(weakGuard(
                                                   self(), [this] { removeFromParentViewController(); }));
                                           }));
                      } else {
                          // The server's words when it gave any; a reply without them
                          // (an error page) reads as a failed invitation.
                          QString message = result ? result->msg : QString();
                          // Falls back to the system response's message when the reply's own
                          // message is empty.
                          if (message.isEmpty() && result && result->sysResp())
                              message = result->sysResp()->msg;
                          // The generic failure shows in the middle; a message from the server
                          // shows at the bottom.
                          if (message.isEmpty())
                              TipLabel::showToastWithMessage(QStringLiteral("邀请失败"), kInviteToastSeconds,
                                                             TipLabel::locationMiddle);
                          else
                              TipLabel::showToastWithMessage(message, kInviteToastSeconds,
                                                             TipLabel::locationBottom);
                      }
                      // Turned on again even after a success; a second tap is then stopped by
                      // hasInvitedToday, because the key is already stored.
                      inviteButton_->setUserInteractionEnabled(true);
                  }),
        weakGuard(self(), [this](const Error&) {
            TipLabel::showToastWithMessage(QStringLiteral("邀请失败"), kInviteToastSeconds,
                                           TipLabel::locationMiddle);
            inviteButton_->setUserInteractionEnabled(true);
        }));
}

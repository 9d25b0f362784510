/*
 * Loads one ranking, picking the service from rankType_ and selectIndex_, and turns each reply row
 * into a RankDataModel. The first three entries fill the podium columns built in viewDidLoad, and
 * the rest become table rows numbered from 4. Tapping a head either pushes a role page or opens a
 * reusable user card. The card is filled by a follow-state lookup, and its follow button toggles
 * the follow through a request; a signed-out user is sent through the login screen first. Every
 * reply handler is wrapped in weakGuard, so a reply that comes back after this screen is gone
 * touches nothing.
 */
#include "roles/RankContentViewController.h"

#include "api/client/APITools.h"
#include "api/records/Number.h"
#include "api/records/UserModel.h"
#include "api/records/UserRankModel.h"
#include "api/records/VirtualRoleModel.h"
#include "api/records/VirtualRoleRankModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/UserRankResult.h"
#include "api/replies/VirtualRoleRankResult.h"
#include "api/replies/VirtualRoleRankingResult.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/GetAttentionParam.h"
#include "api/requests/UserRankParam.h"
#include "api/requests/VirtualRoleInfoRankParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "roles/RankDataModel.h"
#include "roles/VirtualRoleInfoViewController.h"
#include "roles/cells/RankTableViewCell.h"
#include "roles/views/RankView.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/MoreOptionCard.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

QString signedInUserId() {
    auto user = AppDelegate::user();
    // With no signed-in user this gives an empty id, and requests are still sent with it.
    return user ? user->userid : QString();
}

std::shared_ptr<RankDataModel> entry(const QString& id, const QString& name, qint64 praise,
                                     const QString& url) {
    auto model = std::make_shared<RankDataModel>();
    model->id = id;
    model->name = name;
    model->praise = praise;
    model->url = url;
    return model;
}

// The periodic rankings send their count as text.
qint64 countOf(const QString& text) {
    // QString::toLongLong yields 0 for text that is not a number, so an unreadable count ranks as
    // 0 rather than failing.
    return text.trimmed().toLongLong();
}
}  // namespace

std::shared_ptr<RankContentViewController> RankContentViewController::create() {
    return std::shared_ptr<RankContentViewController>(new RankContentViewController());
}

RankContentViewController::RankContentViewController() = default;
RankContentViewController::~RankContentViewController() = default;

void RankContentViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The three columns are spread with four equal gaps. For example, a 375-wide screen gives (375
    // - 3*70)/4 = 41.25, and the columns then start at x = 41.25, 152.5 and 263.75.
    const CGFloat gap = (width - 3 * kColumnWidth) / 4;
    rankContinerView_ = UIView::create(CGRect(0, 0, width, kColumnHeight));
    rankContinerView_->setBackgroundColor(palette::background());
    // Each pointer-to-member slot lets the loop store column i straight into firstRank_,
    // secondRank_ or threeRank_.
    std::shared_ptr<RankView>* columns[] = {&firstRank_, &secondRank_, &threeRank_};
    const UIColor bars[] = {palette::rankFirstBar(), palette::rankSecondBar(), palette::rankThirdBar()};
    for (int i = 0; i < 3; ++i) {
        auto column =
            RankView::create(CGRect(gap * (i + 1) + kColumnWidth * i, 0, kColumnWidth, kColumnHeight));
        column->setBarViewbackgroundColor(bars[i]);
        column->roleNameLabel()->setTextColor(palette::background());
        column->xiliNumberLabel()->setTextColor(palette::rankFirstBar());
        rankContinerView_->addSubview(column);
        *columns[i] = column;
    }
    auto table = tableView();
    table->setTableHeaderView(rankContinerView_);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    table->setSeparatorColor(palette::rowDivider());
    table->setContentInset(UIEdgeInsets());
    table->setRowHeight(kRowHeight);
    // The ranking is fetched once here, so the pager must set rankType_ and selectIndex_ before
    // this page's view loads, or no branch of getRankData matches.
    getRankData();
}

// ---- Loading

template <class Result, class Read>
auto RankContentViewController::rankingReply(Read read) {
    return weakGuard(self(), [this, read](const std::shared_ptr<Result>& result) {
        // A null reply is ignored entirely: the entries are kept and the table is not reloaded.
        if (!result) return;
        QList<std::shared_ptr<RankDataModel>> entries;
        for (const auto& row : result->data)
            if (row) entries.append(read(*row));
        // A reply the client could not read keeps the entries as a refused one
        // does: the page has no pull to try again, so it says nothing either.
        takeReply(result->success() && result->readable(), entries);
    });
}

void RankContentViewController::getRankData() {
    // Rank type 1 means users and 2 means roles. Week (0) and month (1) share the seven-day
    // service with rank type 1 or 3, and all time (2) has its own service. Any other combination
    // sends no request and leaves the page empty.
    if (rankType_ == 1 && (selectIndex_ == 0 || selectIndex_ == 1)) {
        APITools::UserRankSevenDaysWithParam(UserRankParam::paramWithRankType(selectIndex_ == 0 ? 1 : 3),
                                             rankingReply<UserRankResult>([](const UserRankModel& row) {
                                                 return entry(row.userId, row.userName,
                                                              countOf(row.rankCount), row.icon_url);
                                             }),
                                             APITools::ignoreFailure());
    } else if (rankType_ == 1 && selectIndex_ == 2) {
        APITools::UserTotalRankingWithParam(rankingReply<UserRankResult>([](const UserRankModel& row) {
                                                // The all-time user ranking reads its fields from
                                                // different names (id, user_name, praise_num) than
                                                // the periodic one does.
                                                return entry(row.id, row.user_name, countOf(row.praise_num),
                                                             row.icon_url);
                                            }),
                                            APITools::ignoreFailure());
    } else if (rankType_ == 2 && (selectIndex_ == 0 || selectIndex_ == 1)) {
        APITools::VirtualRoleSevenDaysWithParam(
            VirtualRoleInfoRankParam::paramWithRankType(selectIndex_ == 0 ? 1 : 3),
            rankingReply<VirtualRoleRankResult>([](const VirtualRoleRankModel& row) {
                return entry(row.virualId, row.virualName, countOf(row.rankCount), row.icon_url);
            }),
            APITools::ignoreFailure());
    } else if (rankType_ == 2 && selectIndex_ == 2) {
        APITools::VirtualRoleRankingWithParam(
            rankingReply<VirtualRoleRankingResult>([](const VirtualRoleModel& row) {
                // The all-time role ranking carries praise as a number, so it skips countOf.
                return entry(row.id, row.virtual_role_name, row.praise, row.url);
            }),
            APITools::ignoreFailure());
    }
}

void RankContentViewController::takeReply(bool success, QList<std::shared_ptr<RankDataModel>> entries) {
    // A refused or unreadable reply keeps the previous entries and podium, but the table is still
    // reloaded.
    if (success) {
        rankArray_ = std::move(entries);
        setHeaderRankData();
    }
    tableView()->reloadData();
}

void RankContentViewController::setHeaderRankData() {
    RankView* columns[] = {firstRank_.get(), secondRank_.get(), threeRank_.get()};
    // With fewer than three entries, only the columns that have an entry are filled, and the rest
    // keep whatever they showed before.
    for (qsizetype i = 0; i < 3 && i < rankArray_.size(); ++i) {
        auto* column = columns[i];
        const auto& model = rankArray_[i];
        if (!column || !model) continue;
        column->setName(model->name);
        column->xiliNumberLabel()->setText(QString::number(model->praise));
        column->setHeaderUrl(model->url);
        // Each tap closure captures its own model, so a column keeps opening the entry it showed
        // when filled, even after rankArray_ is replaced.
        column->headerClick = weakGuard(self(), [this, model] { headerTapped(model); });
        // The bars are scaled from the first column's current height. For example, a first bar of
        // 100 gives 85 for second place and 73 for third.
        if (i == 1) column->setBarViewHeight(firstRank_->barViewHeight() * kSecondBarRatio);
        if (i == 2) column->setBarViewHeight(firstRank_->barViewHeight() * kThirdBarRatio);
    }
}

// ---- Table

DelegateAnswer<qint64> RankContentViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 RankContentViewController::numberOfRowsInSection(UITableView&, qint64) {
    // The first three entries sit on the podium, so 10 entries give 7 rows and 3 or fewer give
    // none.
    return rankArray_.size() > 3 ? rankArray_.size() - 3 : 0;
}

DelegateAnswer<CGFloat> RankContentViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> RankContentViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = RankTableViewCell::cellWithTableView(table);
    // Row 0 shows entry 3, the fourth place, hence the +3 offset here and the +4 rank number
    // below.
    const qsizetype index = indexPath.row() + 3;
    if (index < 0 || index >= rankArray_.size()) return cell;
    const auto& model = rankArray_[index];
    // The rank number is written into the shared model each time its row is drawn.
    if (model) model->rankNumber = indexPath.row() + 4;
    cell->setRankDataModel(model);
    cell->headerTapBlock =
        weakGuard(self(), [this](RankTableViewCell& tapped) { headerTapped(tapped.rankDataModel()); });
    return cell;
}

Implemented RankContentViewController::willDisplayCell(UITableView& table, UITableViewCell& cell,
                                                       const IndexPath& indexPath) {
    ContentViewController::willDisplayCell(table, cell, indexPath);
    // Both the separator and the layout margins are moved 100 points in so the divider starts past
    // the row's head and rank.
    cell.setSeparatorInset(UIEdgeInsets(0, kRowInsetLeft, 0, 0));
    cell.setLayoutMargins(UIEdgeInsets(0, kRowInsetLeft, 0, 0));
    return Implemented::yes;
}

// ---- Head taps

void RankContentViewController::headerTapped(const std::shared_ptr<RankDataModel>& model) {
    if (!model) return;
    // Role rankings push the role's page, and user rankings open the user card. Any other rank
    // type ignores the tap, and without a navigation controller a role tap does nothing.
    if (rankType_ == 2) {
        auto* nav = navigationController();
        if (!nav) return;
        auto page = VirtualRoleInfoViewController::create();
        page->setVirtualRoleId(model->id);
        page->setVirtualRoleName(model->name);
        nav->pushViewController(page, true);
    } else if (rankType_ == 1) {
        alertUserInfoViewWithUserId(model->id);
    }
}

std::shared_ptr<MoreOptionCard> RankContentViewController::moreOptionView() {
    // When no card can be made, nothing is cached, so the next call tries again.
    if (!moreOptionView_) {
        moreOptionView_ = MoreOptionCard::moreOptionView();
        if (!moreOptionView_) return nullptr;
        // The report action is hidden on this card.
        if (auto* report = moreOptionView_->reportButton()) report->setHidden(true);
        moreOptionView_->layer()->setCornerRadius(5);
        moreOptionView_->setClipsToBounds(true);
    }
    return moreOptionView_;
}

void RankContentViewController::alertUserInfoViewWithUserId(const QString& userId) {
    auto card = moreOptionView();
    if (!card) return;
    // The card is reused: it must not show (or follow) the previous user
    // until this one's lookup answers.
    card->resetForNextUser();
    // The lookup is sent before the card is shown, and fillCard fills it whenever the reply
    // arrives.
    getUserInfoWithUserId(userId);
    // The follow action is rebound to this user each time the card opens, so a tap never follows
    // someone shown earlier.
    card->attentionBlock = weakGuard(self(), [this, userId](bool) { attentionActionWithUserId(userId); });
    alertView_ = AlertCard::show(card, [&](const AlertCard::Close& close) {
        card->headerBlock = [close, push = weakGuard(self(), [this, userId] {
                                        OtherUserInfoScreen::pushFrom(*this, userId);
                                    })] {
            // The alert is closed first, and the push of the user's screen waits kSpacePushDelay
            // so it does not run while the alert is still closing.
            close();
            MainQueue::after(kSpacePushDelay, push);
        };
    });
}

void RankContentViewController::getUserInfoWithUserId(const QString& userId) {
    // Failures are ignored, which leaves the card as resetForNextUser left it.
    APITools::GetAttentionWithParam(GetAttentionParam::paramWithUserId(signedInUserId(), userId),
                                    weakGuard(self(),
                                              [this](const std::shared_ptr<GetAttentionResult>& result) {
                                                  if (result) fillCard(result);
                                              }),
                                    APITools::ignoreFailure());
}

void RankContentViewController::fillCard(const std::shared_ptr<GetAttentionResult>& result) {
    auto card = moreOptionView_;
    if (!card) return;
    // On a refused lookup the card goes anonymous and shows the server's message in place of the
    // name.
    if (!result->success()) {
        card->setAnonymous(true);
        if (auto* name = card->centerLabel()) name->setText(result->msg);
        return;
    }
    if (auto* head = card->headerButton()) {
        auto button = std::static_pointer_cast<UIButton>(head->shared_from_this());
        // The head image is loaded for both the normal and highlighted states, so the head looks
        // the same while pressed.
        for (auto state : {UIControlState::normal, UIControlState::highlighted})
            ImageLoader::shared()->load(button, state, ImageLoader::ButtonImage::backgroundImage,
                                        result->icon_url);
    }
    if (auto* name = card->centerLabel()) name->setText(result->user_name);
    card->setAnonymous(false);
    if (auto* partake = card->partakeLabel())
        partake->setAttributedText(MoreOptionCard::countLine(
            QStringLiteral("参与"), result->participate.toString(), palette::partakeGreen()));
    if (auto* praise = card->praiseLabel())
        praise->setAttributedText(MoreOptionCard::countLine(
            QStringLiteral("被赞"), result->praise_num.toString(), palette::accent()));
    // The follow button takes its title and state from the looked-up follow state.
    card->setAttentionState(result->attention);
}

// ---- Follow

void RankContentViewController::attentionActionWithUserId(const QString& userId) {
    // A signed-in user follows at once. Otherwise the login screen is presented with a capture of
    // the key window behind it.
    if (AppDelegate::isLogin()) {
        attentionTheUserWithUserId(userId);
        return;
    }
    auto login = ThreerdLoginViewController::create();
    login->setTipsText(QStringLiteral("登录可关注该用户"));
    if (auto window = UIWindow::keyWindow())
        login->setBackgroundImage(UIImageExtension::captureView(*window));
    login->setLoginSuccessBlock(
        [ifAlive = weakGuard(self(), [this, userId] { attentionTheUserWithUserId(userId); })](
            const std::shared_ptr<ThreerdLoginViewController>& screen, LoginOutcome type) {
            // Only the platform outcome goes on to follow, and the login screen is dismissed
            // whatever the outcome.
            if (type == LoginOutcome::platform) ifAlive();
            if (screen) screen->dismiss(true);
        });
    if (auto root = rootViewController()) root->present(login, true);
}

void RankContentViewController::retitleFollowButton() {
    // Re-applying the stored state resets the button title without changing the follow state.
    if (moreOptionView_) moreOptionView_->setAttentionState(moreOptionView_->attentionState());
}

void RankContentViewController::attentionTheUserWithUserId(const QString& userId) {
    auto card = moreOptionView_;
    if (!card) return;
    auto* button = card->attentionButton();
    // The request sends "false" to unfollow when the card shows the user as followed, and "true"
    // to follow otherwise. The state is read once here, and both the request and the reply toast
    // use this value.
    const bool followed = card->attentionState();
    if (button) {
        // The button is disabled while the request runs, so a second tap cannot send a second
        // toggle.
        button->setEnabled(false);
        button->setTitle(QStringLiteral("加载中..."), UIControlState::normal);
    }
    APITools::AttentionUserWithParam(
        AttentionUserParam::paramWithUserId(userId, signedInUserId(),
                                            followed ? QStringLiteral("false") : QStringLiteral("true")),
        weakGuard(self(),
                  [this, followed](const std::shared_ptr<AttentionUserResult>& result) {
                      if (!moreOptionView_) return;
                      auto card = moreOptionView_;
                      if (result && result->success()) {
                          TipLabel::showToastWithMessage(
                              followed ? QStringLiteral("取消关注成功") : QStringLiteral("关注成功"),
                              kToastTime, TipLabel::locationTop);
                          // The new state is set only on success. A refusal keeps the old state
                          // and just restores its title.
                          card->setAttentionState(!followed);
                      } else {
                          TipLabel::showToastWithMessage(
                              followed ? QStringLiteral("取消关注失败") : QStringLiteral("关注失败"),
                              kToastTime, TipLabel::locationTop);
                          // Not left reading "加载中...".
                          retitleFollowButton();
                      }
                      // The button is enabled again on both outcomes of a reply.
                      if (auto* b = card->attentionButton()) b->setEnabled(true);
                  }),
        weakGuard(self(), [this](const Error&) {
            // A transport failure shows no toast; it restores the title and enables the button
            // again.
            if (!moreOptionView_) return;
            retitleFollowButton();
            if (auto* b = moreOptionView_->attentionButton()) b->setEnabled(true);
        }));
}

/*
 * Runs the home recommendation feed in two modes picked from the login state. Signed out, it lists
 * recommended roles from the signed-out dynamic list. Signed in, it lists recommended questions
 * and answers, with a few roles drawn from a separately fetched pool inserted among them. Every
 * item is a section of its own with one row, read through itemAt from roles_ or questions()
 * according to the current mode. A pull refresh fetches for the current mode, and a login-state
 * notification switches the mode, clears the old items and starts a new header refresh.
 */
#include "feed/TopRecommendViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/replies/LogoutDynamicListResult.h"
#include "api/replies/RecommendAttentionVirtualRoleListResult.h"
#include "api/replies/SaveXiLiResult.h"
#include "api/replies/SysResponse.h"
#include "api/replies/TopRecommentQuestionListResult.h"
#include "api/requests/DynamicListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/RecommendAttentionVirtualRoleListParam.h"
#include "api/requests/SaveXiLiParam.h"
#include "api/requests/TopRecommentQuestionListParam.h"
#include "feed/RoleFollowGate.h"
#include "feed/cells/RecommendRoleCell.h"
#include "feed/cells/RecommentAnswerCell.h"
#include "feed/cells/RecommentQuestionCell.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/RoleListByTypeScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/XiliCacheModel.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/Palette.h"
#include "widgets/PraiseTapGate.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"

namespace {
// Reuse identifier of the blank row given to items of no known kind.
const QString kTrvEmptyRow = QStringLiteral("RecommendEmptyRow");
}

std::shared_ptr<TopRecommendViewController> TopRecommendViewController::create() {
    return std::shared_ptr<TopRecommendViewController>(new TopRecommendViewController());
}

TopRecommendViewController::TopRecommendViewController()
    : currentRecommendType_(AppDelegate::isLogin() ? kLoggedInFeed : kLoggedOutRoles) {}
TopRecommendViewController::~TopRecommendViewController() = default;

QString TopRecommendViewController::cacheKey() {
    return QStringLiteral("KGetTopRecommend");
}

// Loaded once from the home cache on first use and kept in memory afterwards, even when empty;
// later edits go to that in-memory list.
QList<std::shared_ptr<Record>>& TopRecommendViewController::questions() {
    if (!questions_) {
        // Nothing writes this store, so the feed starts empty.
        QList<std::shared_ptr<Record>> stored;
        for (const auto& q : HomeCacheTool::questionsWithCategoryName(cacheKey())) stored << q;
        questions_ = stored;
    }
    return *questions_;
}

std::shared_ptr<DynamicListParam> TopRecommendViewController::dynamicListParam() {
    if (!dynamicListParam_) dynamicListParam_ = DynamicListParam::param();
    return dynamicListParam_;
}

// Built once at full screen width and 25 high. It is shown only in signed-out mode, after a
// successful role reply.
std::shared_ptr<ExtensionUILabel> TopRecommendViewController::tableHeaderView() {
    if (!tableHeaderView_) {
        const CGFloat width = UIScreen::mainScreen().bounds().size.width;
        tableHeaderView_ = ExtensionUILabel::create(CGRect(0, 0, width, 25));
        textstyle::lightBody().apply(*tableHeaderView_);
        tableHeaderView_->setBackgroundColor(palette::background());
        tableHeaderView_->setTextAlignment(NSTextAlignment::center);
        tableHeaderView_->setVerticalAlignment(ExtensionUILabel::alignMiddle);
        tableHeaderView_->setText(QStringLiteral("您还没有关注的角色，推荐关注"));
    }
    return tableHeaderView_;
}

QList<std::shared_ptr<RoleModel>> TopRecommendViewController::randomCreateRecommendRolesWithRoles(
    QList<std::shared_ptr<RoleModel>>& roles) {
    // Each drawn role is removed from `roles`, so no role is drawn twice and the pool shrinks with
    // every draw. The result holds kInsertedRoles roles, or all that were left if fewer.
    QList<std::shared_ptr<RoleModel>> drawn;
    while (drawn.size() < kInsertedRoles && !roles.isEmpty())
        drawn << roles.takeAt(Random::shared().uniform(roles.size()));
    return drawn;
}

void TopRecommendViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    UITableView& table = *tableView();
    table.setEstimatedRowHeight(120);
    // The two entry rows are built in code and the role row from its resource. All three are
    // registered here, so cellForRowAtIndexPath only dequeues.
    table.registerCellClass<RecommentQuestionCell>(RecommentQuestionCell::className());
    table.registerCellClass<RecommentAnswerCell>(RecommentAnswerCell::className());
    RecommendRoleCell::registerNib();
    table.registerCellNib(RecommendRoleCell::nibName(), RecommendRoleCell::nibName());
    // Login-state changes reach initUserState while the controller lives; the weak guard drops
    // them afterwards.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kLoginStateChangeNotification,
        weakGuard(self(), [this](const Notification& notification) { LoginStateChange(notification); }));
    setHeaderPullRefresh(true, false);
}

void TopRecommendViewController::pullRefresh(qint64) {
    // Signed out, it loads roles. Signed in with an empty pool, it fetches the pool first and
    // loads the feed from that reply; otherwise the feed loads at once. The page number is not
    // read, and every pull replaces.
    if (currentRecommendType_ == kLoggedOutRoles) {
        getLogoutDynamicListRefreshType(RefreshType::replace);
    } else if (pool_.isEmpty()) {
        getRecommendAttentionVirtualRoleList();
    } else {
        getTopRecommentQuestionListWithParam(recommendQuestionParam(), RefreshType::replace);
    }
}

void TopRecommendViewController::getRecommendAttentionVirtualRoleList() {
    // Asks for 50 roles for the signed-in user. A transport failure ends the pull without loading
    // the feed.
    auto param = RecommendAttentionVirtualRoleListParam::paramWithUserId(AppDelegate::user()->userid, 50);
    APITools::recommendAttentionVirtualRoleListWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<RecommendAttentionVirtualRoleListResult>& result) {
                      // The pool only adds roles to the feed: a reply it cannot read is an
                      // empty pool, asked again by the next pull, and the feed loads all the same.
                      if (result->readable()) pool_.append(result->list);
                      getTopRecommentQuestionListWithParam(recommendQuestionParam(), RefreshType::replace);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<TopRecommentQuestionListParam> TopRecommendViewController::recommendQuestionParam() {
    // Always page 1.
    return TopRecommentQuestionListParam::paramWithUserId(AppDelegate::user()->userid, 1);
}

void TopRecommendViewController::getTopRecommentQuestionListWithParam(
    const std::shared_ptr<TopRecommentQuestionListParam>& param, RefreshType) {
    APITools::topRecommentQuestionListWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<TopRecommentQuestionListResult>& result) {
                      // A readable reply replaces the feed, even with no data; one the
                      // client could not read is a failed pull that keeps it.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // A 1-high blank header takes the place of any signed-out banner.
                      UITableView& table = *tableView();
                      const CGFloat width = UIScreen::mainScreen().bounds().size.width;
                      table.setTableHeaderView(UIView::create(CGRect(0, 0, width, 1)));
                      auto& items = questions();
                      // The reply's items replace the whole feed; the refresh type is not read.
                      items.clear();
                      for (const auto& item : result->data) items << item;
                      // Roles go in only when signed in, when the reply has more than kInsertAt
                      // items, and when the pool holds more than kInsertedRoles, so at least one
                      // role stays in the pool after the draw. They are inserted one after another
                      // from position kInsertAt, ahead of the item that was there.
                      if (AppDelegate::isLogin() && result->data.size() >= kInsertAt + 1 &&
                          pool_.size() > kInsertedRoles) {
                          const auto drawn = randomCreateRecommendRolesWithRoles(pool_);
                          for (int i = 0; i < drawn.size(); ++i) items.insert(kInsertAt + i, drawn[i]);
                      }
                      table.reloadData();
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void TopRecommendViewController::getLogoutDynamicListRefreshType(RefreshType) {
    APITools::LogoutDynamicListWithParam(
        dynamicListParam(),
        weakGuard(self(),
                  [this](const std::shared_ptr<LogoutDynamicListResult>& result) {
                      // An unreadable reply is a failed pull that keeps what was shown.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // A readable reply that reports no success still reloads and ends the pull,
                      // with the roles and banner unchanged.
                      if (result->success()) {
                          tableView()->setTableHeaderView(tableHeaderView());
                          roles_ = result->roles();
                      }
                      tableView()->reloadData();
                      endRefresh();
                  }),
        [ifAlive = weakGuard(self(), [this] { list_paging::transportFailed(*this); })](const Error&) {
            // The toast shows even after the controller is gone; only the pull's failure handling
            // waits on the guard.
            TipLabel::showToastWithMessage(QStringLiteral("网络连接中断"), 1.0, TipLabel::locationBottom);
            ifAlive();
        });
}

void TopRecommendViewController::LoginStateChange(const Notification&) {
    initUserState();
}

void TopRecommendViewController::initUserState() {
    // Signing in clears the feed and the banner, and signing out clears the roles. The pool is
    // kept in both cases.
    if (AppDelegate::isLogin()) {
        questions().clear();
        tableView()->setTableHeaderView(nullptr);
        currentRecommendType_ = kLoggedInFeed;
    } else {
        currentRecommendType_ = kLoggedOutRoles;
        roles_.clear();
    }
    tableView()->reloadData();
    // After 0.3 seconds the header refresh starts for the new mode, if the controller still lives.
    MainQueue::after(
        0.3, weakGuard(self(), [this] { UIScrollViewPullwick::headerBeginRefreshing(*tableView()); }));
}

qint64 TopRecommendViewController::itemCount() {
    // Roles in signed-out mode, the feed otherwise; the feed can hold both entries and inserted
    // roles.
    return currentRecommendType_ == kLoggedOutRoles ? roles_.size() : questions().size();
}

std::shared_ptr<Record> TopRecommendViewController::itemAt(qint64 section) {
    // Out-of-range sections give null, which the delegate methods treat as an item of unknown
    // kind.
    if (section < 0 || section >= itemCount()) return nullptr;
    if (currentRecommendType_ == kLoggedOutRoles) return roles_[section];
    return questions()[section];
}

DelegateAnswer<qint64> TopRecommendViewController::numberOfSectionsInTableView(UITableView&) {
    return itemCount();
}

qint64 TopRecommendViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

DelegateAnswer<CGFloat> TopRecommendViewController::heightForRowAtIndexPath(UITableView& table,
                                                                            const IndexPath& indexPath) {
    const auto item = itemAt(indexPath.section());
    // Role rows have a fixed height. Entries are measured by filling a sizing row of the matching
    // identifier with the entry.
    if (std::dynamic_pointer_cast<RoleModel>(item)) return RecommendRoleCell::kRowHeight;
    auto entry = std::dynamic_pointer_cast<RecommentQuestionModel>(item);
    if (!entry) return 0.0;
    QString identifier;
    if (RecommentQuestionCell::isQuestionItem(*entry))
        identifier = RecommentQuestionCell::className();
    else if (RecommentQuestionCell::isAnswerItem(*entry))
        identifier = RecommentAnswerCell::className();
    else
        return 0.0;  // a kind with no row of its own
    return table.heightForCellWithIdentifier(identifier, indexPath, [entry](UITableViewCell& cell) {
        // The sizing cell is filled as whichever of the two classes it turns out to be.
        if (auto* q = dynamic_cast<RecommentQuestionCell*>(&cell)) q->setRecommentQuestionModel(entry);
        if (auto* a = dynamic_cast<RecommentAnswerCell*>(&cell)) a->setRecommentQuestionModel(entry);
    });
}

std::shared_ptr<UITableViewCell> TopRecommendViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto item = itemAt(indexPath.section());
    if (auto role = std::dynamic_pointer_cast<RoleModel>(item)) {
        // A dequeue that comes back empty falls through to the blank row.
        if (auto cell = table.dequeueReusableCellAs<RecommendRoleCell>(RecommendRoleCell::nibName())) {
            cell->setRole(role);
            wireRoleRow(*cell);
            return cell;
        }
    } else if (auto entry = std::dynamic_pointer_cast<RecommentQuestionModel>(item)) {
        if (RecommentQuestionCell::isQuestionItem(*entry)) {
            if (auto cell =
                    table.dequeueReusableCellAs<RecommentQuestionCell>(RecommentQuestionCell::className())) {
                cell->setRecommentQuestionModel(entry);
                return cell;
            }
        } else if (RecommentQuestionCell::isAnswerItem(*entry)) {
            if (auto cell =
                    table.dequeueReusableCellAs<RecommentAnswerCell>(RecommentAnswerCell::className())) {
                cell->setRecommentQuestionModel(entry);
                // The praise block holds the controller weakly.
                cell->setPraiseBlock(weakGuard(self(), [this](RecommentAnswerCell& row) { praise(row); }));
                return cell;
            }
        }
    }
    // An item of an unknown kind: an empty row (of height 0).
    auto empty = table.dequeueReusableCell(kTrvEmptyRow);
    // Blank rows are reused under their own identifier and show no selection, matching the 0
    // height given to such items.
    if (!empty) empty = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kTrvEmptyRow);
    empty->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return empty;
}

DelegateAnswer<CGFloat> TopRecommendViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    // 8 above the first section and 8 under every section, so items sit about 8 apart.
    return section == 0 ? 8.0 : 0.01;
}

DelegateAnswer<CGFloat> TopRecommendViewController::heightForFooterInSection(UITableView&, qint64) {
    return 8.0;
}

Implemented TopRecommendViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                const IndexPath& indexPath) {
    // Signed out, taps do nothing.
    if (currentRecommendType_ != kLoggedInFeed) return Implemented::yes;
    auto entry = std::dynamic_pointer_cast<RecommentQuestionModel>(itemAt(indexPath.section()));
    if (!entry) return Implemented::yes;  // role rows act through their buttons
    // The detail screen takes a QuestionModel, so one is built from the entry's fields.
    auto question = std::make_shared<QuestionModel>();
    question->setQuestionId(entry->id);
    question->title = entry->title;
    question->setPhotoUrl(entry->photo_url);
    question->setQuestionContent(entry->question);
    question->newsid = entry->newsId;
    question->newsTitle = entry->newsTitle;
    question->questionType = entry->questionType;
    // The read mark is stored and the row reloaded before the detail screen opens, so the row is
    // rebuilt after the mark.
    HomeCacheTool::setReadWithId(question->questionId());
    table.reloadRowsAtIndexPaths({indexPath});
    const auto param = QuestionDetailParam::paramWithUserId(
        AppDelegate::user()->userid, question->questionId(), question->title, question->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
    return Implemented::yes;
}

void TopRecommendViewController::wireRoleRow(RecommendRoleCell& cell) {
    // Each block holds the controller weakly and checks that the row still has a role.
    cell.setTapHeaderBlock(weakGuard(self(), [this](RecommendRoleCell& row) {
        if (row.role()) openRolePage(*row.role());
    }));
    cell.setCategoryBlock(weakGuard(self(), [this](RecommendRoleCell& row) {
        if (row.role()) openRoleType(*row.role());
    }));
    cell.setAttentionBlock(weakGuard(self(), [this](RecommendRoleCell& row) {
        if (!row.role()) return;
        // The mode at tap time decides: signed in follows directly, signed out goes through the
        // login gate.
        if (currentRecommendType_ == kLoggedInFeed)
            followRole(row.role());
        else
            followSignedOut(row.role());
    }));
}

void TopRecommendViewController::openRolePage(const RoleModel& role) {
    VirtualRoleInfoScreen::pushOn(navigationController(), role.id, role.roleName());
}

void TopRecommendViewController::openRoleType(const RoleModel& role) {
    auto [screen, list] = NamedScreen<RoleListByTypeScreen>::make();
    // A missing registration logs a warning and opens nothing.
    if (!list) {
        qCWarning(logUi) << "The role-type list is not registered";
        return;
    }
    list->setRoleTypeId(role.fk_role_type_id);
    // Without a navigation controller the screen is made but not shown.
    if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void TopRecommendViewController::followRole(const std::shared_ptr<RoleModel>& role) {
    // Held weakly, so the reply does nothing once the role object is gone.
    std::weak_ptr<RoleModel> followed = role;
    attentionVirtualRoleWithRoleId(
        role->id, true,
        weakGuard(self(),
                  [this, followed](const std::shared_ptr<AttentionVirtualRoleResult>&) {
                      auto gone = followed.lock();
                      // Whatever the reply says, the followed role's slot in the feed takes a
                      // random role removed from the pool. With an empty pool, or when the role is
                      // no longer in the feed, nothing changes; failures are ignored.
                      if (!gone || pool_.isEmpty()) return;
                      auto& items = questions();
                      for (qsizetype i = 0; i < items.size(); ++i) {
                          if (items[i] != gone) continue;
                          items[i] = pool_.takeAt(Random::shared().uniform(pool_.size()));
                          tableView()->reloadData();
                          return;
                      }
                  }),
        {});
}

void TopRecommendViewController::followSignedOut(const std::shared_ptr<RoleModel>& role) {
    RoleFollowGate::followRole(*this, role->id);
}

void TopRecommendViewController::praise(RecommentAnswerCell& cell) {
    const auto item = cell.recommentQuestionModel();
    // Rows without an answer do nothing.
    if (!item || !item->answerObj) return;
    const auto answer = item->answerObj;
    // Already praised: the row is refilled and a notice shown, and no request is sent.
    if (answer->xilied()) {
        // Praised already (from another row or screen): said so, sent once.
        cell.setRecommentQuestionModel(item);
        PraiseTapGate::sayPraised();
        return;
    }
    // Marked before the request and never undone.
    HomeCacheTool::saveXili(XiliCacheModel::initWithId(answer->id, true, Number(answer->xili_num)));
    // The row is held weakly, so a row freed before the reply is not refilled; the reply handler
    // does not guard the controller.
    std::weak_ptr<RecommentAnswerCell> weakRow =
        std::static_pointer_cast<RecommentAnswerCell>(cell.shared_from_this());
    APITools::saveXiLiWithParam(
        SaveXiLiParam::paramWithAid(answer->id, AppDelegate::user()->userid),
        [weakRow, answer](const std::shared_ptr<SaveXiLiResult>& result) {
            if (auto row = weakRow.lock()) row->setRecommentQuestionModel(row->recommentQuestionModel());
            // Success shows the answerer's name with the +1; otherwise it shows the server
            // message, or an empty string when there is none.
            const QString text = result->success()
                                     ? QStringLiteral("和%1亲密度+1，每天最多15").arg(answer->hf_user_name)
                                     : (result->sysResp() ? result->sysResp()->msg : QString());
            TipLabel::showToastWithMessage(text, 1.0, TipLabel::locationMiddle);
        },
        APITools::ignoreFailure());
}

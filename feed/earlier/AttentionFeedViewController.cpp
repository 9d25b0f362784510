/*
 * Runs the followed feed, which shows activity records (DynamicModel) or role records (RoleModel)
 * according to activityKindNow at each load. All rows come from the lazily built dynamics() list,
 * one record per section with one row each. Pull and push refresh set the page number and go
 * through loadPage, which picks the activity or the role request; replies are handed to
 * list_paging::takePage, replacing on pull and appending on push, then the table reloads and
 * refreshing ends. Heights come from off-screen template cells cached by key, and a tap on an
 * activity row marks it read and opens its question.
 */
#include "feed/earlier/AttentionFeedViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/DynamicModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/LogoutDynamicListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/DynamicListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "feed/RoleFollowGate.h"
#include "feed/RowRefill.h"
#include "feed/earlier/cells/LoginDynamicCell.h"
#include "feed/earlier/cells/LogoutDynamicCell.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/AttentionAnswerRow.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/UITableViewCellExtension.h"

AttentionFeedViewController::~AttentionFeedViewController() = default;

quint64 AttentionFeedViewController::currentDynamicType() {
    // Recomputed on every call from activityKindNow and stored, so currentDynamicType_ holds the
    // kind of the latest call.
    currentDynamicType_ = activityKindNow() ? kActivityKind : kRoleKind;
    return currentDynamicType_;
}

QList<std::shared_ptr<Record>>& AttentionFeedViewController::dynamics() {
    // Built on the first call only: for the activity kind it starts from the records cached under
    // cacheKey, keeping those that are DynamicModel; for the role kind it starts empty. Later
    // calls return the same list, which callers change in place.
    if (!dynamics_) {
        QList<std::shared_ptr<Record>> list;
        if (currentDynamicType() == kActivityKind)
            for (const auto& q : HomeCacheTool::questionsWithCategoryName(cacheKey()))
                if (auto d = std::dynamic_pointer_cast<DynamicModel>(q)) list << d;
        dynamics_ = std::move(list);
    }
    return *dynamics_;
}

std::shared_ptr<ExtensionUILabel> AttentionFeedViewController::tableHeaderView() {
    if (!tableHeaderView_) {
        const CGFloat width = UIScreen::mainScreen().bounds().size.width;
        // Screen width by 25 pt with the text on the bottom edge; made once, then set above the
        // table on each successful role page.
        tableHeaderView_ = ExtensionUILabel::create(CGRect(0, 0, width, 25));
        textstyle::lightBody().apply(*tableHeaderView_);
        tableHeaderView_->setBackgroundColor(palette::background());
        tableHeaderView_->setTextAlignment(NSTextAlignment::center);
        tableHeaderView_->setVerticalAlignment(ExtensionUILabel::alignBottom);
        tableHeaderView_->setText(recommendHeaderText());
    }
    return tableHeaderView_;
}

void AttentionFeedViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    tableView()->setEstimatedRowHeight(kEstimatedRowHeight);
    NotificationCenter::defaultCenter().addObserver(
        observers_, kLoginStateChangeNotification,
        weakGuard(feedSelf(), [this](const Notification& notification) { LoginStateChange(notification); }));
    setHeaderPullRefresh(true, true);
}

void AttentionFeedViewController::pullRefresh(qint64 page) {
    pageParam()->setStr_num(page);
    loadPage(RefreshType::replace);
}

void AttentionFeedViewController::pushRefresh(qint64 page) {
    pageParam()->setStr_num(page);
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    loadPage(RefreshType::append);
}

void AttentionFeedViewController::LoginStateChange(const Notification&) {
    // Records are dropped and the table emptied before the header refresh starts, so rows of the
    // old login state do not stay on screen while the new page loads.
    dynamics().clear();
    tableView()->reloadData();
    UIScrollViewPullwick::headerBeginRefreshing(*tableView());
}

void AttentionFeedViewController::loadPage(RefreshType refreshType) {
    const quint64 kind = currentDynamicType();
    // The kind can change without a login message (the login switch turning
    // on): records of the other kind do not stay under the new kind's rows.
    auto& records = dynamics();
    // The first record's type stands for the whole list: for example role records held while the
    // kind is now activity give heldActivity false against true, so the list is cleared before the
    // activity page loads.
    const bool heldActivity = !records.isEmpty() && std::dynamic_pointer_cast<DynamicModel>(records.first());
    if (!records.isEmpty() && heldActivity != (kind == kActivityKind)) {
        records.clear();
        tableView()->reloadData();
    }
    if (kind == kActivityKind)
        loadActivity(refreshType);
    else
        loadRoleList(refreshType);
}

void AttentionFeedViewController::loadActivity(RefreshType refreshType) {
    UITableView& table = *tableView();
    // Activity pages show no recommendation header; the footer is removed only when followsUsers
    // holds.
    table.setTableHeaderView(nullptr);
    if (followsUsers()) table.setTableFooterView(nullptr);
    // Read once before sending, so the failure toast follows the state at request time, not at
    // reply time.
    const bool toast = followsUsers();
    sendActivityRequest(
        weakGuard(feedSelf(),
                  [this, refreshType](const std::shared_ptr<LoginDynamicListResult>& result) {
                      // A reply that failedUnreadable reports stops here, before the records, the
                      // table or the refresh state are touched.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      auto& records = dynamics();
                      if (result->success()) {
                          list_paging::takePage(*this, records, refreshType == RefreshType::replace,
                                                result->dynamics(), result->page);
                          // A long list is not stored again: the last short one stays.
                          if (!records.isEmpty() && records.size() <= kCacheLimit) {
                              QList<std::shared_ptr<QuestionModel>> stored;
                              for (const auto& r : records)
                                  if (auto d = std::dynamic_pointer_cast<DynamicModel>(r)) stored << d;
                              HomeCacheTool::SaveQuestions(stored, cacheKey());
                          }
                      } else {
                          pageLoadFailed();
                      }
                      tableView()->reloadData();
                      endRefresh();
                  }),
        [toast, ifAlive = weakGuard(feedSelf(), [this] { list_paging::transportFailed(*this); })] {
            if (toast) TipLabel::showToastWithMessage(failureText(), 1.0, TipLabel::locationBottom);
            ifAlive();
        });
}

void AttentionFeedViewController::loadRoleListWith(const std::shared_ptr<DynamicListParam>& param,
                                                   RefreshType refreshType) {
    APITools::LogoutDynamicListWithParam(
        param,
        weakGuard(feedSelf(),
                  [this, refreshType](const std::shared_ptr<LogoutDynamicListResult>& result) {
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      auto& records = dynamics();
                      if (result->success()) {
                          // The recommendation header is set only on a successful role page; a
                          // failed one leaves the table's header as it was.
                          tableView()->setTableHeaderView(tableHeaderView());
                          list_paging::takePage(*this, records, refreshType == RefreshType::replace,
                                                result->roles(), result->page);
                      } else {
                          pageLoadFailed();
                      }
                      tableView()->reloadData();
                      endRefresh();
                  }),
        [ifAlive = weakGuard(feedSelf(), [this] { list_paging::transportFailed(*this); })](const Error&) {
            TipLabel::showToastWithMessage(failureText(), 1.0, TipLabel::locationBottom);
            ifAlive();
        });
}

void AttentionFeedViewController::openRolePage(const RoleModel& role) {
    VirtualRoleInfoScreen::pushOn(navigationController(), role.id, role.roleName());
}

void AttentionFeedViewController::follow(const std::shared_ptr<RoleModel>& role) {
    RoleFollowGate::followRole(*this, role->id);
}

// ---- Table.

std::shared_ptr<Record> AttentionFeedViewController::recordAt(qint64 section) {
    const auto& records = dynamics();
    // Out-of-range sections, negative ones included, give nullptr, which the row, height and tap
    // methods treat as an unknown record.
    return section >= 0 && section < records.size() ? records[section] : nullptr;
}

bool AttentionFeedViewController::showsAsAnswer(const DynamicModel& model) const {
    // Answer rows need both the followsUsers state and a non-empty answerGroup; any other activity
    // record uses a LoginDynamicCell.
    return followsUsers() && !model.answerGroup.isEmpty();
}

DelegateAnswer<qint64> AttentionFeedViewController::numberOfSectionsInTableView(UITableView&) {
    return dynamics().size();
}

qint64 AttentionFeedViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

std::shared_ptr<UITableViewCell> AttentionFeedViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto record = recordAt(indexPath.section());
    // Each row is chosen by its record's own type, whatever the kind now.
    if (auto d = std::dynamic_pointer_cast<DynamicModel>(record)) {
        markShown(*d);
        if (showsAsAnswer(*d)) {
            // When AttentionAnswerRow gives no cell, the record falls through to a
            // LoginDynamicCell chosen by its identifier.
            if (auto row = AttentionAnswerRow::cellWithTableView(table)) {
                AttentionAnswerRow::of(row.get())->setDynamic(d);
                return row;
            }
        }
        auto cell =
            LoginDynamicCell::cellWithTableView(table, LoginDynamicCell::IdentifierWithDynamicModel(*d));
        cell->setDynamicModel(d);
        return cell;
    }
    if (auto role = std::dynamic_pointer_cast<RoleModel>(record)) {
        auto cell = LogoutDynamicCell::cellWithTableView(table);
        cell->setRole(role);
        cell->setIndexPath(indexPath);
        // The follow block keeps only a weak reference to the role, so a tap after the record is
        // gone follows nobody.
        std::weak_ptr<RoleModel> weakRole = role;
        cell->setAttentionBlock(weakGuard(feedSelf(), [this, weakRole] {
            auto shown = weakRole.lock();
            if (shown) follow(shown);
        }));
        // An empty block leaves the avatar tap with no action here.
        cell->setTapHeaderBlock({});
        wireRoleRow(*cell, role);
        return cell;
    }
    // A null or unknown record still gets a blank cell, so no row goes without one.
    return UITableViewCell::create();
}

CGFloat AttentionFeedViewController::measure(UITableView& table, const QString& key,
                                             const std::function<std::shared_ptr<UITableViewCell>()>& make,
                                             const std::function<void(UITableViewCell&)>& fill) {
    // One template per key is kept in cacheOffScreenCell and refilled for each measure. If make
    // gives nothing, the empty entry the lookup created is removed and -1 is returned, which
    // callers read as no height.
    auto& cell = cacheOffScreenCell()[key];
    if (!cell) cell = make();
    if (!cell) {
        cacheOffScreenCell().remove(key);
        return -1;
    }
    fill(*cell);
    // The width is the table's and the height open; 1 pt is added to the fitted height, so a fit
    // of 120 gives 121.
    return UITableViewCellExtension::getHeightWithBounds(*cell, CGRect(0, 0, table.bounds().width(), 0)) + 1;
}

DelegateAnswer<CGFloat> AttentionFeedViewController::heightForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    const auto record = recordAt(indexPath.section());
    if (auto d = std::dynamic_pointer_cast<DynamicModel>(record)) {
        markShown(*d);
        if (showsAsAnswer(*d)) {
            const CGFloat h = measure(
                table, answerTemplateKey(), [] { return AttentionAnswerRow::makeRow(); },
                [d](UITableViewCell& row) {
                    if (auto* answer = AttentionAnswerRow::of(&row)) answer->setDynamic(d);
                });
            // A negative height means no answer template could be made, so the record is measured
            // as a login row, matching the fallback in cellForRowAtIndexPath.
            if (h >= 0) return h;
        }
        const QString identifier = LoginDynamicCell::IdentifierWithDynamicModel(*d);
        return measure(
            table, identifier, [identifier] { return LoginDynamicCell::create(identifier); },
            [d](UITableViewCell& row) { static_cast<LoginDynamicCell&>(row).setDynamicModel(d); });
    }
    if (auto role = std::dynamic_pointer_cast<RoleModel>(record)) {
        return measure(
            table, logoutTemplateKey(), [] { return LogoutDynamicCell::create(); },
            [role](UITableViewCell& row) { static_cast<LogoutDynamicCell&>(row).setRole(role); });
    }
    // Matching the blank cell, an unknown record gets zero height.
    return 0.0;
}

Implemented AttentionFeedViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                 const IndexPath& indexPath) {
    // Role rows take no tap.
    auto d = std::dynamic_pointer_cast<DynamicModel>(recordAt(indexPath.section()));
    if (!d) return Implemented::yes;
    // Marked read first, so the refill or reload that follows sees the read mark.
    HomeCacheTool::setReadWithId(d->id);
    if (refillsTappedRow()) {
        // After kRefillDelay the row at indexPath is refilled only if its cell still shows the
        // same record, as a LoginDynamicCell or an answer row; a reused cell now holding another
        // record is left alone.
        row_refill::later<DynamicModel>(kRefillDelay, table, indexPath, d,
                                        [](UITableViewCell& row, const std::shared_ptr<DynamicModel>& shown) {
                                            if (auto* cell = dynamic_cast<LoginDynamicCell*>(&row)) {
                                                if (cell->dynamicModel() == shown)
                                                    cell->setDynamicModel(shown);
                                            } else if (auto* answer = AttentionAnswerRow::of(&row)) {
                                                if (answer->dynamic() == shown) answer->setDynamic(shown);
                                            }
                                        });
    } else {
        table.reloadData();
    }
    const auto param =
        QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, d->id, d->title, d->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), d, param, true);
    return Implemented::yes;
}

#include "honor/IntimacyViewController.h"

#include "api/client/APITools.h"
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/Number.h"
#include "api/records/UserModel.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/UpdateLevelResult.h"
#include "api/requests/IntimacyListParam.h"
#include "api/requests/UpdateIntimacyParam.h"
#include "api/requests/UpdateLevel2Param.h"
#include "api/requests/UpdateLevel3Param.h"
#include "honor/IntimacyAuditorView.h"
#include "honor/IntimacyHeaderView.h"
#include "honor/IntimacyTableViewCell.h"
#include "honor/IntimacyTipView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/IntimacyTipScreen.h"
#include "shell/VirtualRoleInfoScreen.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"

#include <algorithm>

namespace {

constexpr float kIntimacyClaimToastSeconds = 0.5f;
constexpr float kIntimacyLastPageToastSeconds = 1.0f;
constexpr CGFloat kIntimacyRulesButtonSide = 40;
constexpr CGFloat kIntimacyRulesSpace = -15;
constexpr long kIntimacyRulesTab = 2;
constexpr long kIntimacyAuditorTab = 0;

}  // namespace

std::shared_ptr<IntimacyViewController> IntimacyViewController::create() {
    return std::shared_ptr<IntimacyViewController>(new IntimacyViewController());
}

IntimacyViewController::IntimacyViewController() = default;
IntimacyViewController::~IntimacyViewController() = default;

QString IntimacyViewController::titleText() { return QStringLiteral("亲密度"); }
QString IntimacyViewController::lastPageText() { return QStringLiteral("已到最后一页"); }
QString IntimacyViewController::tipText(qint64 count) {
    return QStringLiteral(" 有 %1 枚 待领取成就 O(∩_∩)O~").arg(count);
}

std::shared_ptr<IntimacyListParam> IntimacyViewController::intimacyListParam() {
    if (!intimacyListParam_) {
        const auto user = AppDelegate::user();
        intimacyListParam_ = IntimacyListParam::paramWithUserId(user->userid, user->userKey(), 0);
    }
    return intimacyListParam_;
}

// ---- Life cycle.

void IntimacyViewController::loadView() {
    BaseTableViewController::loadView();
    auto root = viewIfLoaded();
    tipLabel_ = UILabel::create();
    textstyle::pale13().apply(*tipLabel_);
    tipLabel_->setBackgroundColor(palette::grey245());
    tipLabel_->setHidden(true);
    root->addSubview(tipLabel_);
    tipLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(root.get());
        m.leading().equalTo(root->leadingAnchor());
        m.trailing().equalTo(root->trailingAnchor());
        m.height().equalTo(0.0);
    });
    // The list starts below the strip.
    auto table = tableView();
    table->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(tipLabel_->bottomAnchor());
        m.leading().equalTo(root->leadingAnchor());
        m.trailing().equalTo(root->trailingAnchor());
        m.bottom().equalTo(root.get());
    });
}

void IntimacyViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    tableView()->setSectionHeaderHeight(kHeaderHeight);
    setHeaderPullRefresh(true, true);

    tipButton_ = UIButton::create(CGRect(0, 0, kIntimacyRulesButtonSide, kIntimacyRulesButtonSide));
    tipButton_->setTitle(QStringLiteral("规则"), UIControlState::normal);
    tipButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    tipButton_->setAdjustsImageWhenHighlighted(false);
    std::weak_ptr<IntimacyViewController> weak = self();
    tipButton_->addTarget(
        weak, [weak](UIControl&) { if (auto page = weak.lock()) page->tipButtonClick(); },
        UIControlEvents(UIControlEvent::touchUpInside));
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItemExtension::itemFixedSpaceWith(kIntimacyRulesSpace), UIBarButtonItem::createWithCustomView(tipButton_)});
}

// ---- Loading.

void IntimacyViewController::pullRefresh(qint64) {
    intimacyListParam()->setStr_num(1);
    getIntimacyListtWithRefreshType(0);
}

void IntimacyViewController::pushRefresh(qint64 page) {
    if (isLastPage()) {
        TipLabel::showToastWithMessage(lastPageText(), kIntimacyLastPageToastSeconds, TipLabel::locationBottom);
        endRefresh();
        return;
    }
    intimacyListParam()->setStr_num(page);
    getIntimacyListtWithRefreshType(1);
}

void IntimacyViewController::getIntimacyListtWithRefreshType(quint64 refreshType) {
    std::weak_ptr<IntimacyViewController> weak = self();
    APITools::IntimacyListWithParam(
        intimacyListParam(),
        [weak, refreshType](const std::shared_ptr<IntimacyListResult>& result) {
            auto page = weak.lock();
            if (!page) return;
            if (result->success()) {
                if (refreshType == 0) page->intimacysArray_.clear();
                for (const auto& group : result->data)
                    if (group) page->intimacysArray_.append(group);
                page->calculateIsLastPageCurrentCount(page->intimacysArray_.size(),
                                                      result->page ? result->page->size : 0,
                                                      result->page ? result->page->count : 0);
                page->relationCont_ = std::max<qint64>(0, result->sum);
                page->updateData();
            } else {
                page->pageLoadFailed();
            }
            page->endRefresh();
        },
        [weak](const Error&) {
            auto page = weak.lock();
            if (!page) return;
            page->pageLoadFailed();
            page->endRefresh();
        });
}

void IntimacyViewController::updateData() {
    std::stable_sort(intimacysArray_.begin(), intimacysArray_.end(),
                     [](const std::shared_ptr<IntimacyGroupModel>& a, const std::shared_ptr<IntimacyGroupModel>& b) {
                         return IntimacyGroupModel::pageOrder(*a, *b);
                     });
    const bool waiting = relationCont_ != 0;
    tipLabel_->setHidden(!waiting);
    tipLabel_->setText(waiting ? tipText(relationCont_) : QString());
    tipLabel_->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(waiting ? kTipHeight : 0.0); });
    if (auto root = viewIfLoaded()) {
        root->setNeedsUpdateConstraints();
        root->layoutIfNeeded();
    }
    tableView()->reloadData();
}

// ---- Claims.

QString IntimacyViewController::claimKey(const std::shared_ptr<IntimacyModel>& row, Reward reward) {
    return row->roleId + QLatin1Char('#') + QString::number(int(reward));
}

bool IntimacyViewController::beginClaim(const std::shared_ptr<IntimacyModel>& row, Reward reward) {
    if (!row) return false;
    const QString key = claimKey(row, reward);
    // A second confirm before the first reply would claim twice.
    if (claimsInFlight_.contains(key)) return false;
    claimsInFlight_.insert(key);
    return true;
}

void IntimacyViewController::lowerCount() { relationCont_ = std::max<qint64>(0, relationCont_ - 1); }

std::shared_ptr<IntimacyGroupModel> IntimacyViewController::groupOf(const std::shared_ptr<IntimacyModel>& row) const {
    for (const auto& group : intimacysArray_)
        if (group && group->rotalScores.contains(row)) return group;
    return nullptr;
}

void IntimacyViewController::updateIntimacyWithParam(const std::shared_ptr<UpdateIntimacyParam>& param,
                                                     CompleteBlock complete) {
    updateIntimacy(param, std::move(complete), {});
}

void IntimacyViewController::updateIntimacy(const std::shared_ptr<UpdateIntimacyParam>& param, CompleteBlock complete,
                                            std::function<void()> settled) {
    std::weak_ptr<IntimacyViewController> weak = self();
    APITools::UpdateIntimacyWithParam(
        param,
        [weak, complete, settled](const std::shared_ptr<IntimacyListResult>& result) {
            auto page = weak.lock();
            if (!page) return;
            if (settled) settled();
            if (!result->success()) return;
            page->lowerCount();
            if (complete) complete(result);
        },
        [weak, settled](const Error&) {
            if (weak.lock() && settled) settled();
        });
}

void IntimacyViewController::claimRelation(const std::shared_ptr<IntimacyModel>& row, const QString& relation) {
    if (!beginClaim(row, Reward::relation)) return;
    const auto user = AppDelegate::user();
    auto param = UpdateIntimacyParam::paramWithUserId(user->userid, user->userKey(), row->roleId);
    param->level_1 = true;
    param->level_2 = row->level_2;
    param->level_3 = row->level_3;
    param->level_4 = row->level_4;
    param->relation = relation;
    std::weak_ptr<IntimacyViewController> weak = self();
    const QString key = claimKey(row, Reward::relation);
    std::weak_ptr<IntimacyModel> weakRow = row;
    updateIntimacy(
        param,
        [weak, weakRow, relation](const std::shared_ptr<IntimacyListResult>&) {
            auto page = weak.lock();
            auto r = weakRow.lock();
            if (!page || !r) return;
            r->level_1 = true;
            r->relation = relation;
            page->updateData();
            TipLabel::showToastWithMessage(QStringLiteral("领取 [ %1 ] 关系成功").arg(relation), kIntimacyClaimToastSeconds,
                                           TipLabel::locationBottom);
        },
        [weak, key] {
            if (auto page = weak.lock()) page->endClaim(key);
        });
}

void IntimacyViewController::claimRedName(const std::shared_ptr<IntimacyModel>& row) {
    if (!beginClaim(row, Reward::redName)) return;
    const auto user = AppDelegate::user();
    auto param = UpdateIntimacyParam::paramWithUserId(user->userid, user->userKey(), row->roleId);
    param->level_1 = row->level_1;
    param->level_2 = row->level_2;
    param->level_3 = row->level_3;
    param->level_4 = true;
    // The row's own relation, never one claimed for another role.
    param->relation = row->relation.isNull() ? QStringLiteral("") : row->relation;
    std::weak_ptr<IntimacyViewController> weak = self();
    const QString key = claimKey(row, Reward::redName);
    std::weak_ptr<IntimacyModel> weakRow = row;
    updateIntimacy(
        param,
        [weak, weakRow](const std::shared_ptr<IntimacyListResult>&) {
            auto page = weak.lock();
            auto r = weakRow.lock();
            if (!page || !r) return;
            r->level_4 = true;
            page->updateData();
            TipLabel::showToastWithMessage(QStringLiteral("领取红名成功"), kIntimacyClaimToastSeconds, TipLabel::locationBottom);
        },
        [weak, key] {
            if (auto page = weak.lock()) page->endClaim(key);
        });
}

void IntimacyViewController::claimJunior(const std::shared_ptr<IntimacyModel>& row) { claimLevel(row, false); }
void IntimacyViewController::claimSenior(const std::shared_ptr<IntimacyModel>& row) { claimLevel(row, true); }

void IntimacyViewController::claimLevel(const std::shared_ptr<IntimacyModel>& row, bool senior) {
    const Reward reward = senior ? Reward::senior : Reward::junior;
    if (!beginClaim(row, reward)) return;
    const auto user = AppDelegate::user();
    const QString key = claimKey(row, reward);
    std::weak_ptr<IntimacyViewController> weak = self();
    std::weak_ptr<IntimacyModel> weakRow = row;
    auto done = [weak, weakRow, key, senior](const std::shared_ptr<UpdateLevelResult>& result) {
        auto page = weak.lock();
        if (!page) return;
        page->endClaim(key);
        auto r = weakRow.lock();
        if (!result->success() || !r) return;
        if (senior)
            r->level_3 = true;
        else
            r->level_2 = true;
        if (auto group = page->groupOf(r)) {
            group->setPresentTime(result->presentTime);
            group->setPrerogativeTime(result->failureTime);
        }
        page->lowerCount();
        page->updateData();
        TipLabel::showToastWithMessage(senior ? QStringLiteral("领取高级带盐成功") : QStringLiteral("领取初级带盐成功"),
                                       kIntimacyClaimToastSeconds, TipLabel::locationBottom);
        page->alertIntimacyViewWithRoleImageUrl(r->photoUrl, r->roleName);
    };
    auto failed = [weak, key](const Error&) {
        if (auto page = weak.lock()) page->endClaim(key);
    };
    if (senior) {
        auto param = UpdateLevel3Param::paramWithUserKey(user->userKey(), user->userid, row->roleId, Number(row->obtain),
                                                         Number(row->obtainBy), Number(row->totalScore), row->relation,
                                                         true);
        APITools::UpdateLevel3WithParam(param, done, failed);
    } else {
        auto param = UpdateLevel2Param::paramWithUserKey(user->userKey(), user->userid, row->roleId, Number(row->obtain),
                                                         Number(row->obtainBy), Number(row->totalScore), row->relation,
                                                         true);
        APITools::UpdateLevel2WithParam(param, done, failed);
    }
}

void IntimacyViewController::alertIntimacyViewWithRoleImageUrl(const QString& url, const QString& name) {
    auto card = IntimacyAuditorView::intimacyAuditorView();
    card->setRoleIconUrl(url);
    card->setRoleName(name);
    auto alert = FDAlertView::create();
    alert->setContentView(card);
    std::weak_ptr<FDAlertView> weakAlert = alert;
    card->auditorHandler = [] { IntimacyTipScreen::open(UIScreen::mainScreen().bounds(), kIntimacyAuditorTab); };
    card->cancelHandler = [weakAlert] {
        if (auto a = weakAlert.lock()) a->hide();
    };
    card->confirmHandler = [weakAlert] {
        if (auto a = weakAlert.lock()) a->hide();
    };
    alert->showWithAnimation(false);
}

void IntimacyViewController::tipButtonClick() {
    auto tip = IntimacyTipView::create();
    tip->initWithFrame(UIScreen::mainScreen().bounds());
    tip->alertView();
    tip->selectedIdex(kIntimacyRulesTab);
}

void IntimacyViewController::openRole(const std::shared_ptr<IntimacyModel>& row) {
    auto screen = TypeRegistry::create<UIViewController>(VirtualRoleInfoScreen::screenTypeName());
    auto* role = dynamic_cast<VirtualRoleInfoScreen*>(screen.get());
    auto nav = navigationController();
    if (!role || !nav || !row) {
        qCWarning(logUi) << "no role page to open";
        return;
    }
    role->setVirtualRoleId(row->roleId);
    role->setVirtualRoleName(row->roleName);
    nav->pushViewController(screen, true);
}

// ---- Table.

DelegateAnswer<qint64> IntimacyViewController::numberOfSectionsInTableView(UITableView&) {
    return intimacysArray_.size();
}

qint64 IntimacyViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    if (section < 0 || section >= intimacysArray_.size()) return 0;
    const auto& group = intimacysArray_[section];
    return group && group->expand ? group->rotalScores.size() : 0;
}

DelegateAnswer<CGFloat> IntimacyViewController::heightForHeaderInSection(UITableView&, qint64) {
    return kHeaderHeight;
}

DelegateAnswer<CGFloat> IntimacyViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kRowHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> IntimacyViewController::viewForHeaderInSection(UITableView& table,
                                                                                       qint64 section) {
    auto header = IntimacyHeaderView::headerViewWithTableView(table);
    header->setGroup(section >= 0 && section < intimacysArray_.size() ? intimacysArray_[section] : nullptr);
    std::weak_ptr<IntimacyViewController> weak = self();
    header->arrowBlock = [weak](IntimacyHeaderView&) {
        if (auto page = weak.lock()) page->tableView()->reloadData();
    };
    return std::static_pointer_cast<UIView>(header);
}

std::shared_ptr<UITableViewCell> IntimacyViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    auto cell = IntimacyTableViewCell::cellWithTableView(table);
    std::shared_ptr<IntimacyModel> row;
    if (indexPath.section() < intimacysArray_.size()) {
        const auto& group = intimacysArray_[indexPath.section()];
        if (group && indexPath.row() < group->rotalScores.size()) row = group->rotalScores[indexPath.row()];
    }
    cell->setIntimacy(row);
    std::weak_ptr<IntimacyViewController> weak = self();
    std::weak_ptr<IntimacyModel> weakRow = row;
    cell->relationBlock = [weak, weakRow](const QString& relation) {
        auto page = weak.lock();
        auto r = weakRow.lock();
        if (page && r) page->claimRelation(r, relation);
    };
    cell->chuJiBlock = [weak, weakRow] {
        auto page = weak.lock();
        auto r = weakRow.lock();
        if (page && r) page->claimJunior(r);
    };
    cell->gaoJiBlock = [weak, weakRow] {
        auto page = weak.lock();
        auto r = weakRow.lock();
        if (page && r) page->claimSenior(r);
    };
    cell->redNameBlock = [weak, weakRow] {
        auto page = weak.lock();
        auto r = weakRow.lock();
        if (page && r) page->claimRedName(r);
    };
    cell->headerBlock = [weak, weakRow] {
        auto page = weak.lock();
        auto r = weakRow.lock();
        if (page && r) page->openRole(r);
    };
    cell->setHidden(false);
    return cell;
}

Implemented IntimacyViewController::didEndDisplayingCell(UITableView&, UITableViewCell& cell, const IndexPath&) {
    if (auto* row = dynamic_cast<IntimacyTableViewCell*>(&cell)) row->stop();
    return Implemented::yes;
}

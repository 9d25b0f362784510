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
#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/ListPaging.h"
#include "shell/OtherUserInfoScreen.h"
#include "social/AttentionEditBar.h"
#include "social/AttentionRealUserCell.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

std::shared_ptr<AttentionRealUserViewController> AttentionRealUserViewController::create() {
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

UIView* AttentionRealUserViewController::bottonView() const {
    return bar_ ? bar_->bottonView() : nullptr;
}
UILabel* AttentionRealUserViewController::numberLabel() const {
    return bar_ ? bar_->numberLabel() : nullptr;
}
UIButton* AttentionRealUserViewController::barButton() const {
    return bar_ ? bar_->barButton() : nullptr;
}

// ---- Life cycle.

void AttentionRealUserViewController::loadView() {
    BaseTableViewController::loadView();
    std::weak_ptr<AttentionRealUserViewController> weak = self();
    bar_ = AttentionEditBar::install(*view(), [weak] {
        if (auto screen = weak.lock()) screen->batchCancelAttention();
    });
    updateConstraints();
}

void AttentionRealUserViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    setHeaderPullRefresh(true, true);
    std::weak_ptr<AttentionRealUserViewController> weak = self();
    navigationEditButton_ = AttentionEditBar::installEditButton(*this, [weak](UIButton& button) {
        if (auto screen = weak.lock()) screen->editButtonClick(button);
    });
}

// ---- Paging.

void AttentionRealUserViewController::pullRefresh(qint64) {
    attentionUserListParam()->setStr_num(1);
    getAttentionUserListWithRefreshType(0);
}

void AttentionRealUserViewController::pushRefresh(qint64 page) {
    if (isLastPage()) {
        TipLabel::showToastWithMessage(AttentionEditBar::lastPageText(), 1.0, TipLabel::locationBottom);
        endRefresh();
        return;
    }
    attentionUserListParam()->setStr_num(page);
    getAttentionUserListWithRefreshType(1);
}

void AttentionRealUserViewController::getAttentionUserListWithRefreshType(quint64 refreshType) {
    auto param = attentionUserListParam();
    // The account may have changed since the record was made.
    param->userid = AppDelegate::user()->userid;
    std::weak_ptr<AttentionRealUserViewController> weak = self();
    APITools::AttentionUserListWithParam(
        param,
        [weak, refreshType](const std::shared_ptr<AttentionUserListResult>& result) {
            auto screen = weak.lock();
            if (!screen) return;
            // A pull-down starts afresh whatever the reply says.
            if (refreshType == 0) screen->userArray_.clear();
            if (result->success()) {
                for (const auto& model : result->data)
                    if (model) screen->userArray_.append(model);
                const qint64 size = result->page ? result->page->size : 0;
                const qint64 count = result->page ? result->page->count : 0;
                screen->calculateIsLastPageCurrentCount(screen->userArray_.size(), size, count);
            } else {
                screen->pageLoadFailed();
            }
            screen->updateSelectedNumber();
            screen->tableView()->reloadData();
            screen->endRefresh();
        },
        [weak](const Error&) {
            if (auto screen = weak.lock()) list_paging::transportFailed(*screen);
        });
}

// ---- Edit mode.

void AttentionRealUserViewController::editButtonClick(UIButton& button) {
    editButton_ = std::static_pointer_cast<UIButton>(button.shared_from_this());
    button.setSelected(!button.isSelected());
    edit_ = button.isSelected();
    for (const auto& model : userArray_) model->checked = false;
    if (bar_) bar_->setCount(0);
    updateConstraints();
    tableView()->reloadData();
}

void AttentionRealUserViewController::updateConstraints() {
    if (bar_) bar_->place(edit_, *tableView());
}

void AttentionRealUserViewController::updateSelectedNumber() {
    qint64 count = 0;
    for (const auto& model : userArray_)
        if (model->checked && !model->fk_user_id.isEmpty()) ++count;
    if (bar_) bar_->setCount(count);
}

void AttentionRealUserViewController::batchCancelAttention() {
    QStringList ids;
    for (const auto& model : userArray_)
        if (model->checked) ids << model->fk_user_id;
    auto user = AppDelegate::user();
    auto param =
        BatchCancelAttentionUserParam::paramWithUserId(user->userid, user->userKey(), AttentionEditBar::joinIds(ids));
    std::weak_ptr<AttentionRealUserViewController> weak = self();
    APITools::BatchCancelAttentionUserWithParam(
        param,
        [weak](const std::shared_ptr<MessageResult>& result) {
            auto screen = weak.lock();
            if (!screen) return;
            if (!result->success()) {
                TipLabel::showToastWithMessage(AttentionEditBar::unfollowFailedText(), 1.0, TipLabel::locationMiddle);
                return;
            }
            TipLabel::showToastWithMessage(AttentionEditBar::unfollowDoneText(), 1.0, TipLabel::locationMiddle);
            if (auto button = screen->editButton_) screen->editButtonClick(*button);
            // Back to the first page, as a pull-down loads it.
            screen->setNextPage(1);
            screen->attentionUserListParam()->setStr_num(1);
            screen->getAttentionUserListWithRefreshType(0);
        },
        {});
}

void AttentionRealUserViewController::cancelAttentionUser(const std::shared_ptr<AttentionUserModel>& model,
                                                          const IndexPath&) {
    if (!model) return;
    auto param = AttentionUserParam::paramWithUserId(model->fk_user_id, AppDelegate::user()->userid, QStringLiteral("false"));
    std::weak_ptr<AttentionRealUserViewController> weak = self();
    APITools::AttentionUserWithParam(
        param,
        [weak, model](const std::shared_ptr<AttentionUserResult>& result) {
            auto screen = weak.lock();
            if (!screen) return;
            if (!result->success()) {
                TipLabel::showToastWithMessage(AttentionEditBar::unfollowFailedText(), 1.0, TipLabel::locationMiddle);
                return;
            }
            // The rows may have been reloaded meanwhile: the record itself goes.
            screen->userArray_.removeOne(model);
            screen->updateSelectedNumber();
            screen->tableView()->reloadData();
            TipLabel::showToastWithMessage(AttentionEditBar::unfollowDoneText(), 1.0, TipLabel::locationMiddle);
        },
        {});
}

std::vector<std::shared_ptr<UIButton>> AttentionRealUserViewController::rightButtonsWithTitle(const QString& title) {
    auto button = UIButton::create();
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    button->setBackgroundColor(palette::accent());
    // Built but not handed back: rows offer no swipe button.
    return {};
}

// ---- Table.

DelegateAnswer<qint64> AttentionRealUserViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 AttentionRealUserViewController::numberOfRowsInSection(UITableView&, qint64) {
    return userArray_.size();
}

DelegateAnswer<CGFloat> AttentionRealUserViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return AttentionEditBar::kRowHeight;
}

DelegateAnswer<CGFloat> AttentionRealUserViewController::estimatedHeightForRowAtIndexPath(UITableView&,
                                                                                         const IndexPath&) {
    return AttentionEditBar::kRowHeight;
}

std::shared_ptr<UITableViewCell> AttentionRealUserViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                        const IndexPath& indexPath) {
    auto cell = AttentionRealUserCell::cellWithTableView(table);
    if (indexPath.row() < 0 || indexPath.row() >= userArray_.size()) return cell;
    const auto model = userArray_[indexPath.row()];
    cell->setIndexPath(indexPath);
    cell->setRightSwipeButtons(rightButtonsWithTitle(AttentionEditBar::unfollowText()));
    cell->setSwipeDelegate(std::static_pointer_cast<UITableViewCellSwipeDelegate>(self()));

    if (auto leading = cell->iconLeading())
        leading->setConstant(edit_ ? AttentionEditBar::kEditIconLeading : AttentionEditBar::kNormalIconLeading);
    if (UIButton* check = cell->checkButton()) {
        check->setHidden(!edit_);
        check->setSelected(model->checked);
    }
    if (UIButton* mutual = cell->attentionButton()) mutual->setHidden(!model->attented);
    if (UIImageView* icon = cell->iconImageView()) {
        auto iconView = std::static_pointer_cast<UIImageView>(icon->shared_from_this());
        ImageLoader::shared()->load(iconView, model->icon_url, UIImage());
    }
    if (UILabel* title = cell->titleLabel()) title->setText(model->user_name);
    if (UIButton* publish = cell->publishButton()) publish->setTitle(model->attentionnum, UIControlState::normal);
    if (UIButton* xili = cell->xiliButton()) xili->setTitle(model->xilinum, UIControlState::normal);

    std::weak_ptr<AttentionRealUserViewController> weak = self();
    cell->setCheckBlock([weak, model](bool checked) {
        model->checked = checked;
        if (auto screen = weak.lock()) screen->updateSelectedNumber();
    });
    cell->setIconClick([weak, model] {
        auto screen = weak.lock();
        if (!screen) return;
        auto space = TypeRegistry::create<UIViewController>(OtherUserInfoScreen::screenTypeName());
        auto* opener = dynamic_cast<OtherUserInfoScreen*>(space.get());
        UINavigationController* nav = screen->navigationController();
        if (!opener || !nav) return;
        opener->setOtherUserId(model->fk_user_id);
        nav->pushViewController(space, true);
    });
    cell->setNeedsLayout();
    return cell;
}

// ---- Swipe buttons.

DelegateAnswer<bool> AttentionRealUserViewController::swipeTableCellCanSwipe(UITableViewCell&) {
    return true;
}

DelegateAnswer<bool> AttentionRealUserViewController::swipeTableCellShouldHideOthers(UITableViewCell&) {
    return true;
}

Implemented AttentionRealUserViewController::swipeTableCellDidChangeState(UITableViewCell&,
                                                                         UITableViewCellSwipeState state) {
    qCDebug(logUi) << "followed user row swipe state" << int(state);
    return Implemented::yes;
}

DelegateAnswer<bool> AttentionRealUserViewController::swipeTableCellTappedRightButton(UITableViewCell& cell, int) {
    cell.hideSwipe(true);
    auto* row = dynamic_cast<AttentionRealUserCell*>(&cell);
    if (!row) return false;
    const qint64 index = row->indexPath().row();
    if (index >= 0 && index < userArray_.size()) cancelAttentionUser(userArray_[index], row->indexPath());
    return false;
}

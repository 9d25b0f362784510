#include "honor/SelectionRoleViewController.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MyHonorListResult.h"
#include "api/requests/MyHonorListParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AppDelegate.h"

namespace {
const QString kSelectionRoleCellId = QStringLiteral("SelectionRoleCell");
}

std::shared_ptr<SelectionRoleViewController> SelectionRoleViewController::create() {
    return std::shared_ptr<SelectionRoleViewController>(new SelectionRoleViewController());
}

SelectionRoleViewController::SelectionRoleViewController() = default;
SelectionRoleViewController::~SelectionRoleViewController() = default;

void SelectionRoleViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<SelectionRoleViewController, BaseViewController>("SelectionRoleViewController",
                                                                  "BaseViewController");
}

void SelectionRoleViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("荣誉"));
    auto me = std::static_pointer_cast<SelectionRoleViewController>(shared_from_this());
    auto confirmItem = UIBarButtonItem::createWithTitle(QStringLiteral("确定"));
    confirmItem->setTarget(me, &SelectionRoleViewController::confirm);
    navigationItem()->setRightBarButtonItem(confirmItem);
    tableView_ = UITableView::create(view()->bounds());
    tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    view()->addSubview(tableView_);
    loadHonors();
}

void SelectionRoleViewController::loadHonors() {
    auto request = MyHonorListParam::paramWithUserId(AppDelegate::user()->userid, 1);
    std::weak_ptr<SelectionRoleViewController> weak =
        std::static_pointer_cast<SelectionRoleViewController>(shared_from_this());
    APITools::MyHonorListWithParam(
        request,
        [weak](const std::shared_ptr<MyHonorListResult>& result) {
            auto me = weak.lock();
            if (!me || !result || !result->success()) return;
            me->honors_.clear();
            for (const auto& honor : result->data)
                if (honor) me->honors_.append(honor);
            // The slot's role starts chosen.
            me->chosen_ = -1;
            for (qint64 i = 0; me->selectRole_ && i < me->honors_.size(); ++i)
                if (!me->selectRole_->id.isEmpty() && me->honors_.at(i)->role_id == me->selectRole_->id) me->chosen_ = i;
            me->tableView_->reloadData();
        },
        {});
}

qint64 SelectionRoleViewController::numberOfRowsInSection(UITableView&, qint64) { return honors_.size(); }

std::shared_ptr<UITableViewCell> SelectionRoleViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kSelectionRoleCellId);
    if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kSelectionRoleCellId);
    const auto& honor = honors_.value(indexPath.row());
    cell->textLabel()->setText(honor ? honor->rolename : QString());
    cell->setAccessoryType(indexPath.row() == chosen_ ? UITableViewCellAccessoryType::checkmark
                                                      : UITableViewCellAccessoryType::none);
    return cell;
}

Implemented SelectionRoleViewController::didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    // At most one: a second tap on the chosen row chooses none.
    chosen_ = chosen_ == indexPath.row() ? -1 : indexPath.row();
    table.reloadData();
    return Implemented::yes;
}

void SelectionRoleViewController::confirm() {
    const auto honor = honors_.value(chosen_);
    if (honor) {
        auto role = std::make_shared<RoleModel>();
        role->id = honor->role_id;
        role->setRoleName(honor->user_name);
        role->setPhotoUrl(honor->photourl);
        role->canusecount = honor->canusecount;
        selectRole_ = role;
    } else {
        selectRole_.reset();
    }
    auto keep = shared_from_this();
    if (confirmBlock_) {
        auto block = confirmBlock_;
        block(std::static_pointer_cast<UIViewController>(keep));
    }
}

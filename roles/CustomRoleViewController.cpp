#include "roles/CustomRoleViewController.h"

#include "api/records/RoleModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "shell/CacheRoleModel.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

namespace {
constexpr CGFloat kCustomRoleTop = 64;
constexpr CGFloat kCustomRoleFieldHeight = 44;
const QString kCustomRoleCellId = QStringLiteral("CustomRoleCell");
}  // namespace

std::shared_ptr<CustomRoleViewController> CustomRoleViewController::create() {
    return std::shared_ptr<CustomRoleViewController>(new CustomRoleViewController());
}

CustomRoleViewController::CustomRoleViewController() = default;
CustomRoleViewController::~CustomRoleViewController() = default;

void CustomRoleViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<CustomRoleViewController, BaseViewController>("CustomRoleViewController", "BaseViewController");
}

void CustomRoleViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto me = std::static_pointer_cast<CustomRoleViewController>(shared_from_this());
    const CGRect b = view()->bounds();

    // Presented without a navigation bar: its own strip carries the buttons.
    auto bar = UIView::create(CGRect(0, 0, b.size.width, kCustomRoleTop));
    bar->setBackgroundColor(palette::accent());
    view()->addSubview(bar);
    auto title = UILabel::create(CGRect(60, 20, b.size.width - 120, 44));
    title->setText(QStringLiteral("自定义角色"));
    title->setTextColor(UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignment::center);
    title->setFont(UIFont::boldSystemFontOfSize(17));
    bar->addSubview(title);
    auto backButton = UIButton::create(CGRect(5, 20, 60, 44));
    backButton->setTitle(QStringLiteral("返回"), UIControlState::normal);
    backButton->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    backButton->addTarget(me, &CustomRoleViewController::back, UIControlEvent::touchUpInside);
    bar->addSubview(backButton);
    auto confirmButton = UIButton::create(CGRect(b.size.width - 65, 20, 60, 44));
    confirmButton->setTitle(QStringLiteral("确定"), UIControlState::normal);
    confirmButton->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    confirmButton->addTarget(me, &CustomRoleViewController::confirm, UIControlEvent::touchUpInside);
    bar->addSubview(confirmButton);

    nameField_ = UITextField::create(CGRect(15, kCustomRoleTop + 10, b.size.width - 30, kCustomRoleFieldHeight));
    nameField_->setPlaceholder(QStringLiteral("输入你想扮演的角色名称"));
    nameField_->setBackgroundColor(palette::grey244());
    nameField_->addTarget(me, &CustomRoleViewController::searchChanged, UIControlEvent::editingChanged);
    view()->addSubview(nameField_);

    const CGFloat tableTop = nameField_->frame().maxY() + 10;
    tableView_ = UITableView::create(CGRect(0, tableTop, b.size.width, b.size.height - tableTop));
    tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    view()->addSubview(tableView_);
}

void CustomRoleViewController::searchChanged() {
    const QString text = nameField_->text().trimmed();
    // Typing again forgets a role picked from the list.
    if (picked_ && picked_->name != text) picked_.reset();
    matches_ = text.isEmpty() ? QList<std::shared_ptr<CacheRoleModel>>() : CacheRoleModel::findWithName(text);
    tableView_->reloadData();
}

qint64 CustomRoleViewController::numberOfRowsInSection(UITableView&, qint64) { return matches_.size(); }

std::shared_ptr<UITableViewCell> CustomRoleViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kCustomRoleCellId);
    if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kCustomRoleCellId);
    const auto& role = matches_.value(indexPath.row());
    cell->textLabel()->setText(role ? role->name : QString());
    return cell;
}

Implemented CustomRoleViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    picked_ = matches_.value(indexPath.row());
    if (picked_) nameField_->setText(picked_->name);
    return Implemented::yes;
}

void CustomRoleViewController::confirm() {
    const QString typed = nameField_->text().trimmed();
    if (typed.isEmpty()) {
        TipLabel::showToastWithMessage(QStringLiteral("请输入角色名称"), 1.0f, TipLabel::locationTop);
        return;
    }
    auto role = std::make_shared<RoleModel>();
    if (picked_ && picked_->name == typed) {
        role->setRoleName(picked_->name);
        role->setPhotoUrl(picked_->url);
    } else {
        role->setRoleName(typed);
    }
    auto keep = shared_from_this();
    view()->endEditing(true);
    dismiss(true);
    if (confirmHandler_) {
        auto handler = confirmHandler_;
        handler(role);
    }
}

void CustomRoleViewController::back() {
    auto keep = shared_from_this();
    view()->endEditing(true);
    dismiss(true);
    if (backHandler_) {
        auto handler = backHandler_;
        handler();
    }
}

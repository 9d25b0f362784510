#include "social/SearchFriendViewController.h"

#include "api/client/APITools.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/SearchFriendResult.h"
#include "api/requests/SearchFriendParam.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UILabel.h"
#include "shell/AppDelegate.h"

namespace {
const QString kSearchFriendCellId = QStringLiteral("SearchFriendNameCell");
}

std::shared_ptr<SearchFriendViewController> SearchFriendViewController::create() {
    return std::shared_ptr<SearchFriendViewController>(new SearchFriendViewController());
}

SearchFriendViewController::SearchFriendViewController() = default;
SearchFriendViewController::~SearchFriendViewController() = default;

QString SearchFriendViewController::searchingText() { return QStringLiteral("正在搜索好友,请稍后"); }

void SearchFriendViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    searchField_ = UITextField::create(CGRect(0, 0, 240, 30));
    searchField_->setPlaceholder(QStringLiteral("搜索好友"));
    searchField_->setBackgroundColor(UIColor::whiteColor());
    searchField_->setDelegate(std::static_pointer_cast<SearchFriendViewController>(shared_from_this()));
    navigationItem()->setTitleView(searchField_);
}

void SearchFriendViewController::backAction() {
    if (searchField_) searchField_->endEditing(true);
    BaseTableViewController::backAction();
}

DelegateAnswer<bool> SearchFriendViewController::textFieldShouldReturn(UITextField& field) {
    const QString name = field.text().trimmed();
    // Nothing typed: nothing to ask the server.
    if (name.isEmpty()) return false;
    field.resignFirstResponder();
    search(name);
    return true;
}

void SearchFriendViewController::search(const QString& name) {
    auto me = AppDelegate::user();
    auto param = SearchFriendParam::paramWithUserId(me ? me->userid : QString(), name);
    showHUDWithText(searchingText());
    std::weak_ptr<SearchFriendViewController> weak =
        std::static_pointer_cast<SearchFriendViewController>(shared_from_this());
    APITools::SearchFriendWithParam(
        param,
        [weak](const std::shared_ptr<SearchFriendResult>& result) {
            auto self = weak.lock();
            if (!self) return;
            self->hidHUD();
            self->names_.clear();
            if (result && result->success())
                for (const auto& user : result->data)
                    if (user) self->names_ << user->userName;
            self->tableView()->reloadData();
        },
        [weak](const Error&) {
            if (auto self = weak.lock()) self->hidHUD();
        });
}

DelegateAnswer<qint64> SearchFriendViewController::numberOfSectionsInTableView(UITableView& /*table*/) { return 1; }

qint64 SearchFriendViewController::numberOfRowsInSection(UITableView& /*table*/, qint64 /*section*/) {
    return names_.size();
}

std::shared_ptr<UITableViewCell> SearchFriendViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kSearchFriendCellId);
    if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kSearchFriendCellId);
    cell->textLabel()->setText(names_.value(indexPath.row()));
    return cell;
}

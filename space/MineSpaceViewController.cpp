#include "space/MineSpaceViewController.h"

#include "api/client/APITools.h"
#include "api/records/ADLinkModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/requests/GetUserInfoParam.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/WebViewController.h"
#include "widgets/Palette.h"

namespace {
const QString kMineBannerCellId = QStringLiteral("MineSpaceBannerCell");
}

std::shared_ptr<MineSpaceViewController> MineSpaceViewController::create() {
    return std::shared_ptr<MineSpaceViewController>(new MineSpaceViewController());
}

MineSpaceViewController::MineSpaceViewController() = default;
MineSpaceViewController::~MineSpaceViewController() = default;

std::shared_ptr<ADView> MineSpaceViewController::adView() {
    if (!adView_) {
        adView_ = ADView::create(CGRect(0, 10, UIScreen::mainScreen().bounds().size.width, 80));
        auto self = std::static_pointer_cast<MineSpaceViewController>(shared_from_this());
        adView_->setDataSource(self);
        adView_->setDelegate(self);
    }
    return adView_;
}

void MineSpaceViewController::viewDidAppear(bool animated) {
    BaseTableViewController::viewDidAppear(animated);
    getUserInfo();
}

void MineSpaceViewController::getUserInfo() {
    auto me = AppDelegate::user();
    if (!AppDelegate::isLogin() || !me) {
        ads_.clear();
        tableView()->reloadData();
        return;
    }
    auto param = std::make_shared<GetUserInfoParam>();
    param->userid = me->userid;
    std::weak_ptr<MineSpaceViewController> weak = std::static_pointer_cast<MineSpaceViewController>(shared_from_this());
    APITools::GetTheUserInfoWithParam(
        param,
        [weak](const std::shared_ptr<GetUserInfoResult>& result) {
            auto self = weak.lock();
            if (!self || !result || !result->success()) return;
            self->ads_.clear();
            for (const auto& ad : result->data)
                if (ad && !ad->flag) self->ads_ << ad;
            self->tableView()->reloadData();
        },
        [](const Error&) {});
}

DelegateAnswer<qint64> MineSpaceViewController::numberOfSectionsInTableView(UITableView& /*table*/) { return 1; }

qint64 MineSpaceViewController::numberOfRowsInSection(UITableView& /*table*/, qint64 /*section*/) {
    return ads_.isEmpty() ? 0 : 1;
}

DelegateAnswer<CGFloat> MineSpaceViewController::heightForRowAtIndexPath(UITableView& /*table*/,
                                                                         const IndexPath& /*indexPath*/) {
    return bannerRowHeight;
}

std::shared_ptr<UITableViewCell> MineSpaceViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& /*indexPath*/) {
    auto cell = table.dequeueReusableCell(kMineBannerCellId);
    if (!cell) {
        cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kMineBannerCellId);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    }
    cell->contentView()->setBackgroundColor(palette::grey241());
    cell->contentView()->addSubview(adView());
    adView()->reloadData();
    return cell;
}

DelegateAnswer<QStringList> MineSpaceViewController::itemsForADView(ADView& /*view*/) {
    QStringList images;
    for (const auto& ad : ads_) images << ad->img;
    return images;
}

DelegateAnswer<bool> MineSpaceViewController::shoudAutoScroll(ADView& /*view*/) { return true; }

Implemented MineSpaceViewController::selectedItemIndex(ADView& /*view*/, qint64 index) {
    if (index < 0 || index >= ads_.size()) return Implemented::yes;
    auto page = WebViewController::create();
    page->setUrl(ads_.at(index)->link);
    if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
    return Implemented::yes;
}

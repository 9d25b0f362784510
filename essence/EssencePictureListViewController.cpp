#include "essence/EssencePictureListViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UINavigationController.h"

#include <QtCore/QVariantMap>

#include <cmath>

std::shared_ptr<EssencePictureListViewController> EssencePictureListViewController::create() {
    return std::shared_ptr<EssencePictureListViewController>(new EssencePictureListViewController());
}

EssencePictureListViewController::EssencePictureListViewController() = default;
EssencePictureListViewController::~EssencePictureListViewController() = default;

QString EssencePictureListViewController::distanceChangeNotificationName() {
    return QStringLiteral("ScrollViewDistanceChange");
}
QString EssencePictureListViewController::distanceChangeValueKey() {
    return QStringLiteral("ScrollViewDistanceChangeValue");
}

void EssencePictureListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    collectionView_ = UICollectionView::create(view()->bounds(), UICollectionViewFlowLayout::create());
    collectionView_->setAlwaysBounceVertical(true);
    collectionView_->setDelegate(std::static_pointer_cast<EssencePictureListViewController>(shared_from_this()));
    view()->addSubview(collectionView_);
}

void EssencePictureListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    setTopStateViewHide(true);
    showImage();
}

void EssencePictureListViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    hidImage();
}

void EssencePictureListViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    setTopStateViewHide(false);
}

Implemented EssencePictureListViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    dragged_ = true;
    dragOriginY_ = scrollView.contentOffset().y;
    return Implemented::yes;
}

Implemented EssencePictureListViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!dragged_) return Implemented::yes;
    const CGFloat d = dragOriginY_ - scrollView.contentOffset().y;
    if (std::abs(d) > dragThreshold) {
        NotificationCenter::defaultCenter().post(distanceChangeNotificationName(),
                                                 QVariantMap{{distanceChangeValueKey(), d < 0 ? 1u : 2u}});
    }
    return Implemented::yes;
}

Implemented EssencePictureListViewController::scrollViewDidEndDragging(UIScrollView& /*scrollView*/,
                                                                       bool /*decelerate*/) {
    dragged_ = false;
    return Implemented::yes;
}

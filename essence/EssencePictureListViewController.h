#pragma once
#include "platform/ui/UIScrollView.h"
#include "shell/BaseViewController.h"

class UICollectionView;

// The essence picture list: full-screen pictures, so the status strip hides
// while it shows and pictures load whatever the data-saving setting. Its
// list (empty for now) tells screens behind it which way it is dragged.
class EssencePictureListViewController : public BaseViewController, public UIScrollViewDelegate {
public:
    static std::shared_ptr<EssencePictureListViewController> create();
    ~EssencePictureListViewController() override;

    static QString distanceChangeNotificationName();  // "ScrollViewDistanceChange"
    static QString distanceChangeValueKey();          // "ScrollViewDistanceChangeValue"
    // A drag past this many points from where it began posts the direction.
    static constexpr CGFloat dragThreshold = 10;

    UICollectionView* collectionView() const { return collectionView_.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

protected:
    EssencePictureListViewController();

private:
    std::shared_ptr<UICollectionView> collectionView_;
    bool dragged_ = false;
    CGFloat dragOriginY_ = 0;
};

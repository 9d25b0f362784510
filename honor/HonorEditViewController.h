#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

class HonorGridRefresh;
class HonorModel;
class MyHonorListParam;
class MyHonorListResult;
class UIButton;
class UICollectionView;
class UILabel;
class UIView;

// "编辑荣誉": the user's honors in the honors grid, where a tap marks or
// unmarks a tile and the red bar at the bottom deletes every marked honor
// with one request. The honors screen pushes it with its own records (the
// same objects, so marks show there too) and where its paging stands.
class HonorEditViewController : public BaseViewController,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegate,
                                public SharedSelf<HonorEditViewController> {
public:
    static std::shared_ptr<HonorEditViewController> create();
    ~HonorEditViewController() override;

    static QString titleText();       // "编辑荣誉"
    static QString cancelText();      // "取消"
    static QString lastPageText();    // "已到最后一页"
    static QString cellIdentifier();  // "AttentionCellID"
    static constexpr CGFloat kBottomBarHeight = 40;

    QList<std::shared_ptr<HonorModel>>& honorArray() { return honorArray_; }
    void setHonorArray(const QList<std::shared_ptr<HonorModel>>& honors) { honorArray_ = honors; }
    // Made on first use for the signed-in user, page 1; only its page changes.
    std::shared_ptr<MyHonorListParam> myHonorListParam();
    qint64 nextPage() const;
    bool isLastPage() const;
    // The opener's paging: its next pull-up asks the page after `nextPage`.
    void setPaging(qint64 nextPage, bool isLastPage);

    std::shared_ptr<UICollectionView> collectionView();
    UIView* bottonView() const { return bottonView_.get(); }
    UIButton* deleteButton() const { return deleteButton_.get(); }
    UILabel* numberLabel() const { return numberLabel_.get(); }
    UIButton* editButton() const { return editButton_.get(); }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void pullRefresh(qint64 page);
    void pushRefresh(qint64 page);
    void endRefresh();
    void getMyHonorAcquireListWithRefreshType(RefreshType refreshType);
    void updateSelectedNumber();
    void editButtonClick();
    void batchCancel();

    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    HonorEditViewController();

private:
    HonorGridRefresh& refresh();
    void handleReply(const std::shared_ptr<MyHonorListResult>& result);

    QList<std::shared_ptr<HonorModel>> honorArray_;
    std::shared_ptr<MyHonorListParam> param_;
    std::shared_ptr<HonorGridRefresh> refresh_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UIView> bottonView_;
    std::shared_ptr<UIButton> deleteButton_;
    std::shared_ptr<UILabel> numberLabel_;
    std::shared_ptr<UIButton> editButton_;
};

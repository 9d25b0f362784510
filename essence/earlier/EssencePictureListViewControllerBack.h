#pragma once
#include "essence/EssenceCategoryStore.h"
#include "essence/earlier/BarlessPage.h"
#include "platform/foundation/IndexPath.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UIImage.h"
#include "shell/bases/BaseViewController.h"
#include "shell/bases/PageCounter.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

class CreateEssenceToolView;
class Notification;
class QuestionGoodListParam;
class QuestionGoodListResult;
class QuestionGoodModel;
class RoleTypeListResult;
class ShareEssenceView;
class UIButton;
class UICollectionView;
class UITabBarController;

// The earlier essence browser: the pictures of the followed essence
// categories side by side, one full page each, over the bar with back, the
// tool panel and "保存|分享". It loads the next page on its own as the end
// comes near, hides the system's bars while it shows, and shares its
// category handling and picture steps with the essence list.
class EssencePictureListViewControllerBack : public BaseViewController,
                                             public UICollectionViewDataSource,
                                             public UICollectionViewDelegateFlowLayout,
                                             public SharedSelf<EssencePictureListViewControllerBack> {
public:
    static std::shared_ptr<EssencePictureListViewControllerBack> create();
    ~EssencePictureListViewControllerBack() override;

    static QString cellIdentifier();  // "EssenceListCollectionViewCellID"
    static QString lastPageText();    // "该类别没有精华图了"
    static constexpr CGFloat kBarHeight = 50;

    // ---- State.
    UICollectionView* collectionView() const { return collectionView_.get(); }
    const QList<std::shared_ptr<QuestionGoodModel>>& questionGoods() const { return questionGoods_; }
    std::shared_ptr<QuestionGoodListParam> questionGoodListParam();
    qint64 nextPage() const { return paging_.nextPage(); }
    bool isLastPage() const { return paging_.isLastPage(); }
    const IndexPath& currentIndexPath() const { return currentIndexPath_; }
    const std::shared_ptr<QuestionGoodModel>& questionGood() const { return questionGood_; }
    const UIImage& shareImage() const { return shareImage_; }
    UIButton* centerButton() const { return centerButton_.get(); }
    UIView* bottomView() const { return bottomView_.get(); }
    const std::shared_ptr<RoleTypeListResult>& roleTypeListResult() const { return roleTypeListResult_; }

    // ---- Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- Loading.
    void getQuestionGoodListWithRefreshType(RefreshType refreshType);
    void pullRefresh(qint64 page);
    // No pull-up here: the next page comes by itself.
    void pushRefresh(qint64) {}
    static bool isLastPageCurrentCount(qint64 count, qint64 pageSize, qint64 pageCount);
    void getRoleTypeList();

    // ---- The bar.
    void backButtonClick();
    void centerButtonClick();
    // The tool panel while it is up.
    std::shared_ptr<CreateEssenceToolView> toolView() const { return toolView_.lock(); }
    void shareButtonClick();
    // Made once.
    std::shared_ptr<ShareEssenceView> shareView();
    // Shares shareImage to the platform of client type 1 to 5.
    void shareWithClientType(quint64 clientType);

    // ---- Category messages.
    void reciveSeltecedNotification(const Notification& note);

    // ---- Collection view.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView& collectionView,
                                                  UICollectionViewLayout& layout,
                                                  const IndexPath& indexPath) override;
    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    EssencePictureListViewControllerBack();

private:
    void buildCollectionView();
    void endRefresh();
    void handleReply(const std::shared_ptr<QuestionGoodListResult>& result, RefreshType refreshType,
                     qint64 page);
    // Near the end of what is loaded: the page after the last one, once.
    void prefetchAfter(qint64 item);
    // The picture of the cell on screen for currentIndexPath, composed, to `done`.
    bool captureCurrent(std::function<void(const UIImage& image)> done);
    void openQuestionAt(qint64 item);

    std::shared_ptr<UICollectionView> collectionView_;
    QList<std::shared_ptr<QuestionGoodModel>> questionGoods_;
    std::shared_ptr<QuestionGoodListParam> questionGoodListParam_;
    IndexPath currentIndexPath_ = IndexPath::forItem(0, 0);
    std::shared_ptr<QuestionGoodModel> questionGood_;
    UIImage shareImage_;
    std::shared_ptr<ShareEssenceView> shareView_;
    std::shared_ptr<UIButton> centerButton_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<RoleTypeListResult> roleTypeListResult_;

    // Stands at the page of the last good reply. The list's generation: a
    // reply to a page asked for before the list was replaced is dropped.
    PageCounter paging_;
    quint64 generation_ = 0;
    bool loadingMore_ = false;

    std::weak_ptr<CreateEssenceToolView> toolView_;
    BarlessPage bars_;
    std::weak_ptr<UITabBarController> tabs_;
    EssenceCategoryStore categoryStore_;
    Lifetime observers_;
};

#pragma once
#include "platform/foundation/Lifetime.h"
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
class ShareSheet;
class UIButton;
class UICollectionView;
class UILabel;

// "徽章": the signed-in user's honors in the honors grid, composed ones
// first, then by stars earned; a strip counts composed and pending badges.
// A tile opens the role's honor card (the one screen that shows it), its
// picture the role's page; a long press opens the editor on the same
// records; the round buttons open the badge guides.
class HonorViewController : public BaseViewController,
                            public UICollectionViewDataSource,
                            public UICollectionViewDelegate,
                            public SharedSelf<HonorViewController> {
public:
    static std::shared_ptr<HonorViewController> create();
    ~HonorViewController() override;

    static QString titleText();  // "徽章"
    static QString summaryText(qint64 composed, qint64 pending);
    static constexpr CGFloat kTipHeight = 20;
    static constexpr CGFloat kToolSide = 40;

    // Made on first use for the signed-in user, page 1; only its page changes.
    std::shared_ptr<MyHonorListParam> myHonorListParam();
    const QList<std::shared_ptr<HonorModel>>& honorArray() const { return honorArray_; }
    const QList<std::shared_ptr<HonorModel>>& acquireHonorArray() const { return acquireHonorArray_; }
    qint64 nextPage() const;
    bool isLastPage() const;
    std::shared_ptr<UICollectionView> collectionView();
    std::shared_ptr<UILabel> tipLabel();
    UIButton* honourButton() const { return honourButton_.get(); }
    UIButton* monkeyHonourButton() const { return monkeyHonourButton_.get(); }
    UIButton* papaButton() const { return papaButton_.get(); }

    void viewDidLoad() override;

    void pullRefresh(qint64 page);
    void pushRefresh(qint64 page);
    void endRefresh();
    void getMyHonorListWithRefreshType(RefreshType refreshType);
    // Either honor notification: the first page again, in replace mode.
    void updateHonorData();
    // The share sheet over the screen for a tile's honor, and the post to one platform.
    void shareHonor(const std::shared_ptr<HonorModel>& honor);
    void shareHonorToPlatformType(const QString& platform);
    std::shared_ptr<HonorModel> selectedShareHonor() const { return selectedShareHonor_; }
    std::shared_ptr<UIView> shareView() const { return shareView_; }
    // "啪": signs in at every composed role at once and tells how many.
    void papaButtonClick();
    void honourButtonClick();
    void monkeyHonourButtonClick();
    // Opens the editor on the same records, where the paging stands.
    void longPress();

    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    HonorViewController();

private:
    void handleReply(const std::shared_ptr<MyHonorListResult>& result);
    std::shared_ptr<UIButton> makeToolButton(int index);
    // The grid's 0.5 s long press.
    void addLongPress(UIView& target);
    void openRolePage(const std::shared_ptr<HonorModel>& honor);

    std::shared_ptr<MyHonorListParam> param_;
    QList<std::shared_ptr<HonorModel>> honorArray_;
    QList<std::shared_ptr<HonorModel>> acquireHonorArray_;
    std::shared_ptr<HonorGridRefresh> refresh_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIButton> honourButton_;
    std::shared_ptr<UIButton> monkeyHonourButton_;
    std::shared_ptr<UIButton> papaButton_;
    std::shared_ptr<HonorModel> selectedShareHonor_;
    std::shared_ptr<UIView> shareView_;
    ShareSheet* shareSheet_ = nullptr;
    Lifetime observers_;
};

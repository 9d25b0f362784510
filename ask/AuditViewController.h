#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/bases/PageCounter.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <functional>

class AuditCollectionViewCell;
class AuditListParam;
class AuditModel;
class AuditTipView;
class UICollectionView;

// Question review ("审核"): new questions of the user's chosen categories,
// dealt one card at a time in a horizontal strip. The user votes boring or
// brain on a card, or drags past it (a pass). A hint covers the whole window
// on every opening; the first page is asked for once it is swiped away left.
class AuditViewController : public BaseViewController,
                            public UICollectionViewDataSource,
                            public UICollectionViewDelegate,
                            public SharedSelf<AuditViewController> {
public:
    static std::shared_ptr<AuditViewController> create();
    ~AuditViewController() override;

    static QString titleText();       // "审核"
    static QString loadingText();     // "正在加载数据"
    static QString emptyText();       // "当前没有待审核内容"
    static QString cellIdentifier();  // "AuditCollectionViewCellID"
    static constexpr double kTipSlideSeconds = 0.5;

    QList<std::shared_ptr<AuditModel>>& auditlist() { return auditlist_; }
    // Made once with the chosen essence categories of that moment.
    std::shared_ptr<AuditListParam> auditListParam();
    bool isLastPage() const { return paging_.isLastPage(); }
    void setIsLastPage(bool last) { paging_.setIsLastPage(last); }
    // The hint while it is shown; null once swiped away.
    std::shared_ptr<AuditTipView> tipView() const { return tipView_; }
    std::shared_ptr<UICollectionView> collectionView();

    void loadView() override;
    void viewDidLoad() override;

    void handleSwipeToLeft();
    // A replace empties the cards whatever the reply says.
    void getAuditListWithWithRefreshType(RefreshType refreshType);
    // Fire and forget: `complete` runs only on a successful reply.
    void auditWithQuestionId(const QString& questionId, qint64 auditType, std::function<void()> complete);

    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    // After a drag comes to rest: the cards left of the current one are
    // passed (a vote of 0 for those not voted on) and removed.
    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

protected:
    AuditViewController();

private:
    void voted(AuditCollectionViewCell& cell, const IndexPath& indexPath,
               const std::shared_ptr<AuditModel>& item, qint64 auditType);
    void removeTipView();
    void moveToCard(const IndexPath& indexPath);

    QList<std::shared_ptr<AuditModel>> auditlist_;
    std::shared_ptr<AuditListParam> auditListParam_;
    PageCounter paging_;
    std::shared_ptr<AuditTipView> tipView_;
    std::shared_ptr<UICollectionView> collectionView_;
};

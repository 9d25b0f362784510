#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"

#include <QtCore/QList>

#include <memory>

class NewsRoleModel;
class UICollectionView;

// The panel of the news page's sheet: under "选择挑战脑洞问题的明星", the
// roles to put a question to about the news item, three a row, ending with
// one of the user's own choosing. A tap opens the composer with the role.
class NewsCorrelationRoleViewController : public BaseViewController,
                                          public UICollectionViewDataSource,
                                          public UICollectionViewDelegateFlowLayout,
                                          public SharedSelf<NewsCorrelationRoleViewController> {
public:
    static std::shared_ptr<NewsCorrelationRoleViewController> create();
    ~NewsCorrelationRoleViewController() override;

    static QString headingText();  // "选择挑战脑洞问题的明星"
    static constexpr CGFloat kHeadingHeight = 30;
    static constexpr CGSize kItemSize{50, 70};
    // The gap around and between three items a row on a screen this wide.
    static CGFloat gapForWidth(CGFloat width) { return (width - 150) * 0.25; }

    // Set by the opener. The `selected` flags are written into its entries.
    QList<std::shared_ptr<NewsRoleModel>>& roleList() { return roleList_; }
    void setRoleList(const QList<std::shared_ptr<NewsRoleModel>>& list) { roleList_ = list; }
    QString newsId() const { return newsId_; }
    void setNewsId(const QString& newsId) { newsId_ = newsId; }
    QString webLink() const { return webLink_; }
    void setWebLink(const QString& webLink) { webLink_ = webLink; }
    IndexPath currentIndexPath() const { return currentIndexPath_; }

    // Made on first use.
    std::shared_ptr<UICollectionView> collectionView();
    std::shared_ptr<UIView> titleView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void updateViewConstraints() override;

    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    NewsCorrelationRoleViewController();

private:
    QList<std::shared_ptr<NewsRoleModel>> roleList_;
    QString newsId_;
    QString webLink_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UIView> titleView_;
    IndexPath currentIndexPath_;
};

#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UITableViewStyle.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/SearchResultScreen.h"

#include <QtCore/QList>

class CosplayerModel;
class FDAlertView;
class GetAttentionResult;
class Notification;
class OtherUserInfoCard;
class SearchResultContainerViewController;
class UIButton;
class UICollectionView;
class UICollectionViewCell;
class UserCardFlow;

// What a search for a role finds: a caption with the users who play it, and
// below the role's result pager. Scrolling a list up slides the caption away
// (the pager taking the room), scrolling down brings it back.
class SearchResultViewController : public BaseViewController,
                                   public SearchResultScreen,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegate,
                                   public SharedSelf<SearchResultViewController> {
public:
    static std::shared_ptr<SearchResultViewController> create();
    ~SearchResultViewController() override;

    static QString cellIdentifier() { return QStringLiteral("HeaderCollectionViewCell"); }
    static constexpr int avatarTag = 6000;
    static constexpr int nameTag = 6001;
    static constexpr CGFloat headerHeight = 110;
    static constexpr double slideDuration = 0.2;
    static constexpr qint64 cosplayerListSize = 10;

    // ---- Properties.
    QString roleName() const { return roleName_; }
    void setRoleName(const QString& roleName) override { roleName_ = roleName; }
    // Declared for a layout that never came; unused.
    std::shared_ptr<void> containerLayout;
    bool didSetup = false;
    UICollectionView* cosplayerListCollectionView() const { return cosplayerListCollectionView_.get(); }
    std::shared_ptr<SearchResultContainerViewController> resultVC() const { return resultVC_; }
    // The last slide asked for: 1 header away, 2 header back.
    qint64 currDirection() const { return currDirection_; }
    UIView* headerContainerView() const { return headerContainerView_.get(); }
    UIView* contentContainerView() const { return contentContainerView_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }
    const QList<std::shared_ptr<CosplayerModel>>& cosplayers() const { return cosplayers_; }
    UITableViewStyle tableViewStyle() const { return UITableViewStyle::plain; }

    // ---- Life cycle and actions.
    void viewDidLoad() override;
    void setNavgationBar();
    // The first page of the role's players; asked once.
    void getUserList();
    void attentionButtonClick(UIButton& sender);
    void distanceChange(const Notification& notification);

    // ---- A player's card. Nothing on the screen shows it: the strip opens
    // the player's space instead.
    // Made on first use, with its space, follow and chat buttons.
    std::shared_ptr<OtherUserInfoCard> otherUserInfoView();
    std::shared_ptr<FDAlertView> alertView() const;
    std::shared_ptr<GetAttentionResult> attentionResult() const;
    // Looks the user up (for the role, when one is given) and shows the
    // card for a person; a refusal keeps the card anonymous and unshown.
    void getAttentionDataWithTheUserId(const QString& userId, const QString& roleId);
    void showUserInfoView();
    void chatAction();
    const std::shared_ptr<UserCardFlow>& cardFlow();

    // ---- Strip.
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    SearchResultViewController();

private:
    void buildHeader();

    QString roleName_;
    std::shared_ptr<UICollectionView> cosplayerListCollectionView_;
    std::shared_ptr<SearchResultContainerViewController> resultVC_;
    qint64 currDirection_ = 0;
    std::shared_ptr<UIView> headerContainerView_;
    std::shared_ptr<UIView> contentContainerView_;
    std::shared_ptr<UIButton> attentionButton_;
    QList<std::shared_ptr<CosplayerModel>> cosplayers_;
    bool userListAsked_ = false;
    std::shared_ptr<UserCardFlow> cardFlow_;
    Lifetime observers_;
};

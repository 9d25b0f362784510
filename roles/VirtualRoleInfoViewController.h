/*
 * A role's page controller that is its own collection view's data source and flow-layout delegate,
 * and the delegate of the add dialog. The opener passes the role's id and name through the screen
 * contract; the controller keeps the fetched role record, the impression models with a list of
 * cell sizes beside them, the user-list result and the section views it holds. Instances come from
 * create(), owned by shared_ptr, with SharedSelf as a base; the constructor is protected.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"

#include <QtCore/QList>

// Only declared here, since the header holds these types by pointer or reference, so their
// definitions stay out of it.
class DraggableModalTransitionAnimator;
class FDAlertView;
class UserCardFlow;
class GetUserListByRoleResult;
class ImpressionModel;
class UICollectionView;
class UINavigationController;
class UIImageView;
class VirtualRoleInfoFooterView;
class VirtualRoleInfoHeaderView;
class VirtualRoleInfoImpressHeaderView;
class VirtualRoleInfoModel;
class VirtualRoleRepresentUserListHeaderView;

// A role's page: a blurred picture of the role behind three sections (the
// header with follow and sign-in, the impressions, the top cosplayers with
// the footer), the navigation bar hidden.
class VirtualRoleInfoViewController : public BaseViewController,
                                      public VirtualRoleInfoScreen,
                                      public UICollectionViewDataSource,
                                      public UICollectionViewDelegateFlowLayout,
                                      public UIAlertViewDelegate,
                                      public SharedSelf<VirtualRoleInfoViewController> {
public:
    // Outside code gets instances only through this, because the constructor is protected.
    static std::shared_ptr<VirtualRoleInfoViewController> create();
    ~VirtualRoleInfoViewController() override;
    // The page and the views its collection loads by name.
    static void registerTypes();

    // Fixed heights and offsets used for the sections' headers, the footer, the user list and the
    // impression chips.
    static constexpr CGFloat kHeaderHeight = 360;
    static constexpr CGFloat kImpressHeaderHeight = 40;
    static constexpr CGFloat kUserListHeight = 130;
    static constexpr CGFloat kFooterHeight = 240;
    static constexpr CGFloat kChipHeight = 30;
    static constexpr CGFloat kChipLeft = 15;
    static constexpr int kExpandImageTag = 3000;

    // ---- Opener.
    QString virtualRoleId() const { return virtualRoleId_; }
    // Overrides of the screen contract: each only stores the value as given and starts no fetch.
    void setVirtualRoleId(const QString& roleId) override { virtualRoleId_ = roleId; }
    QString virtualRoleName() const { return virtualRoleName_; }
    void setVirtualRoleName(const QString& roleName) override { virtualRoleName_ = roleName; }

    // ---- State.
    const std::shared_ptr<VirtualRoleInfoModel>& virtualInfo() const { return virtualInfo_; }
    // Unlike the other getters, this one is defined out of line and returns the pointer by value.
    std::shared_ptr<UICollectionView> collectionView();
    const std::shared_ptr<UIImageView>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<UIView>& impressBackGroundView() const { return impressBackGroundView_; }
    const QList<std::shared_ptr<ImpressionModel>>& impressionLabels() const { return impressionLabels_; }
    const QList<CGSize>& impressionLabelsCellSizes() const { return impressionLabelsCellSizes_; }
    // Both flags start false; pressent_ has a public setter, while expand_ has none.
    bool expand() const { return expand_; }
    bool pressent() const { return pressent_; }
    void setPressent(bool pressent) { pressent_ = pressent; }
    // Null until something assigns animator_.
    const std::shared_ptr<DraggableModalTransitionAnimator>& animator() const { return animator_; }
    // The container of the last sign-in panel.
    const std::shared_ptr<FDAlertView>& signInAlertView() const { return signInAlertView_; }
    // Raw pointers to views this controller owns: null until the view is set, and valid only while
    // the controller still holds it.
    VirtualRoleInfoHeaderView* virtualRoleInfoHeaderView() const { return virtualRoleInfoHeaderView_.get(); }
    VirtualRoleInfoImpressHeaderView* impressHeaderView() const { return impressHeaderView_.get(); }
    VirtualRoleRepresentUserListHeaderView* userListHeaderView() const { return userListHeaderView_.get(); }
    VirtualRoleInfoFooterView* footerView() const { return footerView_.get(); }

    // ---- Operations.
    void getVirtualRoleInfoWithRoleId(const QString& roleId);
    // Its result is stored in userListResult_.
    void getUserList();
    void initBackgroundView();
    void attentionVirtualRoleAcction();
    void initImpressData();
    // The name is passed as given; this declaration does not show whether it is checked for
    // emptiness.
    void saveImpressionWithName(const QString& name);
    void supportImpression(const std::shared_ptr<ImpressionModel>& impression);
    void addImpression();
    void openIntimacyTip();
    void openQuestions();
    // The header's slide: at the end, the day's sign-in (or, signed in
    // already, the panel again).
    void slideCompleted(bool completed);
    void signInAction();
    // Durations for two toasts, with the sign-in one longer than the anonymous one.
    static constexpr double kSignInToastTime = 1.0;
    static constexpr double kAnonymousToastTime = 0.3;
    void didSelectedUser(const QString& userId);
    // A representative user's card: shown for a person, kept anonymous and
    // unshown for a refusal.
    void getAttentionDataWithTheUserId(const QString& userId, const QString& roleId);
    // Made on first use; the card's buttons lead to the shared flows.
    const std::shared_ptr<UserCardFlow>& cardFlow();
    // The only virtual operation, so a subclass can replace what opening the description does.
    virtual void openDescription();

    // ---- Screen.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Collection.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    // Always three, so section indexes run from 0 to 2 in every method below that takes a section
    // or an index path.
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView&) override { return 3; }
    DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const QString& kind, const IndexPath& indexPath) override;
    Implemented willDisplayCell(UICollectionView& collectionView, UICollectionViewCell& cell,
                                const IndexPath& indexPath) override;
    Implemented willDisplaySupplementaryView(UICollectionView& collectionView, UICollectionReusableView& view,
                                             const QString& kind, const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;
    // The answers are wrapped in DelegateAnswer, as are the section, supplementary and inset
    // answers.
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                  const IndexPath& indexPath) override;
    DelegateAnswer<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                        qint64 section) override;
    DelegateAnswer<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64 section) override;
    DelegateAnswer<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64 section) override;

    // ---- The add dialog.
    Implemented alertView(UIAlertView& alertView, int clickedButtonAtIndex) override;

protected:
    // Protected, so only create() and subclasses can build the page.
    VirtualRoleInfoViewController();
    // Gives section 0's header the record again (the knob runs back).
    void refreshHeader();

    // Protected, so subclasses can reach the role, the record, the animator, the presentation flag
    // and the sign-in container directly.
    QString virtualRoleId_;
    QString virtualRoleName_;
    std::shared_ptr<VirtualRoleInfoModel> virtualInfo_;
    std::shared_ptr<DraggableModalTransitionAnimator> animator_;
    bool pressent_ = false;
    std::shared_ptr<FDAlertView> signInAlertView_;

private:
    // The flag separates a first showing from showing the panel again once signed in.
    void showSignInPanel(bool again);
    // Weak, so the page does not keep the navigation controller alive; it must be locked before
    // use and may have expired.
    std::weak_ptr<UINavigationController> stack_;
    std::shared_ptr<UserCardFlow> cardFlow_;
    // Returned by value through collectionView().
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UIImageView> backgroundView_;
    // Exposed through impressBackGroundView(), which keeps that spelling.
    std::shared_ptr<UIView> impressBackGroundView_;
    std::shared_ptr<VirtualRoleInfoHeaderView> virtualRoleInfoHeaderView_;
    std::shared_ptr<VirtualRoleInfoImpressHeaderView> impressHeaderView_;
    std::shared_ptr<VirtualRoleRepresentUserListHeaderView> userListHeaderView_;
    std::shared_ptr<VirtualRoleInfoFooterView> footerView_;
    // Kept for every section-2 header dequeued after it arrived.
    std::shared_ptr<GetUserListByRoleResult> userListResult_;
    // The impression models; the sizes list beside it is read through impressionLabelsCellSizes().
    QList<std::shared_ptr<ImpressionModel>> impressionLabels_;
    QList<CGSize> impressionLabelsCellSizes_;
    // Read through expand(); this header gives no setter for it.
    bool expand_ = false;
};

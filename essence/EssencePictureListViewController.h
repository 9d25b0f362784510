#pragma once
#include "essence/EssenceCategoryStore.h"
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/bases/PageCounter.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/RefreshType.h"
#include "widgets/LoadFailedLine.h"

#include <QtCore/QList>
#include <QtCore/QVariantMap>

class CreateEssenceToolView;
class EssenceListCollectionViewCell;
class EssencePictureAlertView;
class ShareEssenceView;
class UIImage;
class GetQuestionGoodListByRoleParam;
class Notification;
class GetQuestionGoodListByUserParam;
class QuestionGoodListParam;
class QuestionGoodListResult;
class QuestionGoodModel;
class RoleTypeModel;
class UIButton;
class UICollectionView;
class UILabel;
class UINavigationController;
class UIView;

// The essence picture list: published pictures one under another, full
// width, paged from the list its display type names. Pictures show in full
// whatever the data-saving setting, so the status strip hides while it
// shows. It owns the followed essence categories (it applies the pickers'
// messages to the store) and tells screens behind it which way it is dragged.
class EssencePictureListViewController : public BaseViewController,
                                         public EssencePictureListScreen,
                                         public UICollectionViewDataSource,
                                         public UICollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<EssencePictureListViewController> create();
    ~EssencePictureListViewController() override;

    static QString cellIdentifier();  // "EssenceListCollectionViewCellID"
    static QString lastPageText();    // "该类别没有精华图了"
    // The count line of type 1, with the number filled in.
    static QString countText(qint64 count);
    // A drag past this many points from where it began posts the direction.
    static constexpr CGFloat dragThreshold = 10;
    static constexpr qint64 kPageSize = 30;

    // ---- What the opener sets.
    quint64 displayEssencePictureListType() const { return displayType_; }
    void setDisplayEssencePictureListType(quint64 type) override { displayType_ = type; }
    const QString& userId() const { return userId_; }
    void setUserId(const QString& userId) override { userId_ = userId; }
    const QString& roleId() const { return roleId_; }
    void setRoleId(const QString& roleId) override { roleId_ = roleId; }
    const QString& roleName() const { return roleName_; }
    void setRoleName(const QString& roleName) override { roleName_ = roleName; }

    // ---- State.
    UICollectionView* collectionView() const { return collectionView_.get(); }
    const QList<std::shared_ptr<QuestionGoodModel>>& questionGoods() const { return questionGoods_; }
    const IndexPath& currentIndexPath() const { return currentIndexPath_; }
    const std::shared_ptr<QuestionGoodModel>& questionGood() const { return questionGood_; }
    qint64 nextPage() const { return paging_.nextPage(); }
    bool isLastPage() const { return paging_.isLastPage(); }
    bool updateDataEnable() const { return updateDataEnable_; }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIView* bottomView() const { return bottomView_.get(); }
    UIButton* centerButton() const { return centerButton_.get(); }
    // How many pictures the measuring cell has measured.
    int measuredCount() const { return measuredCount_; }

    // Opens the question page of a picture on this screen's stack.
    void openQuestionOfQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);

    // ---- Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // ---- Paging.
    void pullRefresh(qint64 page);
    void pushRefresh(qint64 page);
    void endRefresh();
    // After a failed load: the next pull-up asks the failed page again.
    void pageLoadFailed();
    // After a failed load: a list with no picture says so (LoadFailedLine)
    // until the next pull-down begins, a reply comes or pictures show.
    void showLoadFailedIfEmpty();
    bool showsLoadFailed() const { return loadFailedLine_.isShown(); }

    // ---- Collection view.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView& collectionView,
                                                  UICollectionViewLayout& layout,
                                                  const IndexPath& indexPath) override;

    // ---- Picture actions: a tap shows the action card of that picture.
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;
    // The card for a picture, over the window.
    void showActionsForQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);
    // Administrators, and the maker (by a non-empty id), may delete.
    static bool mayDeleteQuestionGood(const QuestionGoodModel& questionGood);
    void deleteQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);
    // The bar's "保存|分享": the sheet for the picture at currentIndexPath.
    void shareButtonClick();
    // Made once.
    std::shared_ptr<ShareEssenceView> shareView();
    // The bar's centre button: the tool panel, with the followed essence
    // categories (the home columns when none are followed yet).
    void centerButtonClick();
    // The panel while it is up.
    std::shared_ptr<CreateEssenceToolView> toolView() const { return toolView_.lock(); }
    // The picture the sheet acts on.
    const std::shared_ptr<QuestionGoodModel>& sheetQuestionGood() const { return sheetQuestionGood_; }
    std::shared_ptr<EssencePictureAlertView> actionCard() const { return actionCard_; }

    // ---- Scrolling.
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    EssencePictureListViewController();

private:
    std::shared_ptr<EssencePictureListViewController> sharedList();
    void buildCollectionView();
    void setBottomView();
    void installRefresh();
    void headerDidBegin();
    void footerDidBegin();
    void setFooterTexts(const QString& pull, const QString& release, const QString& refreshing);
    void resetFooterTexts();
    // Runs the request of the display type for `page`; false for an unknown type.
    bool load(qint64 page, RefreshType refresh);
    void handleReply(const std::shared_ptr<QuestionGoodListResult>& result, RefreshType refresh);
    void getQuestionGoodCountByUserId(const QString& userId);
    void calculateSubViewsHeightWithQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);

    // Category messages of the pickers.
    void reciveSeltecedNotification(const Notification& note);
    // The home screen's columns changed.
    void reciveUpdateEssencePictureListNotification(const Notification& note);

    quint64 displayType_ = 0;
    QString userId_, roleId_, roleName_;

    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<EssenceListCollectionViewCell> measuringCell_;
    QList<std::shared_ptr<QuestionGoodModel>> questionGoods_;
    std::shared_ptr<QuestionGoodModel> questionGood_;
    IndexPath currentIndexPath_;
    PageCounter paging_;
    LoadFailedLine loadFailedLine_;
    bool updateDataEnable_ = false;
    bool dragged_ = false;
    CGFloat orengionY_ = 0;
    int measuredCount_ = 0;
    EssenceCategoryStore categoryStore_;  // its place among the open essence screens

    std::shared_ptr<QuestionGoodListParam> questionGoodListParam_;
    std::shared_ptr<GetQuestionGoodListByUserParam> getQuestionGoodListByUserParam_;
    std::shared_ptr<GetQuestionGoodListByRoleParam> getQuestionGoodListByRoleParam_;

    void showShareSheetForQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);
    void shareQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood, quint64 clientType);
    void saveQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);
    // Composes the picture in a cell of its own, off screen, and hands the image on.
    void captureQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood,
                             std::function<void(const UIImage& image)> done);

    std::shared_ptr<EssencePictureAlertView> actionCard_;
    std::shared_ptr<ShareEssenceView> shareView_;
    std::shared_ptr<QuestionGoodModel> sheetQuestionGood_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UIButton> centerButton_;
    std::weak_ptr<CreateEssenceToolView> toolView_;
    std::weak_ptr<UINavigationController> stack_;
    Lifetime observers_;
};

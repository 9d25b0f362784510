/*
 * Declares the last asking step as a view controller that is also the data source and delegate of
 * its cosplayer strip, the album browser's delegate and the QuestionSecondStepScreen contract. The
 * first step fills questionTitle, question, newsId and webLink through the contract setters before
 * pushing it. The getters then expose the built controls and loaded results read-only. An album
 * choice arrives through photoAndVideoBrowserViewControllerSelectedComplete, and
 * pictureGeneration_ lets late copies of an earlier choice be told apart. After publishing, the
 * success screen is held only weakly, so successVC() can return null.
 */
#pragma once

#include "ask/PhotoAndVideoBrowserViewControllerDelegate.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/QuestionSecondStepScreen.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ALAsset;
class CategoryTagButton;
class CosplayerModel;
class GetUserListByRoleNameResult;
class LJTagView;
class QuestionSaveParam;
class QuestionSaveResult;
class QuestionSuccessViewController;
class UIButton;
class UICollectionView;
class UIControl;
class UILabel;

// The second and last step of asking: the question's category, its picture
// (the system's or one from the album) and, for a signed-in user, cosplayers
// of the role invited at 4 intimacy points each; then publishing.
class QuestionSecondStepViewController : public BaseViewController,
                                         public UICollectionViewDataSource,
                                         public UICollectionViewDelegate,
                                         public PhotoAndVideoBrowserViewControllerDelegate,
                                         public QuestionSecondStepScreen,
                                         public SharedSelf<QuestionSecondStepViewController> {
public:
    // The constructor is protected, so this is the only way for outside code to get an instance,
    // and the instance always comes owned by a shared_ptr.
    static std::shared_ptr<QuestionSecondStepViewController> create();
    ~QuestionSecondStepViewController() override;

    static constexpr qint64 kCosplayerListSize = 10;

    // ---- Set by the first step before the push.
    QString questionTitle;  // the role asked
    QString question;
    QString newsId;
    QString webLink;
    // Each setter overrides QuestionSecondStepScreen, so the first step fills this screen through
    // the contract without including this class; a later call simply replaces the value.
    void setQuestionTitle(const QString& roleName) override { questionTitle = roleName; }
    void setQuestion(const QString& text) override { question = text; }
    void setNewsId(const QString& id) override { newsId = id; }
    void setWebLink(const QString& link) override { webLink = link; }

    // ---- State.
    UIButton* sendButton() const { return sendButton_.get(); }
    UIButton* checkButton() const { return checkButton_.get(); }
    // Defined out of line because the field holds a CategoryTagButton, which is only
    // forward-declared here, and converting it to a UIButton pointer needs the complete type.
    UIButton* sysConfigImageButton() const;
    UIButton* customConfigImageButton() const;
    // Made on first use.
    std::shared_ptr<QuestionSaveParam> questionSaveParam();
    bool anonymity() const { return anonymity_; }
    // Locks the weak field, so the result is null once nothing else owns the success screen; check
    // it before use.
    std::shared_ptr<QuestionSuccessViewController> successVC() const { return successVC_.lock(); }
    // Keeps the question-posted screen weakly and gives it this screen's
    // actions: again dismisses it, look pops to the root, a platform 1 to 5
    // shares the new question.
    void setSuccessVC(const std::shared_ptr<QuestionSuccessViewController>& screen);
    // Out of line for the same reason as the picture buttons: typeSelectedButton_ is a
    // CategoryTagButton.
    UIButton* typeSelectedButton() const;
    LJTagView* tagView() const { return tagView_.get(); }
    std::shared_ptr<QuestionSaveResult> questionResult() const { return questionResult_; }
    std::shared_ptr<GetUserListByRoleNameResult> getUserListByRoleNameResult() const { return listResult_; }
    UILabel* inviteLabel() const { return inviteLabel_.get(); }
    UILabel* inviteTipCountLabel() const { return inviteTipCountLabel_.get(); }
    UIButton* picAddButton() const { return picAddButton_.get(); }
    UIView* dotView3() const { return dotView3_.get(); }
    const QString& imageFilePaths() const { return imageFilePaths_; }
    const QList<std::shared_ptr<ALAsset>>& seltectedAssets() const { return seltectedAssets_; }
    UICollectionView* collectionView() const { return collectionView_.get(); }
    const QList<std::shared_ptr<CosplayerModel>>& cosplayers() const { return cosplayers_; }

    // ---- Actions.
    void setNavgationBar();
    void getQuestionCategoryList();
    void getCosplayerList();
    void typeButtonClick(UIControl& sender);
    void configImageButtonClick(UIControl& sender);
    void picAddButtonButtonClick();
    void checkButtonClick();
    void sendButtonClick();
    void sendData();
    void updateSendButtonState();
    // Shares the posted question to one platform (a share kit key).
    void shareToPlatformType(const QString& platformType, const QString& shareTilte,
                             const QString& shareContent, const QString& questionId, const QString& photourl,
                             const QString& virtualRoleId);

    // Reached through PhotoAndVideoBrowserViewControllerDelegate when the album browser finishes;
    // the list comes by const reference, so it must be copied to be kept.
    void photoAndVideoBrowserViewControllerSelectedComplete(
        const QList<std::shared_ptr<ALAsset>>& assets) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Strip.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    // Protected, so subclasses can still construct the screen while all other code goes through
    // create().
    QuestionSecondStepViewController();

private:
    void buildContent();
    std::shared_ptr<UIView> makeMarker();
    std::shared_ptr<UILabel> makeTitle(const QString& text);
    void placeInviteLabel();
    qint64 score() const;
    void applyStripChoice();
    void resetPicture();
    void restoreSendButton();
    void returnToSource();

    std::shared_ptr<UIButton> sendButton_;
    std::shared_ptr<UIButton> checkButton_;
    std::shared_ptr<CategoryTagButton> sysConfigImageButton_;
    std::shared_ptr<CategoryTagButton> customConfigImageButton_;
    std::shared_ptr<QuestionSaveParam> questionSaveParam_;
    bool anonymity_ = false;
    // Weak, so this screen never keeps the success screen alive by itself.
    std::weak_ptr<QuestionSuccessViewController> successVC_;
    std::shared_ptr<CategoryTagButton> typeSelectedButton_;
    std::shared_ptr<LJTagView> tagView_;
    std::shared_ptr<QuestionSaveResult> questionResult_;
    std::shared_ptr<GetUserListByRoleNameResult> listResult_;
    std::shared_ptr<UILabel> inviteLabel_;
    std::shared_ptr<UILabel> inviteTipCountLabel_;
    std::shared_ptr<UIButton> picAddButton_;
    std::shared_ptr<UIView> dotView3_;
    QString imageFilePaths_;
    QList<std::shared_ptr<ALAsset>> seltectedAssets_;
    std::shared_ptr<UICollectionView> collectionView_;
    QList<std::shared_ptr<CosplayerModel>> cosplayers_;
    std::shared_ptr<UIView> content_;
    bool sending_ = false;
    // Bumped by every new picture choice: a copy finishing for an older one is dropped.
    quint64 pictureGeneration_ = 0;
};

#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class FriendInfoModel;
class UICollectionView;
class UICollectionViewFlowLayout;
struct Notification;

// Friend search: a search field in the bar. With nothing searched the screen
// offers the download invitation to the installed platforms; a search lists
// the users of that nickname, each with a follow button; a search that finds
// nobody lays a cover over the screen. The table of the base stays empty
// underneath: everything is in a collection view.
class SearchFriendViewController : public BaseTableViewController,
                                   public UITextFieldDelegate,
                                   public UICollectionViewDataSource,
                                   public UICollectionViewDelegate,
                                   public SharedSelf<SearchFriendViewController> {
public:
    static std::shared_ptr<SearchFriendViewController> create();
    ~SearchFriendViewController() override;

    static QString searchingText();  // "正在搜索好友,请稍后"
    static QString inviteTitle();    // "【问趣岛】"
    static QString inviteBody();     // the invitation text, the site address last
    static QString notFoundText();   // "未找到相关用户，请核对信息"

    UITextField* searchTextFiled() const { return searchTextFiled_.get(); }
    UICollectionView* collectionView() const { return collectionView_.get(); }
    std::shared_ptr<UICollectionViewFlowLayout> shareLayout() const { return shareLayout_; }
    std::shared_ptr<UICollectionViewFlowLayout> searchResultLayout() const { return searchResultLayout_; }
    const QStringList& shareItems() const { return shareItems_; }
    const QList<std::shared_ptr<FriendInfoModel>>& searchResult() const { return searchResult_; }
    UIView* tipView() const { return tipView_.get(); }
    // True while the results are listed.
    bool showsResults() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backAction() override;

    void doneClick();
    void textFieldTextDidChange(const Notification& notification);
    void shareWithClientType(quint64 clientType);
    void shareToDownLoadWithPlatformType(const QString& platform);

    // ---- Text field.
    Implemented textFieldDidEndEditing(UITextField& field) override;
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;
    DelegateAnswer<bool> textFieldShouldClear(UITextField& field) override;

    // ---- Collection view.
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView&) override { return 1; }
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const QString& kind, const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    SearchFriendViewController();

private:
    bool isLeaving() const;
    void buildTitleView();
    void buildTipView();
    void search(const QString& name);
    void showInvitation();
    void attentionUserWithUserId(const std::shared_ptr<FriendInfoModel>& user, std::function<void()> success);
    void follow(const std::shared_ptr<FriendInfoModel>& user,
                const std::weak_ptr<UICollectionViewCell>& cell);

    std::shared_ptr<UITextField> searchTextFiled_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UICollectionViewFlowLayout> shareLayout_;
    std::shared_ptr<UICollectionViewFlowLayout> searchResultLayout_;
    QStringList shareItems_;
    QList<std::shared_ptr<FriendInfoModel>> searchResult_;
    std::shared_ptr<UIView> tipView_;
    bool leaving_ = false;
    Lifetime lifetime_;
};

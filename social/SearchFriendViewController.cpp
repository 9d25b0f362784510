/*
 * Runs the friend-search screen on one collection view that swaps between two flow layouts:
 * shareLayout_ shows the invitation grid from shareItems_, and searchResultLayout_ lists
 * searchResult_. showsResults() tells the modes apart by comparing the current layout, and every
 * data-source method branches on it. Editing that ends with text queues a search for the next
 * main-queue turn; the reply installs the result layout, or raises tipView_ over everything when
 * nobody is found. leaving_, set on disappear and back and cleared on appear, together with the
 * navigation-stack test in isLeaving(), keeps a departing screen from searching. A follow tap may
 * go through login first.
 */
#include "social/SearchFriendViewController.h"

#include "api/client/APITools.h"
#include "api/client/ApiConfig.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/SearchFriendResult.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/SearchFriendParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIToolbar.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/ShareClients.h"
#include "social/ShareClientTool.h"
#include "social/cells/SearchFriendResultCell.h"
#include "social/cells/ShareToFriendCell.h"
#include "social/views/ShareToFriendHeaderView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

std::shared_ptr<SearchFriendViewController> SearchFriendViewController::create() {
    // The constructor is protected; this hands out each instance already owned by a shared_ptr,
    // which self() is used with throughout.
    return std::shared_ptr<SearchFriendViewController>(new SearchFriendViewController());
}

SearchFriendViewController::SearchFriendViewController() = default;
SearchFriendViewController::~SearchFriendViewController() = default;

QString SearchFriendViewController::searchingText() {
    return QStringLiteral("正在搜索好友,请稍后");
}
QString SearchFriendViewController::inviteTitle() {
    return QStringLiteral("【问趣岛】");
}
QString SearchFriendViewController::inviteBody() {
    // The base URL is appended last, so the address always ends the invitation body.
    return QStringLiteral("脑洞大开，和二次元明星逗比问答的App:\n问趣岛,和逗比明星聊天!\n\n下载点这:\n") +
           ApiConfig::baseUrl();
}
QString SearchFriendViewController::notFoundText() {
    return QStringLiteral("未找到相关用户，请核对信息");
}

bool SearchFriendViewController::showsResults() const {
    // The installed layout is the mode flag. Before viewDidLoad there is no view, so this is false
    // and the grid counts apply.
    return collectionView_ && collectionView_->collectionViewLayout() == searchResultLayout_;
}

void SearchFriendViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    const CGRect screen = UIScreen::mainScreen().bounds();
    const CGFloat width = screen.size.width;
    buildTitleView();

    // Keyboard accessory bar: the fixed space of width - 60 pushes Done to the right, e.g. a
    // 315-point gap on a 375-point screen.
    auto toolbar = UIToolbar::create(CGRect(0, 0, width, 30));
    auto done = UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem::done);
    done->setAction(self(), weakGuard(self(), [this](UIBarButtonItem&) { doneClick(); }));
    toolbar->setItems({UIBarButtonItem::fixedSpace(width - 60), done});
    searchTextFiled_->setInputAccessoryView(toolbar);

    shareLayout_ = UICollectionViewFlowLayout::create();
    shareLayout_->setScrollDirection(UICollectionViewScrollDirection::vertical);
    // Two columns: each share cell is half the width less 5, e.g. 182.5 on a 375-point screen, and
    // with zero interitem spacing two fit in a row.
    shareLayout_->setItemSize(CGSize(width * 0.5 - 5, 50));
    shareLayout_->setMinimumLineSpacing(25);
    shareLayout_->setMinimumInteritemSpacing(0);
    shareLayout_->setHeaderReferenceSize(CGSize(width, 60));
    searchResultLayout_ = UICollectionViewFlowLayout::create();
    searchResultLayout_->setScrollDirection(UICollectionViewScrollDirection::vertical);
    searchResultLayout_->setItemSize(CGSize(width, 75));
    searchResultLayout_->setMinimumLineSpacing(0);
    searchResultLayout_->setMinimumInteritemSpacing(0);

    // Starts with shareLayout_, so the invitation grid shows first and showsResults() is false
    // until a search finds someone.
    collectionView_ = UICollectionView::create(CGRect(0, 0, width, screen.size.height - 64), shareLayout_);
    collectionView_->setBackgroundColor(palette::background());
    collectionView_->registerSupplementaryViewNib(ShareToFriendHeaderView::nibName(),
                                                  UICollectionElementKindSectionHeader,
                                                  ShareToFriendHeaderView::nibName());
    collectionView_->registerCellNib(ShareToFriendCell::nibName(), ShareToFriendCell::nibName());
    collectionView_->registerCellNib(SearchFriendResultCell::nibName(), SearchFriendResultCell::nibName());
    collectionView_->setDataSource(std::static_pointer_cast<UICollectionViewDataSource>(self()));
    collectionView_->setCollectionDelegate(std::static_pointer_cast<UICollectionViewDelegate>(self()));
    view()->addSubview(collectionView_);

    // Titles are read once here, so the grid lists only the apps installed when the screen loaded.
    shareItems_ = ShareClientTool::clientTitlesForShare();
    buildTipView();
    // tipView_ waits beneath the collection view; search() raises it over an empty result and
    // showInvitation() sends it back.
    view()->insertSubviewBelow(tipView_, collectionView_.get());

    // Only this field's text changes are observed, so emptying it brings the invitation back
    // without ending editing.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, QString::fromLatin1(UITextFieldTextDidChangeNotification), searchTextFiled_,
        weakGuard(self(), [this](const Notification& n) { textFieldTextDidChange(n); }));
}

void SearchFriendViewController::buildTitleView() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width - 65;
    auto titleView = UIView::create(CGRect(0, 0, width, 40));
    searchTextFiled_ = UITextField::create(CGRect(0, 5, width, 30));
    NSTextAttributes placeholder;
    placeholder.foregroundColor = palette::background();
    searchTextFiled_->setAttributedPlaceholder(
        NSAttributedString(QStringLiteral("请输入用户的昵称"), placeholder));
    searchTextFiled_->setTextColor(palette::background());
    searchTextFiled_->setReturnKeyType(UIReturnKeyType::search);
    searchTextFiled_->setClearButtonMode(UITextFieldViewMode::whileEditing);
    searchTextFiled_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self()));
    // 25-point button with 3-point insets on every side leaves 19 points, matching the 19x19 size
    // asked of the image.
    auto glass = UIButton::create(CGRect(0, 0, 25, 25));
    glass->setImageEdgeInsets(UIEdgeInsets(3, 3, 3, 3));
    glass->setAdjustsImageWhenHighlighted(false);
    glass->setImage(PictureOrPlaceholder::named(QStringLiteral("search_white"), CGSize(19, 19)),
                    UIControlState::normal);
    searchTextFiled_->setLeftView(glass);
    searchTextFiled_->setLeftViewMode(UITextFieldViewMode::always);
    titleView->addSubview(searchTextFiled_);
    // The field spans y 5 to 35, so this 1-point line at y 35 sits right under it.
    auto line = UIView::create(CGRect(0, 40 - 5, width, 1));
    line->setBackgroundColor(palette::background());
    titleView->addSubview(line);
    navigationItem()->setTitleView(titleView);
}

void SearchFriendViewController::buildTipView() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    tipView_ = UIView::create(CGRect(0, 0, width, view()->frame().size.height));
    tipView_->setBackgroundColor(palette::background());
    auto line = UIView::create(CGRect(10, 80, width - 20, 0.5));
    line->setBackgroundColor(palette::paleText());
    tipView_->addSubview(line);
    auto label = UILabel::create(CGRect(0, 0, 230, 30));
    label->setBackgroundColor(palette::background());
    textstyle::paleCallout().apply(*label);
    label->setTextAlignment(NSTextAlignment::center);
    label->setText(notFoundText());
    // Centred on the hairline at y 80.25, with the background colour, so the label hides the
    // line's middle and the line shows on both sides.
    label->setCenter(line->center());
    tipView_->addSubview(label);
}

void SearchFriendViewController::viewWillAppear(bool animated) {
    BaseTableViewController::viewWillAppear(animated);
    // Cleared on every return, e.g. after a profile pushed from a result is popped, so searching
    // works again.
    leaving_ = false;
}

void SearchFriendViewController::viewWillDisappear(bool animated) {
    // Going away: editing that ends now searches nothing, and no HUD stays.
    leaving_ = true;
    if (searchTextFiled_) searchTextFiled_->resignFirstResponder();
    BaseTableViewController::viewWillDisappear(animated);
    hidHUD();
}

void SearchFriendViewController::backAction() {
    // Same order as viewWillDisappear: the flag is set before resigning, or the end-editing
    // callback would queue a search.
    leaving_ = true;
    if (searchTextFiled_) searchTextFiled_->resignFirstResponder();
    BaseTableViewController::backAction();
}

void SearchFriendViewController::doneClick() {
    // The field lives in the bar, outside the screen's view.
    if (searchTextFiled_) searchTextFiled_->resignFirstResponder();
}

bool SearchFriendViewController::isLeaving() const {
    if (leaving_) return true;
    // A pop takes the field out of the bar before this screen hears of it.
    auto* nav = navigationController();
    // Also true while another screen is pushed on top, such as a profile opened from a result, so
    // a pending search does not run behind it.
    return nav && nav->topViewController().get() != this;
}

void SearchFriendViewController::showInvitation() {
    // The cover drops even while the grid already shows, so emptying the field after a failed
    // search brings the invitation back; layout switch and reload happen only when leaving
    // results.
    view()->sendSubviewToBack(tipView_.get());
    if (!showsResults()) return;
    collectionView_->setCollectionViewLayout(shareLayout_);
    collectionView_->reloadData();
}

void SearchFriendViewController::textFieldTextDidChange(const Notification&) {
    // Non-empty changes leave the screen as it is; a new search waits for editing to end.
    if (searchTextFiled_ && searchTextFiled_->text().isEmpty()) showInvitation();
}

DelegateAnswer<bool> SearchFriendViewController::textFieldShouldClear(UITextField&) {
    // Returning true lets the clear go ahead; the result list is dropped first if it is showing.
    if (showsResults()) showInvitation();
    return true;
}

DelegateAnswer<bool> SearchFriendViewController::textFieldShouldReturn(UITextField& field) {
    // With an empty field the keyboard stays, so Search does nothing; with text, resigning ends
    // editing and textFieldDidEndEditing starts the search.
    if (!field.text().isEmpty()) field.resignFirstResponder();
    return true;
}

Implemented SearchFriendViewController::textFieldDidEndEditing(UITextField& field) {
    if (isLeaving()) return Implemented::yes;
    // Copied so the deferred search uses the text as it stood when editing ended.
    const QString text = field.text();
    if (text.isEmpty()) {
        showInvitation();
        return Implemented::yes;
    }
    // Editing also ends when a pop takes the field out of the bar, before
    // this screen hears it is leaving: the search waits for the next turn.
    MainQueue::async(weakGuard(self(), [this, text] {
        if (!isLeaving()) search(text);
    }));
    return Implemented::yes;
}

void SearchFriendViewController::search(const QString& name) {
    // Without a signed-in user the request still goes out, with a null user id.
    auto me = AppDelegate::user();
    // Both reply paths hide this HUD, including the failure path.
    showHUDWithText(searchingText());
    APITools::SearchFriendWithParam(
        SearchFriendParam::paramWithUserId(me ? me->userid : QString(), name),
        weakGuard(self(),
                  [this](const std::shared_ptr<SearchFriendResult>& result) {
                      hidHUD();
                      // Unreadable is no answer at all, not "nobody found".
                      if (!result || !result->success() || !result->readable()) return;
                      // Null entries in the reply are dropped, so a reply holding only nulls
                      // counts as nobody found.
                      QList<std::shared_ptr<FriendInfoModel>> found;
                      for (const auto& user : result->data)
                          if (user) found << user;
                      if (!found.isEmpty()) {
                          // Emptied before the layout switch, so anything the switch asks of the
                          // data source sees no items rather than an earlier search's list.
                          searchResult_.clear();
                          collectionView_->setCollectionViewLayout(searchResultLayout_);
                          searchResult_ = found;
                          view()->sendSubviewToBack(tipView_.get());
                      } else {
                          // Nobody found: the cover goes over the whole screen, while the current
                          // layout and list stay unchanged beneath it.
                          view()->bringSubviewToFront(tipView_.get());
                      }
                      collectionView_->reloadData();
                      // Scrolls only when item 0 exists in the current mode; after a miss in grid
                      // mode this is the grid count.
                      if (collectionView_->numberOfItemsInSection(0) > 0)
                          collectionView_->scrollToItemAtIndexPath(
                              IndexPath(0, 0), UICollectionViewScrollPosition::top, false);
                  }),
        weakGuard(self(), [this](const Error&) { hidHUD(); }));
}

qint64 SearchFriendViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    // Single section; the count follows the mode, so swapping layouts and reloading switches the
    // whole content.
    return showsResults() ? searchResult_.size() : shareItems_.size();
}

std::shared_ptr<UICollectionViewCell> SearchFriendViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    if (!showsResults()) {
        auto cell =
            collectionView.dequeueReusableCellAs<ShareToFriendCell>(ShareToFriendCell::nibName(), indexPath);
        // value() yields an empty string past the end rather than failing.
        if (cell) cell->setTitle(shareItems_.value(indexPath.item()));
        return cell;
    }
    auto cell = collectionView.dequeueReusableCellAs<SearchFriendResultCell>(
        SearchFriendResultCell::nibName(), indexPath);
    if (!cell) return cell;
    // value() yields null past the end; both handlers check user before use.
    const auto user = searchResult_.value(indexPath.item());
    // Held weakly so the cell's own handlers do not keep it alive.
    std::weak_ptr<UICollectionViewCell> weakCell = cell;
    // Reassigned on every dequeue, replacing the handlers a reused cell carried for its earlier
    // row.
    cell->tapHeaderHandler = weakGuard(self(), [this, user] {
        if (user) OtherUserInfoScreen::pushFrom(*this, user->id);
    });
    cell->attentionHandler = weakGuard(self(), [this, user, weakCell] {
        if (!user) return;
        if (AppDelegate::isLogin()) {
            this->follow(user, weakCell);
            return;
        }
        // Not logged in: the follow goes ahead only when login ends with LoginOutcome::platform;
        // any other outcome drops the tap.
        loginWithTipText(QStringLiteral("登录后可进行关注"), false,
                         weakGuard(self(),
                                   [this, user, weakCell](LoginOutcome kind) {
                                       if (kind == LoginOutcome::platform) follow(user, weakCell);
                                   }),
                         {}, {});
    });
    cell->setFriendModel(user);
    return cell;
}

void SearchFriendViewController::follow(const std::shared_ptr<FriendInfoModel>& user,
                                        const std::weak_ptr<UICollectionViewCell>& cell) {
    // On success the model is marked followed; the cell is redrawn only if it still shows this
    // same user, since it may have been reused for another row.
    attentionUserWithUserId(user, [user, cell] {
        user->attention = true;
        auto shown = std::dynamic_pointer_cast<SearchFriendResultCell>(cell.lock());
        if (shown && shown->friendModel() == user) shown->setFriendModel(user);
    });
}

void SearchFriendViewController::attentionUserWithUserId(const std::shared_ptr<FriendInfoModel>& user,
                                                         std::function<void()> success) {
    // Callers check user first; user->id is read without a null test.
    auto me = AppDelegate::user();
    APITools::AttentionUserWithParam(
        AttentionUserParam::paramWithUserId(user->id, me ? me->userid : QString(), QStringLiteral("true")),
        [success = std::move(success)](const std::shared_ptr<AttentionUserResult>& result) {
            // Runs success only for a reply that reports success; failures are ignored, so the
            // button keeps its old state.
            if (result && result->success() && success) success();
        },
        APITools::ignoreFailure());
}

DelegateAnswer<std::shared_ptr<UICollectionReusableView>>
SearchFriendViewController::viewForSupplementaryElementOfKind(UICollectionView& collectionView,
                                                              const QString& kind,
                                                              const IndexPath& indexPath) {
    // Headers exist only in grid mode; searchResultLayout_ sets no header size.
    if (showsResults() || kind != UICollectionElementKindSectionHeader) return std::nullopt;
    auto header = collectionView.dequeueReusableSupplementaryViewAs<ShareToFriendHeaderView>(
        kind, ShareToFriendHeaderView::nibName(), indexPath);
    if (header) header->titleLabel()->setText(QStringLiteral("邀请好友"));
    return std::static_pointer_cast<UICollectionReusableView>(header);
}

Implemented SearchFriendViewController::didSelectItemAtIndexPath(UICollectionView&,
                                                                 const IndexPath& indexPath) {
    // Selection acts only in grid mode: title to client type to platform. Result rows act through
    // their cell handlers instead.
    if (!showsResults())
        shareWithClientType(ShareClientTool::clientTypeWithTitle(shareItems_.value(indexPath.item())));
    return Implemented::yes;
}

void SearchFriendViewController::shareWithClientType(quint64 clientType) {
    const QString platform = ShareClients::platformOfClientType(clientType);
    // A null platform string means nothing is shared.
    if (!platform.isNull()) shareToDownLoadWithPlatformType(platform);
}

void SearchFriendViewController::shareToDownLoadWithPlatformType(const QString& platform) {
    ShareClientTool::shareDownloadInvitation(platform, inviteTitle(), inviteBody(), self());
}

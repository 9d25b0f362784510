/*
 * Builds the role search result screen. A 110-point header holds a caption and a horizontal strip
 * of the role's players, and beneath it a container hosts the result pager as a child controller.
 * The players come from one request made at load. The pager reports each reply's follow state,
 * which selects the follow button in the navigation bar. Scroll notifications carrying a direction
 * slide the header off and the pager up, or bring both back. A player card flow is built only when
 * the card methods are used; the strip itself pushes a player's space.
 */
#include "search/SearchResultViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/CosplayerModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetUserListByRoleNameResult.h"
#include "api/requests/GetAttentionParam.h"
#include "api/requests/GetUserListByRoleNameParam.h"
#include "platform/foundation/IndexPath.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "search/SearchResultContainerViewController.h"
#include "shell/AppDelegate.h"
#include "shell/UserCardFlow.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
// Strip geometry: each item is a 70-point square with a 45-point round avatar centred at its top
// and a 16-point name line along its bottom.
constexpr CGFloat kItemSide = 70;
constexpr CGFloat kAvatarSide = 45;
constexpr CGFloat kNameHeight = 16;
// The strip starts 25 points down the header and is 85 tall, so with the 110-point header it fills
// the header below the caption row.
constexpr CGFloat kStripY = 25;
constexpr CGFloat kStripHeight = 85;
// Subtracted from the screen height to size the pager container.
constexpr CGFloat kBarHeight = 64;

}  // namespace

// The constructor is protected, so every instance comes from here already owned by a shared_ptr.
std::shared_ptr<SearchResultViewController> SearchResultViewController::create() {
    return std::shared_ptr<SearchResultViewController>(new SearchResultViewController());
}

SearchResultViewController::SearchResultViewController() = default;
SearchResultViewController::~SearchResultViewController() = default;

void SearchResultViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // roleName_ is read here and handed to the pager, so setRoleName has to be called before the
    // view loads; a later change reaches neither the title nor the pager.
    setTitle(QStringLiteral("搜索 - %1").arg(roleName_));

    resultVC_ = SearchResultContainerViewController::create();
    resultVC_->setRoleName(roleName_);
    // Each pager reply carries whether the user follows the role, and it sets the follow button's
    // selection; the null check covers a reply that arrives before setNavgationBar has made the
    // button.
    resultVC_->attentionResultBlock = weakGuard(self(), [this](bool attention) {
        if (attentionButton_) attentionButton_->setSelected(attention);
    });

    buildHeader();

    // The pager reaches below the screen by the header's height until the
    // header slides away and the content moves up.
    contentContainerView_ = UIView::create(CGRect(0, headerHeight, screen.width, screen.height - kBarHeight));
    view()->addSubview(contentContainerView_);
    // The child steps run in this order: attach the controller, size its view to fill the
    // container, add the view, then tell the child it has moved in.
    addChildViewController(resultVC_);
    resultVC_->view()->setFrame(contentContainerView_->bounds());
    contentContainerView_->addSubview(resultVC_->view());
    resultVC_->didMoveToParentViewController(this);

    setNavgationBar();
    getUserList();

    // Any list of the family reports its drags, even from a screen above.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kScrollViewDistanceChange,
        weakGuard(self(), [this](const Notification& note) { distanceChange(note); }));
}

// Builds the 110-point header: a caption row with an accent bar and a label naming the role, and
// below it the players strip.
void SearchResultViewController::buildHeader() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    headerContainerView_ = UIView::create(CGRect(0, 0, width, headerHeight));
    view()->addSubview(headerContainerView_);

    auto bar = UIView::create(CGRect(10, 0, 2, 10));
    bar->setBackgroundColor(palette::accent());
    auto label = UILabel::create(CGRect(bar->frame().maxX() + 2, 5, width - 30, 20));
    label->setFont(textfont::body());
    label->setTextAlignment(NSTextAlignment::left);
    label->setText(QStringLiteral("%1@代言人").arg(roleName_));
    // The bar is re-centred on the label once the label is placed: the label spans y 5 to 25, so
    // its centre is 15 and the 10-point bar ends up at y 10.
    bar->setCenter(CGPoint(bar->center().x, label->center().y));
    headerContainerView_->addSubview(bar);
    headerContainerView_->addSubview(label);

    auto layout = UICollectionViewFlowLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    layout->setItemSize(CGSize(kItemSide, kItemSide));
    layout->setSectionInset(UIEdgeInsets(0, 10, 0, 10));
    // Four 70-point items take 280 points and the side insets 20; half of what remains is the gap.
    // On a 375-point screen the gap is 37.5, so items start at x 10, 117.5, 225 and 332.5, and the
    // fourth is cut at the screen edge.
    const CGFloat spacing = (width - 280 - 20) * 0.5;
    layout->setMinimumInteritemSpacing(spacing);
    layout->setMinimumLineSpacing(spacing);
    cosplayerListCollectionView_ = UICollectionView::create(CGRect(0, kStripY, width, kStripHeight), layout);
    cosplayerListCollectionView_->setBackgroundColor(palette::background());
    cosplayerListCollectionView_->setShowsHorizontalScrollIndicator(false);
    // The screen itself answers for the strip, through the strip methods below.
    auto me = self();
    cosplayerListCollectionView_->setDataSource(me);
    cosplayerListCollectionView_->setCollectionDelegate(me);
    // Plain cells only; their avatar and name views are built in cellForItemAtIndexPath.
    cosplayerListCollectionView_->registerCellClass<UICollectionViewCell>(cellIdentifier());
    headerContainerView_->addSubview(cosplayerListCollectionView_);
}

// The button shows one title when normal and another when selected; selection is the only follow
// state it shows.
void SearchResultViewController::setNavgationBar() {
    attentionButton_ = UIButton::create(CGRect(0, 0, 80, 30));
    attentionButton_->setAdjustsImageWhenHighlighted(false);
    attentionButton_->setTitle(QStringLiteral("+关注"), UIControlState::normal);
    attentionButton_->setTitle(QStringLiteral("已关注"), UIControlState::selected);
    attentionButton_->addTarget(self(), &SearchResultViewController::attentionButtonClick,
                                UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-20), UIBarButtonItem::createWithCustomView(attentionButton_)});
}

void SearchResultViewController::getUserList() {
    // The flag is set before asking, so any later call asks nothing, whether the first call is
    // still in flight, has succeeded or has failed.
    if (userListAsked_) return;
    userListAsked_ = true;
    auto user = AppDelegate::user();
    // Without a signed-in user the request goes out with an empty user id; it asks for the first
    // cosplayerListSize players, ten.
    auto param = GetUserListByRoleNameParam::paramWithUserId(user ? user->userid : QString(), roleName_,
                                                             cosplayerListSize);
    APITools::getUserListByRoleNameWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetUserListByRoleNameResult>& result) {
                      // One the client could not read is a failed call, as a lost one is.
                      if (result && !result->readable()) return;
                      // A refused reply empties the strip as well.
                      cosplayers_.clear();
                      // A missing reply leaves the list empty. Null rows are dropped so that the
                      // strip's cells can use each entry without a check.
                      if (result)
                          for (const auto& row : result->data)
                              if (row) cosplayers_.append(row);
                      cosplayerListCollectionView_->reloadData();
                  }),
        APITools::ignoreFailure());
}

// Asks to follow the role by name. Only a successful reply selects the button, a failure leaves it
// as it was, and this method never deselects it.
void SearchResultViewController::attentionButtonClick(UIButton&) {
    addVirtualRoleWithRoleName(roleName_,
                               weakGuard(self(),
                                         [this](const std::shared_ptr<AttentionVirtualRoleResult>& result) {
                                             if (result && result->success())
                                                 attentionButton_->setSelected(true);
                                         }),
                               nullptr);
}

void SearchResultViewController::distanceChange(const Notification& notification) {
    // The notification's value carries a direction: 1 sends the header away, 2 brings it back.
    const qint64 direction = notification.objectMap().value(kScrollViewDistanceChangeValueKey).toLongLong();
    if (direction == currDirection_) return;
    // The value is stored before the range check, so a repeat of any value does nothing. Example:
    // 1 animates, then 7 is stored without moving anything, then 1 differs from 7 and animates
    // again.
    currDirection_ = direction;
    if (direction != 1 && direction != 2) return;
    const bool away = direction == 1;
    UIView::animate(slideDuration, weakGuard(self(), [this, away] {
                        CGRect header = headerContainerView_->frame();
                        // Example: going away puts the header at y -110 and the pager container at
                        // y 0; coming back restores 0 and 110. Only the origins change, so the
                        // container keeps its height.
                        header.origin.y = away ? -headerHeight : 0;
                        headerContainerView_->setFrame(header);
                        CGRect content = contentContainerView_->frame();
                        content.origin.y = away ? 0 : headerHeight;
                        contentContainerView_->setFrame(content);
                    }));
}

// ---- Strip.

DelegateAnswer<qint64> SearchResultViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return 1;
}

qint64 SearchResultViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    // One item per player kept by getUserList; the list is empty until that reply arrives.
    return cosplayers_.size();
}

std::shared_ptr<UICollectionViewCell> SearchResultViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(cellIdentifier(), indexPath);
    // A failed dequeue is passed back unchanged.
    if (!cell) return cell;
    UIView* content = cell->contentView();
    // Cells are reused, so the avatar and name are found by their tags. They are built and tagged
    // only when a cell lacks them, which keeps them from being added twice.
    auto* avatar = dynamic_cast<UIImageView*>(content->viewWithTag(avatarTag));
    auto* name = dynamic_cast<UILabel*>(content->viewWithTag(nameTag));
    if (!avatar || !name) {
        auto newAvatar =
            UIImageView::create(CGRect((kItemSide - kAvatarSide) / 2, 0, kAvatarSide, kAvatarSide));
        newAvatar->setTag(avatarTag);
        newAvatar->layer()->setCornerRadius(kAvatarSide / 2);
        newAvatar->layer()->setMasksToBounds(true);
        newAvatar->layer()->setBorderWidth(0.5);
        newAvatar->layer()->setBorderColor(palette::gridStrip());
        content->addSubview(newAvatar);
        auto newName = UILabel::create(CGRect(0, kItemSide - kNameHeight, kItemSide, kNameHeight));
        newName->setTag(nameTag);
        textstyle::softFootnote().apply(*newName);
        newName->setTextAlignment(NSTextAlignment::center);
        content->addSubview(newName);
        avatar = newAvatar.get();
        name = newName.get();
    }
    // The range check comes after the subviews exist, so an index outside the list still yields a
    // cell with its views, just without data.
    if (indexPath.item() < 0 || indexPath.item() >= cosplayers_.size()) return cell;
    const auto& cosplayer = cosplayers_.at(indexPath.item());
    name->setText(cosplayer->username);
    // The avatar loads from the player's icon URL with a 45-point placeholder image; nothing loads
    // when there is no shared loader.
    if (auto loader = ImageLoader::shared())
        loader->load(std::static_pointer_cast<UIImageView>(avatar->shared_from_this()), cosplayer->iconurl,
                     PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                 CGSize(kAvatarSide, kAvatarSide)));
    return cell;
}

Implemented SearchResultViewController::didSelectItemAtIndexPath(UICollectionView&,
                                                                 const IndexPath& indexPath) {
    // A tap outside the list is swallowed; a valid tap pushes that player's space by user id.
    if (indexPath.item() < 0 || indexPath.item() >= cosplayers_.size()) return Implemented::yes;
    OtherUserInfoScreen::pushFrom(*this, cosplayers_.at(indexPath.item())->userid);
    return Implemented::yes;
}

// ---- A player's card

const std::shared_ptr<UserCardFlow>& SearchResultViewController::cardFlow() {
    // The flow is made on first use and given a source for the id it acts on: the id from the last
    // attention reply, or an empty string before any reply.
    if (!cardFlow_) {
        cardFlow_ = UserCardFlow::create(self(), weakGuard(self(), [this] {
                                             auto result = attentionResult();
                                             return result ? result->id : QString();
                                         }));
    }
    return cardFlow_;
}

std::shared_ptr<OtherUserInfoCard> SearchResultViewController::otherUserInfoView() {
    return cardFlow()->card();
}

// Reads the flow without creating it, so this answers null until cardFlow() has run once.
std::shared_ptr<FDAlertView> SearchResultViewController::alertView() const {
    return cardFlow_ ? cardFlow_->alertView() : nullptr;
}

std::shared_ptr<GetAttentionResult> SearchResultViewController::attentionResult() const {
    // Reads the flow without creating it, so this answers null until cardFlow() has run once.
    return cardFlow_ ? cardFlow_->attentionResult() : nullptr;
}

void SearchResultViewController::getAttentionDataWithTheUserId(const QString& userId, const QString& roleId) {
    auto user = AppDelegate::user();
    // The current user's id, empty when signed out, goes along with the user looked up and the
    // role.
    auto param = GetAttentionParam::paramWithUserId(user ? user->userid : QString(), userId, roleId);
    APITools::GetAttentionWithParam(param,
                                    weakGuard(self(),
                                              [this](const std::shared_ptr<GetAttentionResult>& result) {
                                                  // A null reply changes nothing. Any other reply goes
                                                  // to the flow, even a refusal, and only a successful
                                                  // one presents the card.
                                                  if (!result) return;
                                                  cardFlow()->showResult(result);
                                                  if (result->success()) showUserInfoView();
                                              }),
                                    APITools::ignoreFailure());
}

// Goes through cardFlow(), so it creates the flow if none exists yet.
void SearchResultViewController::showUserInfoView() {
    cardFlow()->present();
}

void SearchResultViewController::chatAction() {
    // Goes through cardFlow(), so it creates the flow if none exists yet.
    cardFlow()->chatAction();
}

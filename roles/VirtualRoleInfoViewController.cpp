/*
 * Shows one virtual role's page as a collection view. Section 0's header holds follow and sign-in
 * controls, section 1's items are impression chips, and section 2's header lists users above a
 * footer that opens the description and the questions. viewDidLoad builds the view and starts two
 * requests, one for the role's info and one for its user list. Their replies fill virtualInfo_ and
 * userListResult_, and the kept header and footer views are updated from them. initImpressData
 * precomputes chip sizes by simulating the left-aligned layout, and the dark band behind the chips
 * is fitted to them whenever section 1's header is displayed. The navigation bar is hidden while
 * the page is visible, except while the description sheet is presented over it.
 */
#include "roles/VirtualRoleInfoViewController.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/ImpressionModel.h"
#include "api/records/UserModel.h"
#include "api/records/VirtualRoleCosplayerModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetUserListByRoleResult.h"
#include "api/requests/GetAttentionParam.h"
#include "api/requests/GetUserListByRoleParam.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "roles/VirtualDescriptionViewController.h"
#include "roles/VirtualRoleRequests.h"
#include "roles/cells/ImpressTagCollectionViewCell.h"
#include "roles/cells/RepresentUserCell.h"
#include "roles/views/VirtualRoleInfoFooterView.h"
#include "roles/views/VirtualRoleInfoHeaderView.h"
#include "roles/views/VirtualRoleInfoImpressHeaderView.h"
#include "roles/views/VirtualRoleRepresentUserListHeaderView.h"
#include "roles/views/VirtualRoleSignInView.h"
#include "shell/AppDelegate.h"
#include "shell/UserCardFlow.h"
#include "shell/contracts/IntimacyTipScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/RoleListByTypeScreen.h"
#include "shell/contracts/SearchResultScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/AlertCard.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

#include <QtGui/QPainter>

namespace {
// The reuse identifier of the plain cell class used for the expand chip.
const QString kRolePagePlainCellId = QStringLiteral("UICollectionViewCell");
// The location value passed to each toast on this page.
constexpr qint64 kRolePageToastMiddle = 1;
// The layout's interitem spacing and initImpressData's row simulation both use this value. The
// simulated rows match the real ones only while the two stay equal.
constexpr CGFloat kRolePageChipSpacing = 10;
constexpr CGFloat kRolePageChipRightMargin = 10;
constexpr CGFloat kRolePageChipPadding = 10;
// The side of the square expand chip and of its image.
constexpr CGFloat kRolePageExpandSide = 30;
// The page's texts and outlines are white: a backdrop lighter than this on
// average gets a black veil that brings it down to it.
constexpr double kRolePageBackdropMaxGrey = 0.45;

// The role's picture blurred with the light effect, veiled when a light
// picture would leave the white texts over it unreadable.
UIImage rolePageBackdrop(const UIImage& picture) {
    // A null blur result is returned as it is, without a veil.
    UIImage blurred = ImageEffects::applyLightEffect(picture);
    if (blurred.isNull()) return blurred;
    QImage bitmap = blurred.cgImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The average is taken over a 24 by 24 copy, which is 576 samples, rather than over every
    // pixel.
    const QImage small = bitmap.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) sum += qGray(small.pixel(x, y));
    // The mean grey is scaled to 0..1, since each qGray value is out of 255.
    const double grey = sum / (small.width() * small.height() * 255.0);
    if (grey <= kRolePageBackdropMaxGrey) return blurred;
    QPainter painter(&bitmap);
    QColor shade = palette::darkInk().toQColor();
    // The veil's alpha grows with how far the mean passes the limit. A mean of 0.6 gives 255 × (1
    // − 0.45 / 0.6) = 63.75, which rounds to 64; a mean of 0.9 gives 128.
    shade.setAlpha(qRound(255 * (1 - kRolePageBackdropMaxGrey / grey)));
    painter.fillRect(bitmap.rect(), shade);
    painter.end();
    // The veiled bitmap keeps the scale of the blurred image.
    return UIImage(bitmap, blurred.scale());
}
}  // namespace

std::shared_ptr<VirtualRoleInfoViewController> VirtualRoleInfoViewController::create() {
    return std::shared_ptr<VirtualRoleInfoViewController>(new VirtualRoleInfoViewController());
}

VirtualRoleInfoViewController::VirtualRoleInfoViewController() = default;
VirtualRoleInfoViewController::~VirtualRoleInfoViewController() = default;

// Base types go first, since this screen names "BaseViewController" as its parent. Then come the
// header, footer and cell nibs that the collection view loads.
void VirtualRoleInfoViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<VirtualRoleInfoViewController, BaseViewController>(VirtualRoleInfoScreen::typeName(),
                                                                    "BaseViewController");
    VirtualRoleInfoHeaderView::registerNib();
    VirtualRoleInfoImpressHeaderView::registerNib();
    VirtualRoleRepresentUserListHeaderView::registerNib();
    VirtualRoleInfoFooterView::registerNib();
    VirtualRoleSignInView::registerNib();
    ImpressTagCollectionViewCell::registerNib();
    RepresentUserCell::registerNib();
}

// The collection view is made once and sized to the screen. Each supplementary nib is registered
// with its nib name as the reuse identifier, and the dequeue calls below rely on that.
std::shared_ptr<UICollectionView> VirtualRoleInfoViewController::collectionView() {
    if (!collectionView_) {
        auto layout = UICollectionViewLeftAlignedLayout::create();
        layout->setMinimumInteritemSpacing(kRolePageChipSpacing);
        // Chip rows are 5 points apart vertically.
        layout->setMinimumLineSpacing(5);
        collectionView_ = UICollectionView::create(UIScreen::mainScreen().bounds(), layout);
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setDataSource(std::weak_ptr<UICollectionViewDataSource>(self()));
        collectionView_->setCollectionDelegate(
            std::static_pointer_cast<UICollectionViewDelegateFlowLayout>(self()));
        const QString& header = UICollectionElementKindSectionHeader;
        collectionView_->registerSupplementaryViewNib(VirtualRoleInfoHeaderView::nibName(), header,
                                                      VirtualRoleInfoHeaderView::nibName());
        collectionView_->registerSupplementaryViewNib(VirtualRoleInfoImpressHeaderView::nibName(), header,
                                                      VirtualRoleInfoImpressHeaderView::nibName());
        collectionView_->registerSupplementaryViewNib(VirtualRoleRepresentUserListHeaderView::nibName(),
                                                      header,
                                                      VirtualRoleRepresentUserListHeaderView::nibName());
        collectionView_->registerSupplementaryViewNib(VirtualRoleInfoFooterView::nibName(),
                                                      UICollectionElementKindSectionFooter,
                                                      VirtualRoleInfoFooterView::nibName());
        collectionView_->registerCellNib(ImpressTagCollectionViewCell::nibName(),
                                         ImpressTagCollectionViewCell::nibName());
        // The expand chip is a plain cell that gets an image view on first use, not a nib.
        collectionView_->registerCellClass<UICollectionViewCell>(kRolePagePlainCellId);
    }
    return collectionView_;
}

void VirtualRoleInfoViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto collection = collectionView();
    view()->addSubview(collection);
    // The backdrop starts from the bundled picture and is replaced once the role's photo loads.
    backgroundView_ = UIImageView::create(collection->frame());
    backgroundView_->setImage(
        rolePageBackdrop(UIImageExtension::imageWithName(QStringLiteral("bg_role_info"))));
    collection->setBackgroundView(backgroundView_);
    // The band has zero height until willDisplaySupplementaryView fits it to the chips.
    impressBackGroundView_ = UIView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 0));
    impressBackGroundView_->setBackgroundColor(palette::black25());
    // Inserted at index 0 so that it lies behind the chips.
    collection->insertSubview(impressBackGroundView_, 0);
    // The two requests run side by side and either reply may come first. So the user-list reply
    // and the user-list header factory each check for the other.
    getVirtualRoleInfoWithRoleId(virtualRoleId_);
    getUserList();
}

void VirtualRoleInfoViewController::viewWillAppear(bool animated) {
    // While the description sheet is up the page is left exactly as it is.
    if (pressent_) return;
    BaseViewController::viewWillAppear(animated);
    // The bar is hidden only when the page sits in a navigation stack.
    if (auto nav = navigationController()) {
        // A weak reference to the stack is kept for viewWillDisappear, when navigationController()
        // may already be null.
        stack_ = std::static_pointer_cast<UINavigationController>(nav->shared_from_this());
        nav->setNavigationBarHidden(true, animated);
    }
}

void VirtualRoleInfoViewController::viewWillDisappear(bool animated) {
    if (pressent_) return;
    BaseViewController::viewWillDisappear(animated);
    // Popped, the page may already be off its stack: the kept one is asked.
    UINavigationController* nav = navigationController();
    auto kept = stack_.lock();
    if (!nav) nav = kept.get();
    // Restores the bar that viewWillAppear hid.
    if (nav) nav->setNavigationBarHidden(false, animated);
}

// ---- Loading.

void VirtualRoleInfoViewController::getVirtualRoleInfoWithRoleId(const QString& roleId) {
    // On success the record is stored, the chips are rebuilt (which reloads the collection) and
    // then the photo is loaded.
    VirtualRoleRequests::loadRole(
        roleId, weakGuard(self(), [this](const std::shared_ptr<VirtualRoleInfoModel>& info) {
            virtualInfo_ = info;
            initImpressData();
            initBackgroundView();
        }));
}

void VirtualRoleInfoViewController::getUserList() {
    APITools::getUserListByRoleWithParam(
        GetUserListByRoleParam::paramWithRoleId(virtualRoleId_),
        weakGuard(self(),
                  [this](const std::shared_ptr<GetUserListByRoleResult>& result) {
                      // Any readable reply reaches the strip, also one the server refused;
                      // one the client could not read is a lost call.
                      if (!result->readable()) return;
                      // The result is kept for a user-list header made later; a header already
                      // shown is updated now.
                      userListResult_ = result;
                      if (userListHeaderView_) userListHeaderView_->setResult(result);
                  }),
        APITools::ignoreFailure());
}

void VirtualRoleInfoViewController::initBackgroundView() {
    // This needs both the view and the loaded role; it is called after the role arrives.
    if (!backgroundView_ || !virtualInfo_) return;
    std::weak_ptr<UIImageView> weakView = backgroundView_;
    // The current image stays as the placeholder while the photo loads.
    ImageLoader::shared()->load(
        backgroundView_, virtualInfo_->photourl, backgroundView_->image(),
        [weakView](const UIImage& image, const std::optional<Error>& error, const QString&) {
            auto view = weakView.lock();
            // On an error, an empty image or a view that is gone, the backdrop stays as it is.
            if (!view || error || image.isNull()) return;
            view->setImage(rolePageBackdrop(image));
        });
}

// ---- Following, rules, questions.

void VirtualRoleInfoViewController::refreshHeader() {
    // Reapplies the record to the kept header, which replaces any interim title with what the
    // record says.
    if (virtualRoleInfoHeaderView_) virtualRoleInfoHeaderView_->setVirtualRoleInfo(virtualInfo_);
}

void VirtualRoleInfoViewController::attentionVirtualRoleAcction() {
    // Signed out the base offers a login first; the title stays until a
    // request is really on its way.
    if (AppDelegate::isLogin() && virtualRoleInfoHeaderView_)
        virtualRoleInfoHeaderView_->setAttentionStateText(QStringLiteral("加载中..."));
    // Asks for the opposite of the current state; with no record loaded, it asks to follow.
    const bool state = !(virtualInfo_ && virtualInfo_->state);
    // VirtualRoleRequests::followed updates the record first. Both success and failure then
    // refresh the header, so the interim title gives way to the record's state.
    attentionVirtualRoleWithRoleId(
        virtualRoleId_, state,
        weakGuard(self(),
                  [this](const std::shared_ptr<AttentionVirtualRoleResult>& result) {
                      VirtualRoleRequests::followed(*this, virtualInfo_.get(), result);
                      refreshHeader();
                  }),
        weakGuard(self(), [this] { refreshHeader(); }));
}

void VirtualRoleInfoViewController::openIntimacyTip() {
    IntimacyTipScreen::open(UIScreen::mainScreen().bounds(), 2);
}

void VirtualRoleInfoViewController::openQuestions() {
    // make returns the screen and its search interface. If either is missing, or the page has no
    // stack, nothing is pushed.
    auto [screen, search] = NamedScreen<SearchResultScreen>::make();
    auto nav = navigationController();
    if (!search || !nav) return;
    // The role name is empty when the role has not loaded.
    search->setRoleName(virtualInfo_ ? virtualInfo_->rolename : QString());
    nav->pushViewController(screen, true);
}

void VirtualRoleInfoViewController::slideCompleted(bool completed) {
    // A slide that did not complete is ignored.
    if (!completed) return;
    // With no record loaded, or sign_state unset, this path signs in.
    if (!(virtualInfo_ && virtualInfo_->sign_state)) {
        signInAction();
        return;
    }
    // Signed in today already: the knob runs back and the panel tells so.
    refreshHeader();
    showSignInPanel(true);
}

void VirtualRoleInfoViewController::showSignInPanel(bool again) {
    auto panel = VirtualRoleSignInView::virtualRoleSignInView();
    // If the panel cannot be made, nothing is shown.
    if (!panel) return;
    panel->setVirtualInfo(virtualInfo_);
    if (again) panel->setSignInAgainState(true);
    // AlertCard passes its close action to the setup block, which hands it to the panel so the
    // panel can close the card. The card returned is kept in signInAlertView_.
    signInAlertView_ =
        AlertCard::show(panel, [&](const AlertCard::Close& close) { panel->completeHandler = close; });
}

void VirtualRoleInfoViewController::signInAction() {
    // When signed out, a login screen is presented from the root controller, with a capture of the
    // window as its background. Sign-in is retried after a platform login.
    if (!AppDelegate::isLogin()) {
        auto login = ThreerdLoginViewController::create();
        login->setTipsText(QStringLiteral("登录后可进行关注"));
        login->setShowAnonymous(false);
        if (UIWindow* window = view()->window())
            login->setBackgroundImage(UIImageExtension::captureView(*window));
        login->setLoginSuccessBlock(
            [ifAlive = weakGuard(self(), [this] { signInAction(); })](
                const std::shared_ptr<ThreerdLoginViewController>& screen, LoginOutcome type) {
                // Only a platform login goes on; any other outcome keeps the login screen and
                // shows a toast.
                if (type != LoginOutcome::platform) {
                    // The login screen stays up for a real login.
                    TipLabel::showToastWithMessage(QStringLiteral("匿名登录不能签到"),
                                                   float(kAnonymousToastTime), kRolePageToastMiddle);
                    return;
                }
                if (screen) screen->dismiss(true);
                // Runs signInAction again, now signed in, unless the page is gone.
                ifAlive();
            });
        // Backing out of the login refreshes the header from the record.
        login->setBackBlock(weakGuard(self(), [this] { refreshHeader(); }));
        if (auto root = rootViewController()) root->present(login, true);
        return;
    }
    VirtualRoleRequests::signIn(virtualRoleId_, weakGuard(self(), [this](bool signedIn) {
                                    // A sign-in that did not succeed only refreshes the header.
                                    if (!signedIn) {
                                        refreshHeader();
                                        return;
                                    }
                                    // Without a loaded role there is no record to count the day in.
                                    auto info = virtualInfo_;
                                    // countSignIn updates the record. When it answers true,
                                    // alertHonorViewWith runs before the sign-in panel is shown.
                                    const bool thirdDay = info && VirtualRoleRequests::countSignIn(*info);
                                    refreshHeader();
                                    if (thirdDay) alertHonorViewWith(info);
                                    showSignInPanel(false);
                                    TipLabel::showToastWithMessage(QStringLiteral("签到成功"),
                                                                   float(kSignInToastTime),
                                                                   kRolePageToastMiddle);
                                }));
}
// Fetches the chosen user's attention data for this role, and the reply goes to the user card.
void VirtualRoleInfoViewController::didSelectedUser(const QString& userId) {
    getAttentionDataWithTheUserId(userId, virtualRoleId_);
}

// The card flow is made on first use with this page and a block that answers the id of the card's
// last attention result, or an empty string.
const std::shared_ptr<UserCardFlow>& VirtualRoleInfoViewController::cardFlow() {
    if (!cardFlow_) {
        cardFlow_ = UserCardFlow::create(self(), weakGuard(self(), [this] {
                                             auto result = cardFlow_ ? cardFlow_->attentionResult() : nullptr;
                                             return result ? result->id : QString();
                                         }));
    }
    return cardFlow_;
}

void VirtualRoleInfoViewController::getAttentionDataWithTheUserId(const QString& userId,
                                                                  const QString& roleId) {
    // When signed out, the requesting user id is empty.
    auto user = AppDelegate::user();
    auto param = GetAttentionParam::paramWithUserId(user ? user->userid : QString(), userId, roleId);
    APITools::GetAttentionWithParam(param,
                                    weakGuard(self(),
                                              [this](const std::shared_ptr<GetAttentionResult>& result) {
                                                  if (!result) return;
                                                  // Every non-null reply is shown in the card, but the
                                                  // card is presented only on success.
                                                  cardFlow()->showResult(result);
                                                  if (result->success()) cardFlow()->present();
                                              }),
                                    APITools::ignoreFailure());
}
void VirtualRoleInfoViewController::openDescription() {
    auto nav = navigationController();
    if (!nav) return;
    // Set before presenting, so the page's appearance calls leave the bar untouched until
    // dismissHandler clears the flag.
    pressent_ = true;
    auto sheet = VirtualDescriptionViewController::create();
    // Clears the flag and releases the animator once the sheet has disappeared.
    sheet->dismissHandler = weakGuard(self(), [this] {
        pressent_ = false;
        animator_.reset();
    });
    sheet->categorySelectedHandler = weakGuard(self(), [this] {
        auto [screen, list] = NamedScreen<RoleListByTypeScreen>::make();
        auto stack = navigationController();
        if (!list || !stack) return;
        // If the role has not loaded, the list gets an empty type id.
        list->setRoleTypeId(virtualInfo_ ? virtualInfo_->fk_role_type_id : QString());
        // The sheet is already sliding away; were the page still marked as
        // presenting, the push would leave the bar hidden for the list (and
        // for every screen below it on a pop past the page).
        pressent_ = false;
        stack->pushViewController(screen, true);
    });
    sheet->setVirtualInfo(virtualInfo_);
    // The presentation is custom, with the animator as transitioning delegate; animator_ keeps it
    // until dismissHandler resets it.
    sheet->setModalPresentationStyle(UIModalPresentationStyle::custom);
    animator_ = DraggableModalTransitionAnimator::create(sheet);
    // The sheet cannot be dragged and does not bounce. Alpha and scale of 1 leave the page behind
    // unchanged, and the sheet slides in from the bottom over 0.7 seconds.
    animator_->setDragable(false);
    animator_->setBounces(false);
    animator_->setBehindViewAlpha(1.0);
    animator_->setBehindViewScale(1.0);
    animator_->setTransitionDuration(0.7);
    animator_->setDirection(ModalTransitionDirection::bottom);
    // The sheet's table is given to the animator as the content scroll view.
    animator_->setContentScrollView(sheet->scrollView());
    sheet->setTransitioningDelegate(animator_);
    nav->present(sheet, true);
}

// ---- Impressions.

void VirtualRoleInfoViewController::initImpressData() {
    // Both lists are rebuilt from scratch on every call. They stay index-aligned with widths
    // because each chip is appended to all of them in the same step.
    impressionLabels_.clear();
    impressionLabelsCellSizes_.clear();
    // This is the expand or collapse chip. It is appended last when the chips do not fit in two
    // rows, or when expanded chips take three or more rows.
    auto option = std::make_shared<ImpressionModel>();
    option->optionItem = true;
    // The collection's current width is the row width that the simulation wraps against.
    const CGFloat width = collectionView()->bounds().width();
    CGFloat x = kChipLeft;
    int wraps = 0;
    bool stopped = false;
    QList<CGFloat> widths;
    const auto impressions =
        virtualInfo_ ? virtualInfo_->impression_labels : QList<std::shared_ptr<ImpressionModel>>();
    for (const auto& impression : impressions) {
        if (!impression) continue;
        // A chip's width is its name's width in the body font plus padding. When it has support,
        // its count's width in the caption font plus padding is added.
        CGFloat w =
            TextMeasure::sizeWithFont(impression->name, textfont::body()).width + kRolePageChipPadding;
        if (impression->supportCount >= 1)
            w += TextMeasure::sizeWithFont(QString::number(impression->supportCount), textfont::caption())
                     .width +
                 kRolePageChipPadding;
        // For example, a 60-wide chip at x = 250 in a 320-wide view gives 250 + 60 + 10 + 10 = 330
        // > 320, so it starts the next row at kChipLeft.
        if (x + w + kRolePageChipSpacing + kRolePageChipRightMargin > width) {
            // When collapsed, a second wrap would start a third row, so the remaining chips are
            // dropped.
            if (wraps >= 1 && !expand_) {
                stopped = true;
                break;
            }
            ++wraps;
            x = kChipLeft;
        }
        impressionLabels_.append(impression);
        widths.append(w);
        x += w + kRolePageChipSpacing;
    }
    // The toggle chip is added when chips were dropped while collapsed, or when expanded chips
    // take three or more rows. Two expanded rows get no toggle chip.
    if (stopped || wraps >= 2) {
        impressionLabels_.append(option);
        widths.append(kRolePageExpandSide);
    }
    // The option chip is square; the others take their measured width at kChipHeight.
    for (qsizetype i = 0; i < impressionLabels_.size(); ++i)
        impressionLabelsCellSizes_.append(impressionLabels_[i]->optionItem
                                              ? CGSize(kRolePageExpandSide, kRolePageExpandSide)
                                              : CGSize(widths[i], kChipHeight));
    // Reloading makes the layout ask sizeForItemAtIndexPath again.
    collectionView()->reloadData();
}

void VirtualRoleInfoViewController::supportImpression(const std::shared_ptr<ImpressionModel>& impression) {
    // Optimistic: the mark and the count stay whatever the server says.
    HomeCacheTool::saveSupportedImpress(impression->id);
    // Counting up can make the chip wider. At 0 the count is not measured, and at 1 its width and
    // padding are added, hence the relayout.
    impression->supportCount += 1;
    initImpressData();
    VirtualRoleRequests::supportImpression(impression->id);
}

void VirtualRoleInfoViewController::addImpression() {
    // The name prompt is shown only when the role's honor is acquired. This page is the prompt's
    // delegate, so the answer comes back to alertView.
    if (virtualInfo_ && virtualInfo_->honor_acquire) {
        VirtualRoleRequests::askImpressionName(std::weak_ptr<UIAlertViewDelegate>(self()));
        return;
    }
    // Otherwise a toast names the role from virtualRoleName_.
    TipLabel::showToastWithMessage(QStringLiteral("需要合成【%1】的徽章\n才能添加印象").arg(virtualRoleName_),
                                   2.0f, kRolePageToastMiddle);
}

Implemented VirtualRoleInfoViewController::alertView(UIAlertView& alertView, int clickedButtonAtIndex) {
    // If the name is empty, nothing is saved, whichever button was pressed.
    const QString name = VirtualRoleRequests::impressionNameFrom(alertView, clickedButtonAtIndex);
    if (!name.isEmpty()) saveImpressionWithName(name);
    return Implemented::yes;
}

void VirtualRoleInfoViewController::saveImpressionWithName(const QString& name) {
    VirtualRoleRequests::saveImpression(name, virtualRoleId_,
                                        weakGuard(self(),
                                                  [this](const VirtualRoleRequests::ImpressionList& saved) {
                                                      // The saved list replaces the role's labels. The
                                                      // chips are rebuilt even when no record is loaded.
                                                      if (virtualInfo_)
                                                          virtualInfo_->impression_labels = saved;
                                                      initImpressData();
                                                  }),
                                        [](const QString& message) {
                                            // A failure with no message stays silent.
                                            if (!message.isEmpty())
                                                TipLabel::showToastWithMessage(message, 2.0f,
                                                                               kRolePageToastMiddle);
                                        });
}

// ---- Collection.

qint64 VirtualRoleInfoViewController::numberOfItemsInSection(UICollectionView&, qint64 section) {
    // Only section 1 has items; the other sections have only headers or a footer.
    return section == 1 ? impressionLabels_.size() : 0;
}

std::shared_ptr<UICollectionViewCell> VirtualRoleInfoViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    // An index past the chips yields no cell.
    if (indexPath.item() >= impressionLabels_.size()) return nullptr;
    const auto& impression = impressionLabels_[indexPath.item()];
    if (impression->optionItem) {
        auto cell = collectionView.dequeueReusableCell(kRolePagePlainCellId, indexPath);
        // The tag check keeps a reused cell from getting a second image view.
        if (cell && !cell->contentView()->viewWithTag(kExpandImageTag)) {
            auto image = UIImageView::create(CGRect(0, 0, kRolePageExpandSide, kRolePageExpandSide));
            image->setImage(UIImageExtension::imageWithName(QStringLiteral("impress_expand")));
            image->setTag(kExpandImageTag);
            cell->contentView()->addSubview(image);
        }
        return cell;
    }
    auto cell = collectionView.dequeueReusableCellAs<ImpressTagCollectionViewCell>(
        ImpressTagCollectionViewCell::nibName(), indexPath);
    if (cell) cell->setImpressionModel(impression);
    return cell;
}

DelegateAnswer<std::shared_ptr<UICollectionReusableView>>
VirtualRoleInfoViewController::viewForSupplementaryElementOfKind(UICollectionView& collectionView,
                                                                 const QString& kind,
                                                                 const IndexPath& indexPath) {
    // referenceSizeForFooterInSection gives a footer size only to section 2.
    if (kind == UICollectionElementKindSectionFooter) {
        auto footer = collectionView.dequeueReusableSupplementaryViewAs<VirtualRoleInfoFooterView>(
            kind, VirtualRoleInfoFooterView::nibName(), indexPath);
        if (!footer) return std::shared_ptr<UICollectionReusableView>();
        footer->setVirtualRoleInfo(virtualInfo_);
        footer->descriptionHandler = weakGuard(self(), [this] { openDescription(); });
        footer->questionHandler = weakGuard(self(), [this] { openQuestions(); });
        // The kept views are the ones that later replies and refreshes reach; each new dequeue
        // replaces the kept view.
        footerView_ = footer;
        return std::shared_ptr<UICollectionReusableView>(footer);
    }
    if (indexPath.section() == 0) {
        auto header = collectionView.dequeueReusableSupplementaryViewAs<VirtualRoleInfoHeaderView>(
            kind, VirtualRoleInfoHeaderView::nibName(), indexPath);
        if (!header) return std::shared_ptr<UICollectionReusableView>();
        header->setVirtualRoleInfo(virtualInfo_);
        // The header's flag argument is ignored; the action reads the record's state itself.
        header->attentionHandler = weakGuard(self(), [this](bool) { attentionVirtualRoleAcction(); });
        header->intimatyTipHandler = weakGuard(self(), [this] { openIntimacyTip(); });
        header->backHandler = weakGuard(self(), [this] {
            if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        });
        header->slideCompleteHandler =
            weakGuard(self(), [this](bool completed) { slideCompleted(completed); });
        virtualRoleInfoHeaderView_ = header;
        return std::shared_ptr<UICollectionReusableView>(header);
    }
    if (indexPath.section() == 1) {
        auto header = collectionView.dequeueReusableSupplementaryViewAs<VirtualRoleInfoImpressHeaderView>(
            kind, VirtualRoleInfoImpressHeaderView::nibName(), indexPath);
        if (!header) return std::shared_ptr<UICollectionReusableView>();
        header->setVirtualRoleInfo(virtualInfo_);
        header->impressHandler = weakGuard(self(), [this] { addImpression(); });
        impressHeaderView_ = header;
        return std::shared_ptr<UICollectionReusableView>(header);
    }
    auto header = collectionView.dequeueReusableSupplementaryViewAs<VirtualRoleRepresentUserListHeaderView>(
        kind, VirtualRoleRepresentUserListHeaderView::nibName(), indexPath);
    if (!header) return std::shared_ptr<UICollectionReusableView>();
    // The tip names the role from virtualRoleName_.
    if (auto tip = header->tipLabel()) tip->setText(QStringLiteral("%1のTop带盐人").arg(virtualRoleName_));
    header->didSelectedUserHandler =
        weakGuard(self(), [this](const std::shared_ptr<VirtualRoleCosplayerModel>& user) {
            if (user) didSelectedUser(user->id);
        });
    // A user list that arrived before this header was made is handed to it here.
    if (userListResult_) header->setResult(userListResult_);
    userListHeaderView_ = header;
    return std::shared_ptr<UICollectionReusableView>(header);
}

Implemented VirtualRoleInfoViewController::willDisplayCell(UICollectionView& collectionView,
                                                           UICollectionViewCell& cell,
                                                           const IndexPath& indexPath) {
    // Only the option chip in section 1 is moved; every other cell keeps the frame the layout gave
    // it.
    if (indexPath.section() != 1 || indexPath.item() >= impressionLabels_.size()) return Implemented::yes;
    if (!impressionLabels_[indexPath.item()]->optionItem) return Implemented::yes;
    // The expand chip sits at the right end of the row the layout gave it.
    CGRect frame = cell.frame();
    // In a 320-wide view the 30-wide chip lands at x = 320 − (30 + 10) = 280.
    frame.origin.x = collectionView.bounds().width() - (frame.width() + kRolePageChipRightMargin);
    cell.setFrame(frame);
    return Implemented::yes;
}

Implemented VirtualRoleInfoViewController::willDisplaySupplementaryView(UICollectionView& collectionView,
                                                                        UICollectionReusableView& view,
                                                                        const QString& kind,
                                                                        const IndexPath& indexPath) {
    // The band is refitted only when section 1's header is displayed.
    if (kind != UICollectionElementKindSectionHeader || indexPath.section() != 1 || !impressBackGroundView_)
        return Implemented::yes;
    // One dark band from the title bar down past the last chip.
    collectionView.sendSubviewToBack(impressBackGroundView_.get());
    // The blurred picture is a subview too: it stays the lowest.
    if (backgroundView_ && backgroundView_->superview() == &collectionView)
        collectionView.sendSubviewToBack(backgroundView_.get());
    CGRect strip = impressBackGroundView_->frame();
    // The band starts just under the impression header.
    strip.origin.y = view.frame().maxY();
    if (!impressionLabels_.isEmpty()) {
        const auto last =
            collectionView.layoutAttributesForItemAtIndexPath(IndexPath(1, impressionLabels_.size() - 1));
        // The band ends 20 points below the last chip, matching the section's bottom inset. With
        // no chips, its height stays as it was.
        if (last) strip.size.height = last->frame.maxY() - strip.origin.y + 20;
    }
    impressBackGroundView_->setFrame(strip);
    return Implemented::yes;
}

Implemented VirtualRoleInfoViewController::didSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                    const IndexPath& indexPath) {
    if (indexPath.section() != 1 || indexPath.item() >= impressionLabels_.size()) return Implemented::yes;
    const auto impression = impressionLabels_[indexPath.item()];
    // The option chip toggles expansion, swaps its image if the cell is on screen, and rebuilds
    // the chips.
    if (impression->optionItem) {
        expand_ = !expand_;
        if (auto cell = collectionView.cellForItemAtIndexPath(indexPath))
            if (auto* image = dynamic_cast<UIImageView*>(cell->contentView()->viewWithTag(kExpandImageTag)))
                image->setImage(UIImageExtension::imageWithName(expand_ ? QStringLiteral("impress_unexpand")
                                                                        : QStringLiteral("impress_expand")));
        initImpressData();
        return Implemented::yes;
    }
    // A chip that is already supported only shows a toast.
    if (impression->supported) {
        TipLabel::showToastWithMessage(QStringLiteral("已经添加过印象了"), 0.5f, kRolePageToastMiddle);
        return Implemented::yes;
    }
    supportImpression(impression);
    return Implemented::yes;
}

DelegateAnswer<CGSize> VirtualRoleInfoViewController::sizeForItemAtIndexPath(UICollectionView&,
                                                                             UICollectionViewLayout&,
                                                                             const IndexPath& indexPath) {
    // An index out of range gives a zero size.
    if (indexPath.item() >= impressionLabelsCellSizes_.size()) return CGSize();
    return impressionLabelsCellSizes_[indexPath.item()];
}

DelegateAnswer<UIEdgeInsets> VirtualRoleInfoViewController::insetForSectionAtIndex(UICollectionView&,
                                                                                   UICollectionViewLayout&,
                                                                                   qint64 section) {
    // The left inset kChipLeft matches where initImpressData starts each row, and the right inset
    // of 10 matches kRolePageChipRightMargin.
    return section == 1 ? UIEdgeInsets(10, kChipLeft, 20, 10) : UIEdgeInsets();
}

DelegateAnswer<CGSize> VirtualRoleInfoViewController::referenceSizeForHeaderInSection(UICollectionView&,
                                                                                      UICollectionViewLayout&,
                                                                                      qint64 section) {
    const CGFloat w = UIScreen::mainScreen().bounds().width();
    // Sections 0, 1 and 2 take their header heights by index; any other section gets a zero size.
    const CGFloat heights[] = {kHeaderHeight, kImpressHeaderHeight, kUserListHeight};
    return section >= 0 && section < 3 ? CGSize(w, heights[section]) : CGSize();
}

DelegateAnswer<CGSize> VirtualRoleInfoViewController::referenceSizeForFooterInSection(UICollectionView&,
                                                                                      UICollectionViewLayout&,
                                                                                      qint64 section) {
    // Only section 2 gets a footer.
    return section == 2 ? CGSize(UIScreen::mainScreen().bounds().width(), kFooterHeight) : CGSize();
}

/*
 * Runs the question review strip. A full-window hint comes first, and swiping it left removes it,
 * shows a loading HUD and fetches the first page as a replace. Replies fill auditlist_, which is
 * both the strip's data and the list of cards still ahead. auditListParam_ is built once and then
 * carries the page number, which paging_ moves on whenever a card near the end is configured. A
 * vote shrinks the card, sends the vote and scrolls to the next card. When a drag comes to rest,
 * the cards left behind are dropped, a pass is sent for each that has auditType 0, and the strip
 * goes back to offset zero.
 */
#include "ask/AuditViewController.h"

#include "api/client/APITools.h"
#include "api/records/AuditModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AuditListResult.h"
#include "api/replies/MessageResult.h"
#include "api/requests/AuditListParam.h"
#include "api/requests/AuditParam.h"
#include "ask/cells/AuditCollectionViewCell.h"
#include "ask/cells/AuditCollectionViewCellFlowLayout.h"
#include "ask/views/AuditTipView.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/StringExtension.h"

#include <cmath>

namespace {
constexpr double kAuditDeceleration = 0.01;
// Opacity of the hint's dark backdrop.
constexpr double kAuditTipAlpha = 0.7;
// How long a voted card stays shrunk before it springs back.
constexpr double kAuditCardPressSeconds = 0.1;
// How long the "nothing to review" toast stays up.
constexpr float kAuditEmptyToastSeconds = 3.0f;
// Configuring the card this many from the end asks for the next page.
constexpr qint64 kAuditPagingLead = 5;
}  // namespace

// The constructor is protected, so screens come only from here and are owned by a shared_ptr,
// which the self() calls behind the weak guards below work on.
std::shared_ptr<AuditViewController> AuditViewController::create() {
    return std::shared_ptr<AuditViewController>(new AuditViewController());
}

AuditViewController::AuditViewController() = default;

// tipView_ is already null once the hint has been swiped away, so only a hint that is still
// showing is taken out of the container here.
AuditViewController::~AuditViewController() {
    // The hint lives in the window's container: it must not outlast the screen.
    if (tipView_) tipView_->removeFromSuperview();
}

QString AuditViewController::titleText() {
    return QStringLiteral("审核");
}
QString AuditViewController::loadingText() {
    return QStringLiteral("正在加载数据");
}
QString AuditViewController::emptyText() {
    return QStringLiteral("当前没有待审核内容");
}
QString AuditViewController::cellIdentifier() {
    return QStringLiteral("AuditCollectionViewCellID");
}

// Built on first use from the essence categories of that moment, with null entries skipped, the
// ids passed with "," as separator, and page 1. Later changes to the chosen categories do not
// reach it, and cellForItemAtIndexPath keeps moving its str_num to ask for further pages.
std::shared_ptr<AuditListParam> AuditViewController::auditListParam() {
    if (!auditListParam_) {
        QStringList ids;
        for (const auto& category : HomeCacheTool::essenceCategoryList())
            if (category) ids << category->id();
        auditListParam_ =
            AuditListParam::paramWithCategoryIds(StringExtension::AppendString(ids, QStringLiteral(",")), 1);
    }
    return auditListParam_;
}

// Built on the first call, whether that comes from loadView or from a data-source call. The layout
// scrolls horizontally so the cards sit side by side, and cells are registered under
// cellIdentifier, which is the id cellForItemAtIndexPath dequeues with.
std::shared_ptr<UICollectionView> AuditViewController::collectionView() {
    if (!collectionView_) {
        auto layout = AuditCollectionViewCellFlowLayout::create();
        layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
        collectionView_ = UICollectionView::create(UIScreen::mainScreen().bounds(), layout);
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setShowsHorizontalScrollIndicator(false);
        collectionView_->setShowsVerticalScrollIndicator(false);
        collectionView_->setDecelerationRate(kAuditDeceleration);
        // The strip takes this screen as both data source and delegate, so the scroll callbacks at
        // the end of this file come here.
        collectionView_->registerCellNib(AuditCollectionViewCell::nibName(), cellIdentifier());
        collectionView_->setDataSource(self());
        collectionView_->setCollectionDelegate(self());
    }
    return collectionView_;
}

void AuditViewController::loadView() {
    BaseViewController::loadView();
    auto strip = collectionView();
    view()->addSubview(strip);
    // The strip fills the whole view; its screen-sized starting frame is only used until the
    // constraints apply.
    strip->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(view()); });
}

void AuditViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(titleText());

    // The hint is as large as the screen and is put in the window's layout container rather than
    // in this view. If there is no container, the hint is not shown, and the swipe that asks for
    // the first page cannot reach it.
    tipView_ = AuditTipView::auditTipView();
    tipView_->setBackgroundColor(palette::darkInk().colorWithAlphaComponent(kAuditTipAlpha));
    tipView_->setFrame(CGRect(CGPoint(), UIScreen::mainScreen().bounds().size));
    auto swipe = UISwipeGestureRecognizer::create();
    swipe->setDirection(UISwipeGestureRecognizerDirection::left);
    swipe->addTarget(self(), &AuditViewController::handleSwipeToLeft);
    tipView_->addGestureRecognizer(swipe);
    if (auto container = UIViewExtension::layoutContainerView()) container->addSubview(tipView_);
}

void AuditViewController::handleSwipeToLeft() {
    // The local copy keeps the hint alive inside the animation closures, which still need it after
    // tipView_ has been reset.
    auto tip = tipView_;
    if (!tip) return;
    // One swipe is enough: later ones while it slides do nothing.
    tip->setUserInteractionEnabled(false);
    // The hint slides left by its own width: a frame at x 0 with width 375 ends at x -375, just
    // off the screen.
    const CGRect from = tip->frame();
    UIView::animate(
        kTipSlideSeconds, [tip, from] { tip->setFrame(from.offsetBy(-from.width(), 0)); },
        [tip, ifAlive = weakGuard(self(), [this] {
                  tipView_.reset();
                  showHUDWithText(loadingText());
                  getAuditListWithWithRefreshType(RefreshType::replace);
              })](bool) {
            tip->removeFromSuperview();
            ifAlive();
        });
}

// On success the items are appended, or put in place of the old ones on a replace, and the strip
// is reloaded. A transport error only hides the HUD, so the cards and the paging state stay as
// they were.
void AuditViewController::getAuditListWithWithRefreshType(RefreshType refreshType) {
    APITools::AuditListWithParam(
        auditListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<AuditListResult>& result) {
                      // Unreadable is a lost call, as a transport failure: the cards
                      // stay, and nothing claims there is nothing to review.
                      if (!result->readable()) {
                          hidHUD();
                          return;
                      }
                      // A readable reply that is not a success still clears the cards on a
                      // replace, and then adds none.
                      if (refreshType == RefreshType::replace) auditlist_.clear();
                      qint64 added = 0;
                      // Only a successful reply brings items; null items are skipped and are not
                      // counted in added.
                      if (result->success()) {
                          for (const auto& item : result->list) {
                              if (!item) continue;
                              auditlist_.append(item);
                              ++added;
                          }
                      }
                      // The list has no paging block: a page that brings nothing is the end.
                      if (added == 0) paging_.setIsLastPage(true);
                      // The toast shows only when no cards are left at all. An append that brings
                      // nothing to a list that still has cards only marks the last page.
                      if (auditlist_.isEmpty())
                          TipLabel::showToastWithMessage(emptyText(), kAuditEmptyToastSeconds,
                                                         TipLabel::locationBottom);
                      // The reload comes before the HUD is hidden, so the new cards are in place
                      // when the loading text goes away.
                      collectionView()->reloadData();
                      hidHUD();
                  }),
        weakGuard(self(), [this](const Error&) { hidHUD(); }));
}

// The user id comes from AppDelegate::user() at call time, and failures are ignored through
// APITools::ignoreFailure. The reply closure captures only complete, not the screen; every caller
// in this file passes nullptr.
void AuditViewController::auditWithQuestionId(const QString& questionId, qint64 auditType,
                                              std::function<void()> complete) {
    auto param = AuditParam::paramWithUserId(AppDelegate::user()->userid, questionId, auditType);
    APITools::AuditWithParam(
        param,
        [complete = std::move(complete)](const std::shared_ptr<MessageResult>& result) {
            if (result->success() && complete) complete();
        },
        APITools::ignoreFailure());
}

// The strip always has one section holding all the cards.
DelegateAnswer<qint64> AuditViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return 1;
}

// Each time the strip asks for the count, as it does on reloadData, the layout is invalidated so
// the card frames are worked out again for the new number of cards.
qint64 AuditViewController::numberOfItemsInSection(UICollectionView& strip, qint64) {
    if (auto layout = strip.collectionViewLayout()) layout->invalidateLayout();
    return auditlist_.size();
}

std::shared_ptr<UICollectionViewCell> AuditViewController::cellForItemAtIndexPath(
    UICollectionView& strip, const IndexPath& indexPath) {
    // A card built in code gets awakeFromNib, so it is set up the same way as one loaded from the
    // registered nib.
    auto cell = strip.dequeueReusableCellAs<AuditCollectionViewCell>(cellIdentifier(), indexPath);
    if (!cell) {
        cell = AuditCollectionViewCell::create();
        cell->awakeFromNib();
    }
    const qint64 index = indexPath.item();
    // An index outside the list gets the cell back unconfigured, without handlers and without a
    // paging check.
    if (index < 0 || index >= auditlist_.size()) return cell;
    const auto item = auditlist_[index];
    cell->setAuditItem(item);
    // The handlers hold the item only weakly: once nothing else holds it, a tap on the card does
    // nothing.
    std::weak_ptr<AuditModel> weakItem = item;
    // Boring sends -1 and brain sends 1; both go through voted with the index path the card had
    // when it was configured.
    cell->setBoringHandler(weakGuard(self(), [this, weakItem, indexPath](AuditCollectionViewCell& card) {
        auto voted = weakItem.lock();
        if (voted) this->voted(card, indexPath, voted, -1);
    }));
    cell->setBrainHandler(weakGuard(self(), [this, weakItem, indexPath](AuditCollectionViewCell& card) {
        auto voted = weakItem.lock();
        if (voted) this->voted(card, indexPath, voted, 1);
    }));

    // The fetch is triggered when a particular card is configured. With 20 cards it is index 15;
    // with 5 or fewer it is index 1. A list of one card never reaches index 1, and index 0 never
    // triggers.
    const qint64 count = auditlist_.size();
    const qint64 trigger = count > kAuditPagingLead ? count - kAuditPagingLead : 1;
    if (index == trigger && !paging_.isLastPage()) {
        // The list pages on from whatever page its request last asked.
        auto param = auditListParam();
        // The counter is set from the page the shared request last held, and the request is then
        // given the page pullUp returns, so the same stored request carries every later page.
        paging_.setNextPage(param->str_num());
        param->setStr_num(paging_.pullUp());
        getAuditListWithWithRefreshType(RefreshType::append);
    }
    return cell;
}

void AuditViewController::voted(AuditCollectionViewCell& cell, const IndexPath& indexPath,
                                const std::shared_ptr<AuditModel>& item, qint64 auditType) {
    // If the cell has no shared view, nothing is animated and the strip does not move on, but the
    // vote is still sent.
    auto card = cell.sharedView();
    if (card) {
        card->setUserInteractionEnabled(false);
        UIView::animate(
            kAuditCardPressSeconds, [card] { card->setTransform(CGAffineTransform::makeScale(0.9, 0.9)); },
            [card, ifAlive = weakGuard(self(), [this, indexPath] {
                       // After voting on card 3 the strip moves to card 4. On the last card it
                       // stays where it is. Voted cards stay in auditlist_ until a drag comes to
                       // rest.
                       const IndexPath next(indexPath.section(), indexPath.item() + 1);
                       if (next.item() < auditlist_.size()) moveToCard(next);
                   })](bool) {
                card->setTransform(CGAffineTransform::identity());
                card->setUserInteractionEnabled(true);
                ifAlive();
            });
    }
    auditWithQuestionId(item->id, auditType, nullptr);
}

void AuditViewController::moveToCard(const IndexPath& indexPath) {
    auto strip = collectionView();
    // A touch on the moving strip would stop it where it is, with the card
    // half in, and a tap there would vote on a card not yet in place: the
    // strip takes no touches until the card rests.
    strip->setUserInteractionEnabled(false);
    // Touches come back in scrollViewDidEndScrollingAnimation once the animated scroll ends.
    strip->scrollToItemAtIndexPath(indexPath, UICollectionViewScrollPosition::left, true);
    // When no scroll animation is running, touches are given back here, because otherwise the
    // end-of-animation callback is what gives them back.
    if (!strip->isScrollAnimating()) strip->setUserInteractionEnabled(true);
}

Implemented AuditViewController::scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {
    // Ends the touch block that moveToCard starts for its animated scroll.
    scrollView.setUserInteractionEnabled(true);
    return Implemented::yes;
}

// Cards are counted as passed by whole widths of offset. With width 375 and offset x 800, 800/375
// is 2.13, which truncates to 2, so the first two cards are removed.
Implemented AuditViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    scrollView.setUserInteractionEnabled(true);
    const CGFloat width = scrollView.frame().width();
    // A zero or negative width would make the division meaningless, so nothing is removed in that
    // case.
    if (auditlist_.isEmpty() || width <= 0) return Implemented::yes;
    const double passed = std::trunc(scrollView.contentOffset().x / width);
    // A negative offset (bouncing back past the first card) or a count larger than the list
    // removes nothing.
    if (passed < 0 || passed > double(auditlist_.size())) return Implemented::yes;
    for (qint64 k = 0; k < qint64(passed) && !auditlist_.isEmpty(); ++k) {
        const auto first = auditlist_.takeFirst();
        // Only cards whose auditType is 0 get a pass vote sent; the others are removed without
        // another call.
        if (first && first->auditType == 0) auditWithQuestionId(first->id, 0, nullptr);
    }
    collectionView()->reloadData();
    // After the passed cards are removed, the current card is at index 0, so the offset goes back
    // to the start to keep it in view.
    scrollView.setContentOffset(CGPoint(0, 0));
    return Implemented::yes;
}

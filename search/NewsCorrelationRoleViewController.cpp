/*
 * A sheet panel with a fixed heading strip above a vertical grid of role entries, three to a row;
 * the opener supplies the list, the news id and the web link. The heading and the grid are built
 * lazily on first access and pinned in updateViewConstraints, with the heading at the top at
 * kHeadingHeight and the grid filling the rest. The controller is the grid's own data source and
 * delegate. A tap marks one entry selected, redraws the grid and pushes the question composer
 * screen, filled in with the role's name, the news id and the link.
 */
#include "search/NewsCorrelationRoleViewController.h"

#include "api/records/NewsRoleModel.h"
#include "platform/foundation/Log.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "search/cells/NewsCorrelationRoleCollectionViewCell.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

namespace {
// The roleType of the entry that NewsDetailViewController::gridEntries appends last; it opens the
// composer with an empty title.
constexpr quint64 kOwnChoiceRoleType = 3;
}  // namespace

std::shared_ptr<NewsCorrelationRoleViewController> NewsCorrelationRoleViewController::create() {
    // Uses plain new because the constructor is protected; the shared_ptr is what lets self() hand
    // this controller to the grid as its data source.
    return std::shared_ptr<NewsCorrelationRoleViewController>(new NewsCorrelationRoleViewController());
}

NewsCorrelationRoleViewController::NewsCorrelationRoleViewController() = default;
NewsCorrelationRoleViewController::~NewsCorrelationRoleViewController() = default;

QString NewsCorrelationRoleViewController::headingText() {
    return QStringLiteral("选择挑战脑洞问题的明星");
}

std::shared_ptr<UIView> NewsCorrelationRoleViewController::titleView() {
    // Built once and cached, so every later call returns the same strip.
    if (!titleView_) {
        titleView_ = UIView::create();
        titleView_->setBackgroundColor(palette::background());
        auto label = UILabel::create();
        textstyle::inkBody().apply(*label);
        label->setTextAlignment(NSTextAlignment::center);
        label->setText(headingText());
        titleView_->addSubview(label);
        const UIView* strip = titleView_.get();
        label->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(strip); });
        auto line = UIView::create();
        line->setBackgroundColor(palette::rowDivider());
        titleView_->addSubview(line);
        line->makeConstraints([&](ConstraintMaker& m) {
            // The divider runs along the strip's bottom edge, inset 20 points on each side and 0.5
            // points high.
            m.leading().equalTo(strip->leadingAnchor()).offset(20);
            m.trailing().equalTo(strip->trailingAnchor()).offset(-20);
            m.bottom().equalTo(strip->bottomAnchor());
            m.height().equalTo(0.5);
        });
    }
    return titleView_;
}

std::shared_ptr<UICollectionView> NewsCorrelationRoleViewController::collectionView() {
    if (!collectionView_) {
        // On a 375-wide screen the gap is (375 - 150) * 0.25 = 56.25, so three 50-wide items and
        // four gaps fill the row exactly. The gap is computed once, when the view is created.
        const CGFloat gap = gapForWidth(UIScreen::mainScreen().bounds().width());
        auto layout = UICollectionViewFlowLayout::create();
        layout->setScrollDirection(UICollectionViewScrollDirection::vertical);
        layout->setItemSize(kItemSize);
        layout->setSectionInset(UIEdgeInsets(10, gap, 10, gap));
        layout->setMinimumInteritemSpacing(gap);
        collectionView_ = UICollectionView::create(CGRect(), layout);
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setAlpha(0.9);
        // self() is the shared pointer to this controller, which serves as both data source and
        // delegate.
        collectionView_->setDataSource(self());
        collectionView_->setCollectionDelegate(self());
        collectionView_->registerCellClass<NewsCorrelationRoleCollectionViewCell>(
            NewsCorrelationRoleCollectionViewCell::identifier());
    }
    return collectionView_;
}

void NewsCorrelationRoleViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->addSubview(titleView());
    view()->addSubview(collectionView());
    // Replaces the palette::background set at creation with the news page's ground colour.
    titleView()->setBackgroundColor(palette::newsGround());
    collectionView()->setBackgroundColor(palette::newsGround());
    // Triggers updateViewConstraints, which pins both subviews now that they are in the view.
    setNeedsUpdateConstraints();
    view()->setNeedsLayout();
}

void NewsCorrelationRoleViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Reloads on every appearance because the opener may have replaced the list or its entries
    // since the last showing.
    collectionView()->reloadData();
}

void NewsCorrelationRoleViewController::updateViewConstraints() {
    // viewIfLoaded avoids forcing the view to load just to lay it out. remakeConstraints replaces
    // the earlier set, so repeated passes do not stack constraints.
    if (auto root = viewIfLoaded()) {
        const UIView* rootView = root.get();
        titleView()->remakeConstraints([&](ConstraintMaker& m) {
            m.top().leading().trailing().equalTo(rootView);
            m.height().equalTo(kHeadingHeight);
        });
        const UIView* heading = titleView().get();
        collectionView()->remakeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(heading->bottomAnchor());
            m.leading().trailing().bottom().equalTo(rootView);
        });
    }
    // The base class runs last, after this controller's constraints are in place.
    BaseViewController::updateViewConstraints();
}

DelegateAnswer<qint64> NewsCorrelationRoleViewController::numberOfSectionsInCollectionView(
    UICollectionView&) {
    return 1;
}

qint64 NewsCorrelationRoleViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    // One item per list entry, null entries included; they get an empty cell.
    return roleList_.size();
}

std::shared_ptr<UICollectionViewCell> NewsCorrelationRoleViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellAs<NewsCorrelationRoleCollectionViewCell>(
        NewsCorrelationRoleCollectionViewCell::identifier(), indexPath);
    // If the dequeued cell is not the expected class, a blank cell is returned so the grid still
    // has an item in that slot.
    if (!cell) return UICollectionViewCell::create();
    cell->layer()->setCornerRadius(NewsCorrelationRoleCollectionViewCell::kCornerRadius);
    const qint64 item = indexPath.item();
    // Out-of-range indexes get a null model instead of reading past the list.
    cell->setRoleModel(item >= 0 && item < roleList_.size() ? roleList_[item] : nullptr);
    return cell;
}

Implemented NewsCorrelationRoleViewController::didSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                        const IndexPath& indexPath) {
    const qint64 item = indexPath.item();
    // Taps on missing or null entries are ignored but still reported as handled.
    if (item < 0 || item >= roleList_.size() || !roleList_[item]) return Implemented::yes;
    const auto entry = roleList_[item];
    // Single selection: all flags are cleared, the tapped one is set, and the grid is reloaded to
    // redraw. The flags live in the opener's model objects, so the opener sees them too.
    for (const auto& role : roleList_)
        if (role) role->selected = false;
    entry->selected = true;
    collectionView.reloadData();
    // Remembered for currentIndexPath(), even if the composer below cannot be opened.
    currentIndexPath_ = indexPath;

    // Returns the screen and its composer interface; a null composer means no screen is registered
    // under that contract.
    auto [screen, composer] = NamedScreen<QuestionComposerScreen>::make();
    if (!composer) {
        qCWarning(logUi) << "The question composer is not registered";
        return Implemented::yes;
    }
    // The composer's source is the parent, the news page hosting this grid, when the screen is a
    // BaseViewController.
    if (auto* base = dynamic_cast<BaseViewController*>(screen.get())) {
        UIViewController* parent = parentViewController();
        base->setSourceViewController(parent ? parent->sharedController() : nullptr);
    }
    // The own-choice entry gives an empty title so the user writes their own; any other role's
    // name becomes the title.
    composer->setQuestionTitle(entry->roleType == kOwnChoiceRoleType ? QString() : entry->rolename);
    composer->setNewsId(newsId_);
    composer->setWebLink(webLink_);
    // Without a navigation controller nothing is pushed, though the selection above has already
    // changed.
    if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
    return Implemented::yes;
}

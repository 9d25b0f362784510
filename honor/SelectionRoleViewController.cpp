/*
 * Shows the signed-in user's acquired honors in a two-column grid under a tip line, so that one
 * honor can be chosen and confirmed as a role. viewDidLoad builds the grid and an HonorGridRefresh
 * and starts it. Pull and push refresh set the page and send the request, and handleReply appends
 * the acquired honors, marking the one whose role matches selectRole_. A tap toggles a single
 * choice. The confirm button turns the chosen honor into a RoleModel in selectRole_, or clears it,
 * and then calls confirmBlock_ with this controller.
 */
#include "honor/SelectionRoleViewController.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/MyHonorListParam.h"
#include "honor/HonorCollectionViewFlowLayout.h"
#include "honor/HonorGridRefresh.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionReusableView.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/SelectionRoleScreen.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"

namespace {
// The tip line's picture is drawn large and shown at a fiftieth.
constexpr float kSelectionRoleCompoundScale = 0.02f;
constexpr CGFloat kSelectionRoleConfirmSide = 40;
}  // namespace

std::shared_ptr<SelectionRoleViewController> SelectionRoleViewController::create() {
    return std::shared_ptr<SelectionRoleViewController>(new SelectionRoleViewController());
}

SelectionRoleViewController::SelectionRoleViewController() = default;
SelectionRoleViewController::~SelectionRoleViewController() = default;

// The base registration runs first, then this class is registered under
// SelectionRoleScreen::typeName() as a subtype of "BaseViewController".
void SelectionRoleViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<SelectionRoleViewController, BaseViewController>(SelectionRoleScreen::typeName(),
                                                                  "BaseViewController");
}

QString SelectionRoleViewController::titleText() {
    return QStringLiteral("荣誉");
}
QString SelectionRoleViewController::confirmText() {
    return QStringLiteral("确定");
}
QString SelectionRoleViewController::cellIdentifier() {
    return QStringLiteral("AttentionCellID");
}
QString SelectionRoleViewController::headerIdentifier() {
    return QStringLiteral("HeaderIdentifier");
}

// This is false until viewDidLoad has made refresh_.
bool SelectionRoleViewController::isLastPage() const {
    return refresh_ && refresh_->paging().isLastPage();
}

// This is 0 while refresh_ does not exist yet.
qint64 SelectionRoleViewController::nextPage() const {
    return refresh_ ? refresh_->paging().nextPage() : 0;
}

std::shared_ptr<MyHonorListParam> SelectionRoleViewController::myHonorListParam() {
    if (!param_) {
        auto user = AppDelegate::user();
        // With no signed-in user the id is an empty string. The request still gets its user_id
        // rewritten before each send.
        param_ = MyHonorListParam::paramWithUserId(user ? user->userid : QString(), 1);
    }
    return param_;
}

std::shared_ptr<UICollectionView> SelectionRoleViewController::collectionView() {
    if (!collectionView_) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        auto layout = HonorCollectionViewFlowLayout::create();
        layout->setMinimumLineSpacing(0);
        layout->setMinimumInteritemSpacing(0);
        // Two square columns with no gaps, each half the screen width. On a 375-wide screen each
        // item is 187.5 by 187.5.
        layout->setItemSize(CGSize(screen.width / 2, screen.width / 2));
        collectionView_ = UICollectionView::create(CGRect(0, 0, screen.width, screen.height - 64), layout);
        // The tip line lies over the grid's top.
        collectionView_->setContentInset(UIEdgeInsets(kTipHeight, 0, 0, 0));
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setAlwaysBounceVertical(true);
        collectionView_->registerCellNib(HonorCollectionViewCell::nibName(), cellIdentifier());
        collectionView_->registerSupplementaryViewClass<UICollectionReusableView>(
            UICollectionElementKindSectionHeader, headerIdentifier());
        // This controller feeds the grid as both its data source and its delegate.
        collectionView_->setDataSource(self());
        collectionView_->setCollectionDelegate(self());
    }
    return collectionView_;
}

std::shared_ptr<UILabel> SelectionRoleViewController::tipLabel() {
    if (!tipLabel_) {
        const CGFloat width = UIScreen::mainScreen().bounds().width();
        tipLabel_ = UILabel::create(CGRect(0, 0, width, kTipHeight));
        tipLabel_->setBackgroundColor(palette::background());
        NSTextAttributes words;
        words.font = textfont::footnote();
        words.foregroundColor = palette::paleText();
        // The tip is built from text in the footnote font, then the scaled compound picture as an
        // attachment, then more text in the same attributes.
        NSAttributedString tip(QStringLiteral("   合成"), words);
        tip.appendAttributedString(NSAttributedString::withAttachment(
            NSTextAttachment{UIImageExtension::scaleWithImageName(QStringLiteral("honour_compound"),
                                                                  kSelectionRoleCompoundScale),
                             CGRect(), 0}));
        tip.appendAttributedString(NSAttributedString(QStringLiteral("徽章,可使用自定义角色"), words));
        tipLabel_->setAttributedText(tip);
    }
    return tipLabel_;
}

void SelectionRoleViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(titleText());
    view()->addSubview(collectionView());
    // refresh_ only exists from this point on, which is why isLastPage, nextPage and the reply
    // handlers all check it for null.
    refresh_ = HonorGridRefresh::forScreen(self());
    refresh_->install(collectionView());
    refresh_->beginRefreshing();

    confirmButton_ = UIButton::create(CGRect(0, 0, kSelectionRoleConfirmSide, kSelectionRoleConfirmSide));
    confirmButton_->setTitle(confirmText(), UIControlState::normal);
    confirmButton_->titleLabel()->setFont(textfont::body());
    confirmButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    confirmButton_->addTarget(self(), &SelectionRoleViewController::confirmButtonClick,
                              UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), UIBarButtonItem::createWithCustomView(confirmButton_)});
    // The label is added after the grid, so it sits above it, in the strip left by the grid's top
    // inset.
    view()->addSubview(tipLabel());
}

void SelectionRoleViewController::pullRefresh(qint64 page) {
    // Unlike push, this always sends, and it sends with replace so that the reply starts the list
    // again.
    myHonorListParam()->setStr_num(page);
    getMyHonorAcquireListWithRefreshType(RefreshType::replace);
}

void SelectionRoleViewController::pushRefresh(qint64 page) {
    myHonorListParam()->setStr_num(page);
    // The page is already written into the param, but when stopAtLastPage() is true no request
    // goes out.
    if (refresh_ && refresh_->stopAtLastPage()) return;
    getMyHonorAcquireListWithRefreshType(RefreshType::append);
}

void SelectionRoleViewController::endRefresh() {
    if (refresh_) refresh_->endRefresh();
}

void SelectionRoleViewController::getMyHonorAcquireListWithRefreshType(RefreshType refreshType) {
    auto user = AppDelegate::user();
    // The user id is refreshed on every send, so a change of signed-in user after the param was
    // built still reaches the request.
    myHonorListParam()->user_id = user ? user->userid : QString();
    APITools::MyHonorListWithParam(
        myHonorListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<MyHonorListResult>& result) {
                      // When failedUnreadable reports the reply as failed, the handler returns
                      // before anything is cleared, so the shown honors stay.
                      if (refresh_ &&
                          list_paging::failedUnreadable(*refresh_, *result, collectionView().get()))
                          return;
                      // A fresh first page starts from nothing, whatever a readable reply says.
                      if (refreshType == RefreshType::replace) {
                          // The count of received rows and the remembered cell are reset together
                          // with the list, so that paging counts from zero again.
                          honorArray_.clear();
                          received_ = 0;
                          selectedIndexPath_.reset();
                      }
                      handleReply(result);
                  }),
        weakGuard(self(), [this](const Error&) {
            if (refresh_) refresh_->pageFailed();
        }));
}

void SelectionRoleViewController::handleReply(const std::shared_ptr<MyHonorListResult>& result) {
    // A reply counts as good only when it is non-null and reports success. Otherwise nothing is
    // appended, but paging still gets told about the failure.
    const bool good = result && result->success();
    if (good) {
        // selectRole_ is the role from the last confirm. Honors for that role arrive already
        // chosen, and an empty id marks none.
        const QString slotRole = selectRole_ ? selectRole_->id : QString();
        for (const auto& honor : result->data) {
            if (!honor) continue;
            // received_ counts every non-null honor, acquired or not, so paging follows the rows
            // the server sent. A page of 10 with 3 unacquired adds 10 to received_ but only 7 to
            // honorArray_.
            ++received_;
            if (!honor->honor_acquire) continue;
            if (!slotRole.isEmpty() && honor->role_id == slotRole) honor->selected = true;
            honorArray_.append(honor);
        }
    }
    // On failure the page is passed as nullptr, and the total so far is passed unchanged.
    if (refresh_) refresh_->takePage(good, received_, good ? result->page : nullptr);
    collectionView()->reloadData();
    endRefresh();
}

qint64 SelectionRoleViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    return honorArray_.size();
}

std::shared_ptr<UICollectionViewCell> SelectionRoleViewController::cellForItemAtIndexPath(
    UICollectionView& grid, const IndexPath& indexPath) {
    const auto honor = honorArray_.value(indexPath.item());
    // The remembered index is set as chosen cells are built, so it follows whichever chosen row
    // was drawn last.
    if (honor && honor->selected) selectedIndexPath_ = indexPath;
    auto cell = grid.dequeueReusableCellAs<HonorCollectionViewCell>(cellIdentifier(), indexPath);
    if (!cell) return nullptr;
    cell->headerImageView()->setUserInteractionEnabled(false);
    if (UIButton* share = cell->shareButton()) share->setHidden(true);
    if (honor) cell->setHonor(honor);
    // With 2 columns, items 0 and 1 are the first row. Only those get the top line, and every cell
    // is cleared first so that a reused cell drops its old lines.
    const bool firstRow = UIViewExtension::rowForIndex(indexPath.item(), 2) == 0;
    cell->drawLineTop(false, false, false, false);
    cell->drawLineTop(firstRow, false, true, true);
    return cell;
}

Implemented SelectionRoleViewController::didSelectItemAtIndexPath(UICollectionView& grid,
                                                                  const IndexPath& indexPath) {
    const auto tapped = honorArray_.value(indexPath.item());
    if (!tapped) return Implemented::yes;
    // At most one chosen after a tap, wherever the earlier choice was: the
    // chosen honor is unchosen, any other takes the choice alone.
    const bool choose = !tapped->selected;
    // Every flag is cleared before the tapped one is set. With A chosen, a tap on B gives choose
    // true, and only B ends up chosen; a second tap on B leaves none chosen.
    for (const auto& honor : honorArray_)
        if (honor) honor->selected = false;
    tapped->selected = choose;
    grid.reloadData();
    // The cell at the tapped index is fetched again after the reload and given the tapped honor,
    // if that cell is currently available.
    if (auto cell =
            std::dynamic_pointer_cast<HonorCollectionViewCell>(grid.cellForItemAtIndexPath(indexPath)))
        cell->setHonor(tapped);
    // The index is kept even when the tap unchose the honor.
    selectedIndexPath_ = indexPath;
    return Implemented::yes;
}

void SelectionRoleViewController::confirmButtonClick() {
    // The first chosen honor is taken. After any tap at most one is chosen, but a reply can mark
    // several that share the saved role.
    std::shared_ptr<HonorModel> chosen;
    for (const auto& honor : honorArray_)
        if (honor && honor->selected) {
            chosen = honor;
            break;
        }
    if (chosen) {
        auto role = std::make_shared<RoleModel>();
        role->id = chosen->role_id;
        role->setRoleName(chosen->user_name);
        role->setPhotoUrl(chosen->photourl);
        role->canusecount = chosen->canusecount;
        selectRole_ = role;
    } else {
        // With nothing chosen, the role is cleared, so the block receives the controller with no
        // role.
        selectRole_.reset();
    }
    // The strong reference and the copied block keep the controller and the callback alive for the
    // call, even if the block releases the controller or replaces confirmBlock_.
    auto keep = shared_from_this();
    if (confirmBlock_) {
        auto block = confirmBlock_;
        block(std::static_pointer_cast<UIViewController>(keep));
    }
}

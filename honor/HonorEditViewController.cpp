/*
 * Runs the honor edit screen: a two-column grid of the user's honors where a tap marks or unmarks
 * one, a delete button in a bottom bar showing how many are marked, and a cancel button in the
 * navigation bar that clears every mark. The grid, the list request and the refresh helper are
 * each built on first use and kept. List replies pass through the refresh helper's checks and
 * paging, replace or extend honorArray_, then reload the grid and the marked count. A delete sends
 * the marked honors' role ids and, on success, posts kUpdateHonorDataNotification and reloads the
 * list from the page that pullDown gives.
 */
#include "honor/HonorEditViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/DeleteHonorParam.h"
#include "api/requests/MyHonorListParam.h"
#include "honor/HonorCollectionViewFlowLayout.h"
#include "honor/HonorGridRefresh.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kHonorEditIconSide = 20;
}  // namespace

std::shared_ptr<HonorEditViewController> HonorEditViewController::create() {
    return std::shared_ptr<HonorEditViewController>(new HonorEditViewController());
}

HonorEditViewController::HonorEditViewController() = default;
HonorEditViewController::~HonorEditViewController() = default;

QString HonorEditViewController::titleText() {
    return QStringLiteral("编辑荣誉");
}
QString HonorEditViewController::cancelText() {
    return QStringLiteral("取消");
}
QString HonorEditViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}
QString HonorEditViewController::cellIdentifier() {
    return QStringLiteral("AttentionCellID");
}

// Built once, for the signed-in user's id, or a null id when there is none, starting at page 1.
std::shared_ptr<MyHonorListParam> HonorEditViewController::myHonorListParam() {
    if (!param_) {
        auto user = AppDelegate::user();
        param_ = MyHonorListParam::paramWithUserId(user ? user->userid : QString(), 1);
    }
    return param_;
}

std::shared_ptr<UICollectionView> HonorEditViewController::collectionView() {
    if (!collectionView_) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        auto layout = HonorCollectionViewFlowLayout::create();
        layout->setMinimumLineSpacing(0);
        layout->setMinimumInteritemSpacing(0);
        // Two tiles a row with no spacing: on a 375-point screen each tile is 187.5 wide and
        // 198.75 tall.
        layout->setItemSize(CGSize(screen.width / 2, screen.width * 0.53));
        // 64 points are left above the grid; the bottom inset keeps the last row clear of the
        // delete bar.
        collectionView_ = UICollectionView::create(CGRect(0, 0, screen.width, screen.height - 64), layout);
        collectionView_->setContentInset(UIEdgeInsets(0, 0, kBottomBarHeight, 0));
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setAlwaysBounceVertical(true);
        collectionView_->registerCellNib(HonorCollectionViewCell::nibName(), cellIdentifier());
        // The controller is both data source and delegate, so the item methods at the end of this
        // class feed and answer the grid.
        collectionView_->setDataSource(self());
        collectionView_->setCollectionDelegate(self());
    }
    return collectionView_;
}

void HonorEditViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(titleText());
    view()->addSubview(collectionView());
    // Nothing loads on opening: the grid shows the records it was given.
    refresh().install(collectionView());

    const CGFloat width = UIScreen::mainScreen().bounds().width();
    // The bar sits along the view's bottom edge; viewWillLayoutSubviews moves it when the bounds
    // change.
    bottonView_ =
        UIView::create(CGRect(0, view()->bounds().height() - kBottomBarHeight, width, kBottomBarHeight));
    bottonView_->setBackgroundColor(palette::background());
    view()->addSubview(bottonView_);

    // The button takes 60% of the width, centred, with a 5-point margin above and below inside the
    // bar.
    const CGFloat buttonWidth = width * 0.6;
    const CGFloat buttonHeight = kBottomBarHeight - 10;
    deleteButton_ = UIButton::create(CGRect((width - buttonWidth) / 2, 5, buttonWidth, buttonHeight));
    deleteButton_->setBackgroundColor(palette::accent());
    deleteButton_->layer()->setCornerRadius(5);
    deleteButton_->addTarget(self(), &HonorEditViewController::batchCancel, UIControlEvent::touchUpInside);
    bottonView_->addSubview(deleteButton_);

    // The bin and "X" end at the button's centre; the count starts there.
    const CGFloat middle = buttonWidth / 2;
    // On a 375-point screen the button is 225 wide and middle is 112.5, so the X spans 92.5 to
    // 112.5 and the bin 72.5 to 92.5, both centred vertically.
    const CGFloat iconY = (buttonHeight - kHonorEditIconSide) / 2;
    auto times =
        UILabel::create(CGRect(middle - kHonorEditIconSide, iconY, kHonorEditIconSide, kHonorEditIconSide));
    times->setText(QStringLiteral("X"));
    textstyle::inverseBody().apply(*times);
    times->setTextAlignment(NSTextAlignment::center);
    // The labels take no touches, so a tap on them reaches the button.
    times->setUserInteractionEnabled(false);
    deleteButton_->addSubview(times);
    auto bin = UIImageView::create(
        CGRect(middle - 2 * kHonorEditIconSide, iconY, kHonorEditIconSide, kHonorEditIconSide));
    bin->setImage(PictureOrPlaceholder::named(QStringLiteral("btn_delete_answer"),
                                              CGSize(kHonorEditIconSide, kHonorEditIconSide)));
    deleteButton_->addSubview(bin);
    numberLabel_ = UILabel::create(CGRect(middle, 0, buttonWidth - middle, buttonHeight));
    textstyle::inverseBody().apply(*numberLabel_);
    numberLabel_->setText(QStringLiteral("0"));
    numberLabel_->setUserInteractionEnabled(false);
    deleteButton_->addSubview(numberLabel_);

    // Hidden until at least one honor is marked; its title is the same in both states, and a tap
    // clears every mark.
    editButton_ = UIButton::create(CGRect(0, 0, 40, 20));
    editButton_->titleLabel()->setFont(textfont::body());
    editButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    editButton_->setTitle(cancelText(), UIControlState::normal);
    editButton_->setTitle(cancelText(), UIControlState::selected);
    editButton_->setHidden(true);
    editButton_->addTarget(self(), &HonorEditViewController::editButtonClick, UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), UIBarButtonItem::createWithCustomView(editButton_)});
    // Starts the count at 0 with the cancel button hidden.
    updateSelectedNumber();
}

void HonorEditViewController::viewWillLayoutSubviews() {
    BaseViewController::viewWillLayoutSubviews();
    // Nothing to move before viewDidLoad has made the bar.
    if (!bottonView_) return;
    const CGRect b = view()->bounds();
    bottonView_->setFrame(CGRect(0, b.height() - kBottomBarHeight, b.width(), kBottomBarHeight));
}

HonorGridRefresh& HonorEditViewController::refresh() {
    if (!refresh_) {
        refresh_ = HonorGridRefresh::forScreen(self());
    }
    return *refresh_;
}

// Const, so it never creates the refresh helper: with none yet the page is 0 and it is not the
// last.
qint64 HonorEditViewController::nextPage() const {
    return refresh_ ? refresh_->paging().nextPage() : 0;
}

bool HonorEditViewController::isLastPage() const {
    return refresh_ && refresh_->paging().isLastPage();
}

void HonorEditViewController::setPaging(qint64 nextPage, bool isLastPage) {
    refresh().paging().resumeAfter(nextPage, isLastPage);
}

void HonorEditViewController::endRefresh() {
    refresh().endRefresh();
}

void HonorEditViewController::pullRefresh(qint64 page) {
    // The page is stored in the shared param before the request, which reads it from there.
    myHonorListParam()->setStr_num(page);
    getMyHonorAcquireListWithRefreshType(RefreshType::replace);
}

void HonorEditViewController::pushRefresh(qint64 page) {
    myHonorListParam()->setStr_num(page);
    // The page is stored even when paging stops at the last page and nothing is asked for.
    if (refresh().stopAtLastPage()) return;
    getMyHonorAcquireListWithRefreshType(RefreshType::append);
}

void HonorEditViewController::getMyHonorAcquireListWithRefreshType(RefreshType refreshType) {
    APITools::MyHonorListWithParam(
        myHonorListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<MyHonorListResult>& result) {
                      // An unreadable reply is left to the helper and goes no further, so the list
                      // stays as it was.
                      if (list_paging::failedUnreadable(refresh(), *result, collectionView().get())) return;
                      // A fresh first page starts from nothing, whatever a readable reply says.
                      if (refreshType == RefreshType::replace) honorArray_.clear();
                      handleReply(result);
                  }),
        weakGuard(self(), [this](const Error&) { refresh().pageFailed(); }));
}

void HonorEditViewController::handleReply(const std::shared_ptr<MyHonorListResult>& result) {
    // A reply that did not succeed still reaches takePage, with no page data, so paging learns of
    // the failure.
    const bool good = result && result->success();
    if (good) {
        // Null honors in the reply are skipped.
        for (const auto& honor : result->data)
            if (honor) honorArray_.append(honor);
    }
    refresh().takePage(good, honorArray_.size(), good ? result->page : nullptr);
    collectionView()->reloadData();
    updateSelectedNumber();
    endRefresh();
}

void HonorEditViewController::updateSelectedNumber() {
    qint64 marked = 0;
    for (const auto& honor : honorArray_)
        if (honor && honor->selected) ++marked;
    if (numberLabel_) numberLabel_->setText(QString::number(marked));
    if (editButton_) editButton_->setHidden(marked < 1);
}

void HonorEditViewController::editButtonClick() {
    // Clearing the marks also flips the button's selected state.
    if (editButton_) editButton_->setSelected(!editButton_->isSelected());
    for (const auto& honor : honorArray_)
        if (honor) honor->selected = false;
    collectionView()->reloadData();
    updateSelectedNumber();
}

void HonorEditViewController::batchCancel() {
    QStringList ids;
    for (const auto& honor : honorArray_)
        if (honor && honor->selected && !honor->role_id.isEmpty()) ids << honor->role_id;
    // Sent also with nothing marked: an empty list, not an absent one.
    QString joined = ids.join(QLatin1Char(','));
    // The join of an empty list is forced to an empty, non-null string so the parameter is still
    // sent.
    if (joined.isNull()) joined = QStringLiteral("");
    auto user = AppDelegate::user();
    // With no signed-in user both the id and the key are null strings.
    auto param = DeleteHonorParam::paramWithUserId(user ? user->userid : QString(),
                                                   user ? user->userKey() : QString(), joined);
    APITools::DeleteHonorWithParam(
        param,
        [ifAlive = weakGuard(self(), [this] { pullRefresh(refresh().paging().pullDown()); })](
            const std::shared_ptr<IntimacyListResult>& result) {
            // A missing or failed reply does nothing, and transport failures are ignored.
            if (!result || !result->success()) return;
            // The honors screen still holds the deleted records: let it reload.
            NotificationCenter::defaultCenter().post(kUpdateHonorDataNotification);
            ifAlive();
        },
        APITools::ignoreFailure());
}

qint64 HonorEditViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    return honorArray_.size();
}

std::shared_ptr<UICollectionViewCell> HonorEditViewController::cellForItemAtIndexPath(
    UICollectionView& grid, const IndexPath& indexPath) {
    auto cell = grid.dequeueReusableCellAs<HonorCollectionViewCell>(cellIdentifier(), indexPath);
    if (!cell) return nullptr;
    cell->headerImageView()->setUserInteractionEnabled(false);
    if (UIButton* share = cell->shareButton()) share->setHidden(true);
    // An out-of-range item keeps whatever honor the dequeued cell already held.
    if (indexPath.item() >= 0 && indexPath.item() < honorArray_.size())
        cell->setHonor(honorArray_[indexPath.item()]);
    // Items 0 and 1 form the first row and get the top line.
    const bool firstRow = indexPath.item() / 2 == 0;
    cell->drawLineTop(firstRow, false, true, true);
    return cell;
}

Implemented HonorEditViewController::didSelectItemAtIndexPath(UICollectionView& grid,
                                                              const IndexPath& indexPath) {
    // An out-of-range or null item is still reported as handled, with nothing changed.
    if (indexPath.item() < 0 || indexPath.item() >= honorArray_.size()) return Implemented::yes;
    const auto& honor = honorArray_[indexPath.item()];
    if (!honor) return Implemented::yes;
    honor->selected = !honor->selected;
    // Only a cell the grid returns for this path is updated at once; otherwise the mark shows at
    // the next reload.
    if (auto cell =
            std::dynamic_pointer_cast<HonorCollectionViewCell>(grid.cellForItemAtIndexPath(indexPath)))
        cell->setHonor(honor);
    updateSelectedNumber();
    return Implemented::yes;
}

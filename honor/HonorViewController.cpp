/*
 * Runs the honors screen: a two-column grid of the user's honor records with pull-down and pull-up
 * paging, a summary line and three round tool buttons. viewDidLoad builds the grid, installs a
 * HonorGridRefresh made for this screen and starts the first load. The refresher calls pullRefresh
 * or pushRefresh with a page, which sets the request's page and fetches; handleReply merges,
 * sorts, counts and reloads. honorArray_ feeds the grid and acquireHonorArray_ the one-click sign
 * button. A long press opens the editor with the same records; two notifications reload from page
 * 1.
 */
#include "honor/HonorViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/HonorNumberModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/SignByOneClickResult.h"
#include "api/requests/MyHonorListParam.h"
#include "api/requests/SignByOneClickParam.h"
#include "honor/HonorCollectionViewFlowLayout.h"
#include "honor/HonorEditViewController.h"
#include "honor/HonorGridRefresh.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "honor/views/OncePapaView.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/HonorCard.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/ShareSheet.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/share/QuestionShare.h"
#include "widgets/AlertCard.h"
#include "widgets/CALayerAnim.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"

#include <algorithm>

namespace {
// Space above the grid's first row.
constexpr CGFloat kHonorScreenTopInset = 19;
// Gap between the tool buttons and from the view's left and bottom edges.
constexpr CGFloat kHonorToolGap = 20;
}  // namespace

std::shared_ptr<HonorViewController> HonorViewController::create() {
    return std::shared_ptr<HonorViewController>(new HonorViewController());
}

HonorViewController::HonorViewController() = default;
HonorViewController::~HonorViewController() = default;

QString HonorViewController::titleText() {
    return QStringLiteral("徽章");
}

QString HonorViewController::summaryText(qint64 composed, qint64 pending) {
    return QStringLiteral("   已合成%1枚，待合成%2枚 O(∩_∩)O~").arg(composed).arg(pending);
}

// Made once for the signed-in user at page 1; with no user the id is an empty QString. Later only
// its page changes, through setStr_num in pullRefresh and pushRefresh.
std::shared_ptr<MyHonorListParam> HonorViewController::myHonorListParam() {
    if (!param_) {
        auto user = AppDelegate::user();
        param_ = MyHonorListParam::paramWithUserId(user ? user->userid : QString(), 1);
    }
    return param_;
}

// Before viewDidLoad creates refresh_, these give page 0 and not last page.
qint64 HonorViewController::nextPage() const {
    return refresh_ ? refresh_->paging().nextPage() : 0;
}

bool HonorViewController::isLastPage() const {
    return refresh_ && refresh_->paging().isLastPage();
}

std::shared_ptr<UICollectionView> HonorViewController::collectionView() {
    // Built on first call and reused. Items are half the screen width with no spacing, which gives
    // exactly two columns: on a 375-point screen each tile is 187.5 square.
    if (!collectionView_) {
        const CGFloat width = UIScreen::mainScreen().bounds().width();
        auto layout = HonorCollectionViewFlowLayout::create();
        layout->setMinimumLineSpacing(0);
        layout->setMinimumInteritemSpacing(0);
        layout->setItemSize(CGSize(width / 2, width / 2));
        collectionView_ = UICollectionView::create(view()->bounds(), layout);
        collectionView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                             UIViewAutoresizing::flexibleHeight);
        collectionView_->setContentInset(UIEdgeInsets(kHonorScreenTopInset, 0, 0, 0));
        collectionView_->setBackgroundColor(palette::background());
        collectionView_->setAlwaysBounceVertical(true);
        // Cells are registered under the edit screen's identifier, the same one
        // cellForItemAtIndexPath dequeues with; the two must stay equal.
        collectionView_->registerCellNib(HonorCollectionViewCell::nibName(),
                                         HonorEditViewController::cellIdentifier());
        collectionView_->setDataSource(self());
        collectionView_->setCollectionDelegate(self());
        addLongPress(*collectionView_);
    }
    return collectionView_;
}

void HonorViewController::addLongPress(UIView& target) {
    // A view that already has a long-press recognizer gets no second one, so calling this again
    // does not push two editors per press.
    for (const auto& recognizer : target.gestureRecognizers())
        if (std::dynamic_pointer_cast<UILongPressGestureRecognizer>(recognizer)) return;
    auto press = UILongPressGestureRecognizer::create();
    press->setMinimumPressDuration(0.5);
    press->addTarget(self(),
                     [ifAlive = weakGuard(self(), [this] { longPress(); })](UIGestureRecognizer& recognizer) {
                         // Only the began state calls longPress, so later state changes of the
                         // same press push no further editors.
                         if (recognizer.state() != UIGestureRecognizerState::began) return;
                         ifAlive();
                     });
    target.addGestureRecognizer(press);
}

std::shared_ptr<UILabel> HonorViewController::tipLabel() {
    if (!tipLabel_) {
        tipLabel_ = UILabel::create(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), kTipHeight));
        textstyle::paleFootnote().apply(*tipLabel_);
        tipLabel_->setBackgroundColor(palette::tipGround());
        // Zero counts are shown until the first good reply carries real ones.
        tipLabel_->setText(summaryText(0, 0));
    }
    return tipLabel_;
}

void HonorViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(titleText());
    view()->addSubview(collectionView());
    // Order matters: collectionView() builds the grid before install, and install must precede
    // beginRefreshing, which finds no grid otherwise and starts no load.
    refresh_ = HonorGridRefresh::forScreen(self());
    refresh_->install(collectionView());
    refresh_->beginRefreshing();
    // Added after the grid so the summary line is drawn above it.
    view()->addSubview(tipLabel());

    // Tool buttons take positions 0, 1 and 2 along the bottom edge, left to right.
    honourButton_ = makeToolButton(0);
    honourButton_->setContentEdgeInsets(UIEdgeInsets(3, 3, 3, 3));
    honourButton_->setImage(UIImageExtension::imageWithName(QStringLiteral("honour_large")),
                            UIControlState::normal);
    honourButton_->addTarget(self(), &HonorViewController::honourButtonClick, UIControlEvent::touchUpInside);
    monkeyHonourButton_ = makeToolButton(1);
    monkeyHonourButton_->setContentEdgeInsets(UIEdgeInsets(3, 3, 3, 3));
    monkeyHonourButton_->setImage(UIImageExtension::imageWithName(QStringLiteral("honour_large_monkey")),
                                  UIControlState::normal);
    monkeyHonourButton_->addTarget(self(), &HonorViewController::monkeyHonourButtonClick,
                                   UIControlEvent::touchUpInside);
    papaButton_ = makeToolButton(2);
    papaButton_->setImageEdgeInsets(UIEdgeInsets(3, 3, 3, 3));
    papaButton_->setTitle(QStringLiteral("啪"), UIControlState::normal);
    papaButton_->setTitleColor(palette::accent(), UIControlState::normal);
    papaButton_->addTarget(self(), &HonorViewController::papaButtonClick, UIControlEvent::touchUpInside);

    // Both notices lead to updateHonorData; the observers are kept in observers_ and act only
    // while the screen is alive.
    for (const char* name : {kPostHonorDataNotification, kUpdateHonorDataNotification})
        NotificationCenter::defaultCenter().addObserver(
            observers_, name, weakGuard(self(), [this](const Notification&) { updateHonorData(); }));
}

std::shared_ptr<UIButton> HonorViewController::makeToolButton(int index) {
    const CGRect b = view()->bounds();
    // Button index 2 sits at x = 20 + 2 × (kToolSide + 20); y puts its bottom edge 20 above the
    // view's bottom, and flexibleTopMargin keeps it there when the view's height changes.
    auto button = UIButton::create(CGRect(kHonorToolGap + index * (kToolSide + kHonorToolGap),
                                          b.height() - kHonorToolGap - kToolSide, kToolSide, kToolSide));
    button->setAutoresizingMask(UIViewAutoresizing::flexibleTopMargin);
    button->setBackgroundColor(palette::background());
    button->layer()->setCornerRadius(kToolSide / 2);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(palette::accent());
    button->setClipsToBounds(true);
    button->setAdjustsImageWhenHighlighted(false);
    view()->addSubview(button);
    return button;
}

void HonorViewController::pullRefresh(qint64 page) {
    // The page is stored on the shared request before the load; a pull-down always replaces the
    // lists.
    myHonorListParam()->setStr_num(page);
    getMyHonorListWithRefreshType(RefreshType::replace);
}

void HonorViewController::pushRefresh(qint64 page) {
    myHonorListParam()->setStr_num(page);
    // The page is stored first, then stopAtLastPage decides; when it returns true no request is
    // sent.
    if (refresh_ && refresh_->stopAtLastPage()) return;
    getMyHonorListWithRefreshType(RefreshType::append);
}

void HonorViewController::endRefresh() {
    if (refresh_) refresh_->endRefresh();
}

void HonorViewController::updateHonorData() {
    // What the notice says does not matter: the list is asked again.
    if (refresh_) refresh_->paging().pullDown();
    // The counter was just rewound by pullDown so it agrees with this page-1 request; the page
    // pullDown returns is not used, 1 is passed directly.
    pullRefresh(1);
}

void HonorViewController::getMyHonorListWithRefreshType(RefreshType refreshType) {
    APITools::MyHonorListWithParam(
        myHonorListParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<MyHonorListResult>& result) {
                      // When list_paging::failedUnreadable reports true, the reply is dropped
                      // before either list is cleared.
                      if (refresh_ &&
                          list_paging::failedUnreadable(*refresh_, *result, collectionView().get()))
                          return;
                      // A fresh first page starts from nothing, whatever a readable reply says.
                      if (refreshType == RefreshType::replace) {
                          honorArray_.clear();
                          acquireHonorArray_.clear();
                      }
                      handleReply(result);
                  }),
        weakGuard(self(), [this](const Error&) {
            // On a transport failure the counter steps back and the refresh ends; both lists keep
            // their earlier records.
            if (refresh_) refresh_->pageFailed();
        }));
}

void HonorViewController::handleReply(const std::shared_ptr<MyHonorListResult>& result) {
    // A null or unsuccessful result counts as refused: nothing is added and takePage steps back,
    // but the grid still reloads and the spinners stop.
    const bool good = result && result->success();
    if (good) {
        // Null records are skipped.
        for (const auto& honor : result->data)
            if (honor) honorArray_.append(honor);
        // Over every page so far: a later page's composed honors move up; ties keep their order.
        std::stable_sort(honorArray_.begin(), honorArray_.end(),
                         [](const auto& a, const auto& b) { return HonorModel::listOrder(*a, *b); });
        // acquireHonorArray_ gets only this page's acquired records, in reply order and unsorted.
        for (const auto& honor : result->data)
            if (honor && honor->honor_acquire) acquireHonorArray_.append(honor);
        if (result->honor)
            tipLabel()->setText(summaryText(result->honor->honorCount, result->honor->composeCount));
    }
    // received is the total after this page: two good pages of 10 records give 20.
    if (refresh_) refresh_->takePage(good, honorArray_.size(), good ? result->page : nullptr);
    collectionView()->reloadData();
    endRefresh();
}

void HonorViewController::shareHonor(const std::shared_ptr<HonorModel>& honor) {
    // The honor is stored before the sheet exists, so the platform block reads the honor of the
    // latest tap.
    selectedShareHonor_ = honor;
    if (!shareView_) {
        const ShareSheet::Made made =
            ShareSheet::make(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 300), {});
        shareView_ = made.view;
        shareSheet_ = made.sheet;
        if (!shareSheet_) return;
        shareSheet_->selectedClientTypeBlock = weakGuard(self(), [this](quint64 clientType) {
            const QStringList platforms = share_platform::sharePlatforms();
            // clientType counts from 1: 1 picks the first platform, while 0 or anything past the
            // list's size is ignored.
            if (clientType < 1 || clientType > quint64(platforms.size())) return;
            shareHonorToPlatformType(platforms.at(qsizetype(clientType - 1)));
        });
    }
    if (shareSheet_) shareSheet_->showInView(view());
}

void HonorViewController::shareHonorToPlatformType(const QString& platform) {
    auto kit = ShareKit::shared();
    const auto honor = selectedShareHonor_;
    if (!kit || !honor) return;
    const QString roleName = honor->user_name;
    const QString text = QStringLiteral("已有%1个人认可我像“ %2 ”啦").arg(honor->praise_num).arg(roleName);
    const QString url = Settings::string(QStringLiteral("share.siteUrl")) +
                        QStringLiteral("?fromCode=%1").arg(QuestionShare::fromCode(platform));
    const QString source = QStringLiteral("【来源问趣岛】");
    QString posted = text;
    // Sina gets the text and link inside the posted text; every other platform gets the link
    // through setPlatformLink, with the text plus source for WeChat timeline and only the source
    // otherwise.
    if (platform == share_platform::sina)
        posted = QStringLiteral("%1  %2").arg(text, url);
    else
        QuestionShare::setPlatformLink(kit->shareData(), platform, url,
                                       platform == share_platform::wechatTimeline ? text + source : source);
    ShareUrlResource picture;
    picture.resourceType = ShareUrlResource::imageType;
    picture.url = honor->photourl;
    kit->post(platform, posted, UIImage(), picture, self(), [ifAlive = weakGuard(self(), [this, roleName] {
                                                                 QuestionShare::claimShareHonor(self(),
                                                                                                roleName);
                                                             })](const ShareResponse& response) {
        // A cancel shows nothing; other failures show a toast; only a success shows the success
        // toast and claims the share reward, and only while the screen lives.
        if (response.responseCode == share_code::cancelled) return;
        if (response.responseCode != share_code::success) {
            TipLabel::showToastWithMessage(QStringLiteral("分享失败"), 0.4f, TipLabel::locationMiddle);
            return;
        }
        TipLabel::showToastWithMessage(QStringLiteral("分享成功"), 0.4f, TipLabel::locationMiddle);
        ifAlive();
    });
}

void HonorViewController::papaButtonClick() {
    auto papa = OncePapaView::oncePapaView();
    papa->setFrame(CGRect(0, 0, OncePapaView::kWidth, OncePapaView::kHeight));
    papa->layer()->setCornerRadius(10);
    auto alert = FDAlertView::create();
    alert->setContentView(papa);
    papa->setCompleteHandler(AlertCard::closer(alert));
    // With no acquired records the popup shows 0 and an empty icon without animation, and no
    // request is sent.
    if (acquireHonorArray_.isEmpty()) {
        papa->setPapaNumber(0);
        papa->setRoleIconUrl(QStringLiteral(""));
        alert->showWithAnimation(false);
        return;
    }
    const auto& pick =
        acquireHonorArray_[qsizetype(Random::shared().next32() % quint32(acquireHonorArray_.size()))];
    papa->setRoleIconUrl(pick ? pick->photourl : QString());
    QStringList ids;
    // Role ids of every acquired record, nulls skipped, are joined with commas, as in "a,b".
    for (const auto& honor : acquireHonorArray_)
        if (honor) ids << honor->role_id;
    auto user = AppDelegate::user();
    // The notice shows only after a good reply; until then the screen holds it.
    APITools::SignByOneClickWithParam(
        SignByOneClickParam::paramWithUserId(user ? user->userid : QString(),
                                             user ? user->userKey() : QString(), ids.join(QLatin1Char(','))),
        [alert, papa](const std::shared_ptr<SignByOneClickResult>& result) {
            if (!result || !result->success()) return;
            papa->setPapaNumber(result->count);
            alert->showWithAnimation(true);
            constexpr double tilt = 0.0873;  // 5°
            CALayerAnim::anim_shake(*papa->layer(), {-tilt, tilt, -tilt}, 0.1, 2);
            const qint64 score = result->scoreCount;
            // The closeness toast shows one second after the shake starts.
            MainQueue::after(1.0, [score] {
                TipLabel::showToastWithMessage(QStringLiteral("获得%1亲密度").arg(score), 0.5f,
                                               TipLabel::locationBottom);
            });
        },
        APITools::ignoreFailure());
}

void HonorViewController::honourButtonClick() {
    HonourGuideScreen::alertGuide(QStringLiteral("honour_about"), QStringLiteral("获得徽章指南"),
                                  palette::darkInk(), palette::background());
}

void HonorViewController::monkeyHonourButtonClick() {
    // The same guide call as the honour button, with its two colours swapped.
    HonourGuideScreen::alertGuide(QStringLiteral("honour_about02"), QStringLiteral("获得特殊徽章指南"),
                                  palette::background(), palette::darkInk());
}

void HonorViewController::longPress() {
    auto editor = HonorEditViewController::create();
    // The same shared records are appended, not copies, so marks made in the editor show on this
    // screen.
    for (const auto& honor : honorArray_) editor->honorArray().append(honor);
    // The editor pages on from where this screen stands.
    editor->setPaging(nextPage(), isLastPage());
    // Without a navigation controller the editor is built and dropped.
    if (auto nav = navigationController()) nav->pushViewController(editor, true);
}

void HonorViewController::openRolePage(const std::shared_ptr<HonorModel>& honor) {
    if (honor) VirtualRoleInfoScreen::pushOn(navigationController(), honor->role_id, honor->user_name);
}

qint64 HonorViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    // The section is ignored, so every section reports the full list.
    return honorArray_.size();
}

std::shared_ptr<UICollectionViewCell> HonorViewController::cellForItemAtIndexPath(
    UICollectionView& grid, const IndexPath& indexPath) {
    auto cell = grid.dequeueReusableCellAs<HonorCollectionViewCell>(HonorEditViewController::cellIdentifier(),
                                                                    indexPath);
    // When no cell is dequeued, nothing is returned.
    if (!cell) return nullptr;
    // value() gives null for an index outside the list, leaving the cell's earlier honor in place.
    const auto honor = honorArray_.value(indexPath.item());
    if (honor) cell->setHonor(honor);
    // The blocks read tapped.honor() at tap time, so a reused cell acts on the record it shows
    // now.
    cell->setHeaderTapBlock(
        weakGuard(self(), [this](HonorCollectionViewCell& tapped) { openRolePage(tapped.honor()); }));
    cell->setShareBlock(
        weakGuard(self(), [this](HonorCollectionViewCell& tapped) { shareHonor(tapped.honor()); }));
    // With 2 columns, items 0 and 1 form the first row and get the first-row flag for their top
    // line.
    const bool firstRow = UIViewExtension::rowForIndex(indexPath.item(), 2) == 0;
    cell->drawLineTop(firstRow, false, true, true);
    return cell;
}

Implemented HonorViewController::didSelectItemAtIndexPath(UICollectionView&, const IndexPath& indexPath) {
    const auto honor = honorArray_.value(indexPath.item());
    // A tap on an index with no record does nothing.
    if (!honor) return Implemented::yes;
    alertHonorViewWith(honor);
    auto card = honorView();
    if (!card) return Implemented::yes;
    // The next tap builds a fresh card.
    card->setDimissBlock(weakGuard(self(), [this] { setHonorView(nullptr); }));
    // The card's blocks hold the record weakly, so a follow after the record is gone does nothing.
    std::weak_ptr<HonorModel> weakHonor = honor;
    card->setAttentionBlock(weakGuard(self(), [this, weakHonor] {
        auto record = weakHonor.lock();
        if (!record) return;
        attentionVirtualRoleWithRoleId(record->role_id,
                                       weakGuard(self(),
                                                 [this, weakHonor](const auto&) {
                                                     auto followed = weakHonor.lock();
                                                     if (!followed) return;
                                                     // After a successful follow the record is marked
                                                     // followed and done, and the grid reloads so the
                                                     // tile shows it; the failure block does nothing.
                                                     followed->honor_attention = QStringLiteral("true");
                                                     followed->setAttentionState(HonorModel::kDone);
                                                     collectionView()->reloadData();
                                                 }),
                                       [] {});
    }));
    return Implemented::yes;
}

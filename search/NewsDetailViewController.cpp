/*
 * A news detail screen: the article's web page with the question list below it in one scroll view,
 * above a divider and a horizontal strip of role entries pinned to the bottom. loadView takes the
 * base class's table out of its usual place so that layoutSubViews can put it in the scroll view,
 * hidden until the page finishes or fails loading. htmlDidFinishLoad then measures the page
 * through script, sizes the scroll content and shows the list. getNewsDetail fills the questions
 * and strip roles from the server and always ends the strip with a plus entry. Tapping a strip
 * entry slides up a sheet: a role's question list, or the shared role grid for the plus entry,
 * with animating_ blocking taps while a sheet moves.
 */
#include "search/NewsDetailViewController.h"

#include "api/client/APITools.h"
#include "api/records/NewsCorrelationQuestionModel.h"
#include "api/records/NewsRoleModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/NewsDetailResult.h"
#include "api/requests/NewsDetailParam.h"
#include "api/requests/NewsRoleCorrelationQuestionListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/UIWebView.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "search/NewsCorrelationRoleViewController.h"
#include "search/RoleCorrelationQuestionViewController.h"
#include "search/cells/NewsCorrelationQuestionCell.h"
#include "search/cells/NewsCorrelationRoleCollectionViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "widgets/Palette.h"
#include "widgets/QuillonPopupView.h"
#include "widgets/TextStyles.h"
#include "widgets/UITableViewCellExtension.h"

#include <QtCore/QUrl>

namespace {
// roleType values as used here: a named role opens its question list, the plus entry opens the
// grid, and the own-choice entry is the grid's last item.
constexpr quint64 kDetailRoleType = 0;
constexpr quint64 kDetailPlusType = 1;
constexpr quint64 kDetailOwnChoiceType = 3;
// The grid shows at most this many copied roles, plus the own-choice entry, so six items at most.
constexpr qsizetype kDetailGridRoles = 5;
}  // namespace

// The strip's data source and delegate: the screen is already the table's
// delegate, and both delegate kinds answer the scroll view's calls.
class NewsDetailViewController::StripSource : public UICollectionViewDataSource,
                                              public UICollectionViewDelegateFlowLayout {
public:
    // Holds the screen weakly because the screen owns this object through stripSource_; a strong
    // pointer would keep both alive.
    explicit StripSource(std::weak_ptr<NewsDetailViewController> screen) : screen_(std::move(screen)) {}

    qint64 numberOfItemsInSection(UICollectionView&, qint64) override {
        auto screen = screen_.lock();
        // Reports an empty strip once the screen is gone.
        return screen ? screen->numberOfStripItems() : 0;
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& strip,
                                                                 const IndexPath& indexPath) override {
        auto cell = strip.dequeueReusableCellAs<NewsCorrelationRoleCollectionViewCell>(
            NewsCorrelationRoleCollectionViewCell::identifier(), indexPath);
        if (!cell) return UICollectionViewCell::create();
        cell->layer()->setCornerRadius(NewsCorrelationRoleCollectionViewCell::kCornerRadius);
        auto screen = screen_.lock();
        const qint64 item = indexPath.item();
        // The model is null when the screen is gone or the index lies past the roles.
        cell->setRoleModel(screen && item < screen->roles().size() ? screen->roles()[item] : nullptr);
        return cell;
    }
    Implemented didSelectItemAtIndexPath(UICollectionView&, const IndexPath& indexPath) override {
        // All tap logic lives in the screen; this class only forwards it.
        if (auto screen = screen_.lock()) screen->stripItemTapped(indexPath);
        return Implemented::yes;
    }

private:
    std::weak_ptr<NewsDetailViewController> screen_;
};

std::shared_ptr<NewsDetailViewController> NewsDetailViewController::create() {
    return std::shared_ptr<NewsDetailViewController>(new NewsDetailViewController());
}

NewsDetailViewController::NewsDetailViewController() = default;
NewsDetailViewController::~NewsDetailViewController() = default;

QString NewsDetailViewController::heightScript() {
    // The script's numeric result is the rendered body's height, used to place the list under the
    // page.
    return QStringLiteral("document.body.offsetHeight");
}

std::shared_ptr<NewsDetailParam> NewsDetailViewController::param() {
    // Created on first use with an empty news id if nothing has set one.
    if (!param_) param_ = NewsDetailParam::paramWithNewsId(QString());
    return param_;
}

QList<std::shared_ptr<QuestionModel>>& NewsDetailViewController::questions() {
    // Created on first use, so callers can always take a reference to the list.
    if (!questions_) questions_.emplace();
    return *questions_;
}

QList<std::shared_ptr<NewsRoleModel>>& NewsDetailViewController::roles() {
    if (!roles_) roles_.emplace();
    return *roles_;
}

std::shared_ptr<NewsCorrelationRoleViewController>
NewsDetailViewController::newsCorrelationRoleViewController() {
    if (!newsCorrelationRoleViewController_)
        newsCorrelationRoleViewController_ = NewsCorrelationRoleViewController::create();
    return newsCorrelationRoleViewController_;
}

void NewsDetailViewController::loadView() {
    BaseTableViewController::loadView();
    // Remaking with an empty block drops the base class's constraints before the table leaves its
    // superview, so only the frames set in placeContent position it.
    auto table = tableView();
    // The list lives in the page's scroll view, shown once the page is in.
    table->remakeConstraints([](ConstraintMaker&) {});
    table->removeFromSuperview();
    table->setHidden(true);
    layoutSubViews();
}

void NewsDetailViewController::layoutSubViews() {
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    UIView& root = *view();
    root.setBackgroundColor(palette::newsGround());

    auto table = tableView();
    table->setBackgroundColor(palette::background());
    table->layer()->setBorderWidth(1);
    table->layer()->setBorderColor(palette::newsTableBorder());

    scrollContentView_ = UIScrollView::create();
    // Until the page reports its height, the web view takes the screen height minus 75, for
    // example 667 - 75 = 592.
    newsWebView_ = UIWebView::create(CGRect(0, 0, screen.width, screen.height - 75));
    newsWebView_->setBackgroundColor(palette::background());
    newsWebView_->setOpaque(false);
    newsWebView_->scrollView()->setShowsHorizontalScrollIndicator(false);
    newsWebView_->setDelegate(std::weak_ptr<UIWebViewDelegate>(self()));
    // Placeholder height; htmlDidFinishLoad replaces it with the measured page height.
    webViewHeight_ = screen.height - 75;

    sepView_ = UIView::create();
    sepView_->setBackgroundColor(palette::rowDivider());

    auto layout = UICollectionViewFlowLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    layout->setItemSize(NewsCorrelationRoleViewController::kItemSize);
    layout->setSectionInset(UIEdgeInsets(10, 10, 0, 10));
    collectionView_ = UICollectionView::create(CGRect(), layout);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setBackgroundColor(palette::newsGround());
    collectionView_->setAlpha(0.9);
    collectionView_->layer()->setBorderWidth(1);
    collectionView_->layer()->setBorderColor(palette::rowDivider());
    collectionView_->registerCellClass<NewsCorrelationRoleCollectionViewCell>(
        NewsCorrelationRoleCollectionViewCell::identifier());
    // Kept in a member so the strip's source and delegate live as long as the screen.
    stripSource_ = std::make_shared<StripSource>(self());
    collectionView_->setDataSource(stripSource_);
    collectionView_->setCollectionDelegate(stripSource_);

    root.addSubview(scrollContentView_);
    root.addSubview(sepView_);
    root.addSubview(collectionView_);
    scrollContentView_->addSubview(newsWebView_);
    scrollContentView_->addSubview(table);

    const UIView* rootView = &root;
    const UIView* sep = sepView_.get();
    const UIView* strip = collectionView_.get();
    // Bottom to top: the strip at kStripHeight, the divider on the strip's top edge, and the
    // scroll view filling the space above the divider.
    collectionView_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().trailing().bottom().equalTo(rootView);
        m.height().equalTo(kStripHeight);
    });
    sepView_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().trailing().equalTo(rootView);
        m.bottom().equalTo(strip->topAnchor());
        m.height().equalTo(kSepHeight);
    });
    scrollContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(rootView);
        m.bottom().equalTo(sep->topAnchor());
    });
    // Gives the web view and the list their first frames before any page has loaded.
    placeContent();
}

// The page at the scroll view's top, the list 5 below it; both the screen's width.
void NewsDetailViewController::placeContent() {
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    newsWebView_->setFrame(CGRect(0, 0, screen.width, webViewHeight_));
    tableView()->setFrame(CGRect(0, webViewHeight_ + kListGap, screen.width, kListShare * screen.height));
}

void NewsDetailViewController::viewDidLayoutSubviews() {
    BaseTableViewController::viewDidLayoutSubviews();
    // The web view and the list are placed by frames rather than constraints, so their frames are
    // set again after every layout pass.
    placeContent();
}

void NewsDetailViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    auto grid = newsCorrelationRoleViewController();
    // The grid controller is added as a child up front, so its view is ready when the plus entry
    // shows it as a sheet.
    addChildViewController(grid);
    grid->didMoveToParentViewController(this);
    // Only web addresses: anything else fails at once, and a failure shows the list too.
    newsWebView_->loadRequest(QUrl(webLink_));
    // Hides the image views inside the web view's scroll view, so that, with the view not opaque,
    // the background colour shows through.
    clearWebViewBackgroundWithColor();
    tableView()->registerCellClass<NewsCorrelationQuestionCell>(NewsCorrelationQuestionCell::identifier());
    // The detail request runs alongside the page load; neither waits for the other.
    getNewsDetail();
}

void NewsDetailViewController::clearWebViewBackgroundWithColor() {
    for (const auto& sub : newsWebView_->subviews()) {
        if (!std::dynamic_pointer_cast<UIScrollView>(sub)) continue;
        for (const auto& inner : sub->subviews())
            if (std::dynamic_pointer_cast<UIImageView>(inner)) inner->setHidden(true);
    }
}

Implemented NewsDetailViewController::webViewDidStartLoad(UIWebView&) {
    return Implemented::yes;
}

// Success and failure both end in htmlDidFinishLoad, so the list is shown in either case.
Implemented NewsDetailViewController::webViewDidFinishLoad(UIWebView&) {
    htmlDidFinishLoad();
    return Implemented::yes;
}

Implemented NewsDetailViewController::didFailLoadWithError(UIWebView&, const Error&) {
    htmlDidFinishLoad();
    return Implemented::yes;
}

void NewsDetailViewController::htmlDidFinishLoad() {
    const CGFloat screenHeight = UIScreen::mainScreen().bounds().height();
    bool ok = false;
    const CGFloat h = newsWebView_->evaluateScript(heightScript()).toDouble(&ok);
    // A failed or non-positive script result gives 0, which puts the list kListGap below the top.
    // A page 1200 high puts the list at 1200 + kListGap.
    webViewHeight_ = ok && h > 0 ? h : 0;
    const CGSize size = scrollContentView_->contentSize();
    // The width is kept; the height covers the page, the gap and the list's share of the screen.
    scrollContentView_->setContentSize(
        CGSize(size.width, webViewHeight_ + kListShare * screenHeight + kListGap));
    placeContent();
    tableView()->setHidden(false);
    setNeedsUpdateConstraints();
    view()->setNeedsLayout();
}

void NewsDetailViewController::getNewsDetail() {
    APITools::newsDetailWithParam(param(),
                                  weakGuard(self(),
                                            [this](const std::shared_ptr<NewsDetailResult>& reply) {
                                                // Unreadable is a lost call: what is shown stays.
                                                if (!reply->readable()) return;
                                                // Kept so that gridEntries can later build the grid
                                                // from the same reply.
                                                result_ = reply;
                                                auto& questions = this->questions();
                                                auto& shownRoles = this->roles();
                                                // Cleared before refilling, so a second reply
                                                // replaces the lists instead of adding to them.
                                                questions.clear();
                                                shownRoles.clear();
                                                if (reply->data) {
                                                    // Null entries in the reply are skipped.
                                                    for (const auto& q : reply->data->questionlist)
                                                        if (q) questions << q;
                                                    for (const auto& r : reply->data->newrolelist)
                                                        if (r) shownRoles << r;
                                                }
                                                // The plus entry is added even when the reply has no
                                                // data, so the strip always has at least one item.
                                                auto plus = std::make_shared<NewsRoleModel>();
                                                plus->roleType = kDetailPlusType;
                                                shownRoles << plus;
                                                tableView()->reloadData();
                                                collectionView_->reloadData();
                                                // After kStripScrollDelay the strip scrolls to its
                                                // last item, the plus entry; weakGuard drops the
                                                // call if the screen is gone by then.
                                                MainQueue::after(kStripScrollDelay, weakGuard(self(), [this] {
                                                                     if (roles().isEmpty()) return;
                                                                     collectionView_->scrollToItemAtIndexPath(
                                                                         IndexPath(0, roles().size() - 1),
                                                                         UICollectionViewScrollPosition::none,
                                                                         true);
                                                                 }));
                                            }),
                                  APITools::ignoreFailure());
}

// ---- The question list.

DelegateAnswer<qint64> NewsDetailViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 NewsDetailViewController::numberOfRowsInSection(UITableView&, qint64) {
    return questions().size();
}

DelegateAnswer<CGFloat> NewsDetailViewController::heightForHeaderInSection(UITableView&, qint64) {
    // Matches the 20-point header view built in viewForHeaderInSection.
    return 20.0;
}

DelegateAnswer<CGFloat> NewsDetailViewController::heightForFooterInSection(UITableView&, qint64) {
    return 0.01;
}

DelegateAnswer<std::shared_ptr<UIView>> NewsDetailViewController::viewForHeaderInSection(UITableView& table,
                                                                                         qint64) {
    auto header = UIView::create(CGRect(0, 0, table.bounds().width(), 20));
    header->setBackgroundColor(palette::background());
    auto label = UILabel::create(CGRect(10, 2.5, 200, 15));
    textstyle::slateTag().apply(*label);
    label->setBackgroundColor(palette::background());
    // The header shows how many questions are listed.
    label->setText(QStringLiteral("脑洞数:%1").arg(questions().size()));
    header->addSubview(label);
    return header;
}

DelegateAnswer<CGFloat> NewsDetailViewController::heightForRowAtIndexPath(UITableView& table,
                                                                          const IndexPath& indexPath) {
    const qint64 row = indexPath.row();
    // The question is bounds-checked and captured by value, so the sizing cell is filled exactly
    // like the real cell in cellForRowAtIndexPath.
    auto q = row >= 0 && row < questions().size() ? questions()[row] : nullptr;
    return table.heightForCellWithIdentifier(
        NewsCorrelationQuestionCell::identifier(), [q](UITableViewCell& cell) {
            if (auto* row = dynamic_cast<NewsCorrelationQuestionCell*>(&cell)) {
                row->setQuestionModel(q);
                UITableViewCellExtension::updateConstraintsIfNeed(*row);
            }
        });
}

std::shared_ptr<UITableViewCell> NewsDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    auto cell = NewsCorrelationQuestionCell::cellWithTableView(table);
    const qint64 row = indexPath.row();
    // Out-of-range rows get a null model, the same as in the height calculation.
    cell->setQuestionModel(row >= 0 && row < questions().size() ? questions()[row] : nullptr);
    UITableViewCellExtension::updateConstraintsIfNeed(*cell);
    return cell;
}

Implemented NewsDetailViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const qint64 row = indexPath.row();
    if (row < 0 || row >= questions().size()) return Implemented::yes;
    const auto q = questions()[row];
    // The question takes the page's title and link before it is opened, so the detail screen can
    // show them.
    q->newsTitle = newsTitle_;
    q->webLink = webLink_;
    const QString userId = AppDelegate::user()->userid;
    const auto detail = QuestionDetailParam::paramWithUserId(userId.isEmpty() ? QString() : userId,
                                                             q->questionId(), q->title, q->questionType);
    // The final true is passed straight through to QuestionDetailOpener.
    QuestionDetailOpener::openQuestion(navigationController(), q, detail, true);
    return Implemented::yes;
}

// ---- The role strip.

QList<std::shared_ptr<NewsRoleModel>> NewsDetailViewController::gridEntries() const {
    // Builds the grid's list from the stored reply.
    QList<std::shared_ptr<NewsRoleModel>> list;
    // Copies only the name and photo, so selection in the grid never touches the strip's model
    // objects.
    auto copyOf = [](const NewsRoleModel& r) {
        auto entry = std::make_shared<NewsRoleModel>();
        entry->rolename = r.rolename;
        entry->photourl = r.photourl;
        return entry;
    };
    if (result_ && result_->data) {
        for (const auto& r : result_->data->newrolelist) {
            if (!r) continue;
            // These are the same objects the strip shows, so opening the grid clears their
            // selected flags as well.
            r->selected = false;
            // New roles come first, then roles from rolelist, until five are taken. With 3 new
            // roles and 4 others, the grid gets 3 + 2 = 5 roles plus the own-choice entry.
            if (list.size() < kDetailGridRoles) list << copyOf(*r);
        }
        for (const auto& r : result_->data->rolelist)
            if (r && list.size() < kDetailGridRoles) list << copyOf(*r);
    }
    auto own = std::make_shared<NewsRoleModel>();
    own->roleType = kDetailOwnChoiceType;
    own->rolename = QStringLiteral("自定义");
    list << own;
    return list;
}

void NewsDetailViewController::stripItemTapped(const IndexPath& indexPath) {
    const qint64 item = indexPath.item();
    // Out-of-range taps are ignored.
    if (item < 0 || item >= roles().size()) return;
    const auto entry = roles()[item];
    // A sheet still sliding would drop the request: the tap waits for it.
    if (!entry || entry->selected || animating_ || QuillonPopupView::shareInstance()->isAnimating()) return;
    // Only named roles and the plus entry open a sheet; any other kind of entry does nothing.
    if (entry->roleType != kDetailRoleType && entry->roleType != kDetailPlusType) return;

    // Single selection across the strip, then a redraw.
    for (const auto& r : roles())
        if (r) r->selected = false;
    entry->selected = true;
    collectionView_->reloadData();
    // The tapped cell, if it is on screen, also gets its model set right away.
    if (auto cell = std::dynamic_pointer_cast<NewsCorrelationRoleCollectionViewCell>(
            collectionView_->cellForItemAtIndexPath(indexPath)))
        cell->setRoleModel(entry);

    if (entry->roleType == kDetailRoleType) {
        // The previous role list is detached before a new one replaces it.
        if (currentViewController_) currentViewController_->removeFromParentViewController();
        auto list = RoleCorrelationQuestionViewController::create();
        // The new list's request parameters are the page's news id and the tapped role's name.
        list->param()->newsid = param()->newsid;
        list->param()->rolename = entry->rolename;
        list->setNewsId(param()->newsid);
        list->setWebLink(webLink_);
        list->setNewsTitle(newsTitle_);
        addChildViewController(list);
        list->didMoveToParentViewController(this);
        currentViewController_ = list;
        showSheet(list->view(), kRoleSheetHeight, entry);
    } else {
        // The plus entry reuses the single grid controller, refilled on every tap so it reflects
        // the latest reply.
        auto grid = newsCorrelationRoleViewController();
        grid->setNewsId(param()->newsid);
        grid->setWebLink(webLink_);
        grid->setRoleList(gridEntries());
        grid->collectionView()->reloadData();
        showSheet(grid->view(), kGridSheetHeight, entry);
    }
}

void NewsDetailViewController::showSheet(const std::shared_ptr<UIView>& content, CGFloat height,
                                         const std::shared_ptr<NewsRoleModel>& entry) {
    // The sheet's bottom edge sits on the strip's top edge. In a 600-high view with a 100-high
    // strip and a 300-high sheet, the sheet starts at y = 600 - 100 - 300 = 200.
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    content->setBackgroundColor(palette::newsGround());
    content->setFrame(
        CGRect(0, view()->bounds().height() - collectionView_->frame().height() - height, width, height));
    // Stays true until the show finishes or the sheet is dismissed; stripItemTapped refuses taps
    // while it is set.
    animating_ = true;
    // Held weakly so a pending dismissal does not keep the entry alive.
    std::weak_ptr<NewsRoleModel> chosen = entry;
    QuillonPopupView::showInSupperView(view(), content, collectionView_, kShowDuration,
                                       weakGuard(self(), [this] { animating_ = false; }), kDismissDuration,
                                       weakGuard(self(), [this, chosen](quint64 reason) {
                                           // A sheet that never finished sliding in must not keep the strip
                                           // busy.
                                           animating_ = false;
                                           // Only a tap on the overlay clears the selection; other
                                           // dismissal reasons leave the entry selected.
                                           if (reason != QuillonPopupView::overlayTapped) return;
                                           auto tapped = chosen.lock();
                                           // Matched by pointer, so only the entry that opened
                                           // this sheet is deselected.
                                           for (const auto& r : roles())
                                               if (r == tapped) r->selected = false;
                                           collectionView_->reloadData();
                                       }));
}

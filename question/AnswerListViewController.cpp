/*
 * Screen of all answers and replies to one question. viewDidLoad builds the question header, the
 * bottom bar with share and reply buttons and the news button, then loads the list for param_.
 * replyArrived stores the accepted result in answerResult_, which every table callback reads. The
 * table has three sections, each possibly empty: answers and replies, one related-questions cell,
 * one advert cell. Heights come from off-screen cells kept in offscreenCells_. Praise, delete, the
 * badge guide and the role page go to answerActions_. Sharing and the honour flow after an answer
 * go to a share flow made on first use. Blocks given to cells and requests are wrapped in
 * weakGuard over self().
 */
#include "question/AnswerListViewController.h"
#include "platform/foundation/WeakGuard.h"
#include "question/views/QuestionPageBars.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/AdvertiseModel.h"
#include "api/records/AnswerModel.h"
#include "api/records/HonorModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/AnswerListParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerActions.h"
#include "question/AnswerShareFlow.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/RecommondViewModel.h"
#include "question/cells/AdvertiseCell.h"
#include "question/cells/AnswerCell.h"
#include "question/cells/ReAnswerCell.h"
#include "question/cells/RecommondViewCell.h"
#include "question/views/QuestionHeaderView.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/HonorCard.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/UIImageExtension.h"

namespace {

const QString kAnswerCellKey = QStringLiteral("AnswerCellKey");
const QString kReAnswerCellKey = QStringLiteral("ReAnswerCellKey");
const QString kRecommendCellKey = QStringLiteral("RecommondViewCellKey");
const QString kAdvertCellKey = QStringLiteral("AdvertiseCellKey");
const QString kRecommendCellId = QStringLiteral("RecommondViewCellID");
constexpr int kPhotoIdentifier = 3;
constexpr int kPhotoDisplayType = 3;

CGFloat answerListScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}

}  // namespace

std::shared_ptr<AnswerListViewController> AnswerListViewController::create() {
    return std::shared_ptr<AnswerListViewController>(new AnswerListViewController());
}

AnswerListViewController::AnswerListViewController() = default;
AnswerListViewController::~AnswerListViewController() = default;

void AnswerListViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    registerType<AnswerListViewController, BaseTableViewController>(AnswerListScreen::typeName(),
                                                                    "BaseTableViewController");
}

void AnswerListViewController::setCosplayName(const QString& cosplayName) {
    cosplayName_ = cosplayName;
    // Before the button exists, buildBottomBar picks the stored name up when it sets the first
    // title.
    if (centerButton_) updateCenterButtonTitle();
}

AnswerShareFlow& AnswerListViewController::shareFlow() {
    if (!shareFlow_) {
        // Made on first use; the question supplier reads answerResult_ each time it is asked, so
        // it yields null until a list has been accepted.
        shareFlow_ =
            AnswerShareFlow::create(self(), weakGuard(self(), [this]() -> std::shared_ptr<QuestionModel> {
                                        return answerResult_ ? answerResult_->question : nullptr;
                                    }));
    }
    return *shareFlow_;
}

const std::shared_ptr<AnswerSuccessViewController>& AnswerListViewController::successVC() const {
    // A static empty pointer lets a reference be returned before the share flow exists, without
    // creating it.
    static const std::shared_ptr<AnswerSuccessViewController> none;
    return shareFlow_ ? shareFlow_->successVC() : none;
}

// ---- Set-up

void AnswerListViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("详情"));
    // Cell and delete blocks call answerActions_, so they depend on this having run.
    answerActions_ = AnswerActions::create(self());
    auto table = tableView();
    UIEdgeInsets inset = table->contentInset();
    // A bottom inset of the bar's height lets the last row scroll clear of the bottom bar.
    inset.bottom = kBarHeight;
    table->setContentInset(inset);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);

    headerView_ = QuestionHeaderView::create(CGRect(0, 0, answerListScreenWidth(), 0));
    headerView_->setBackgroundColor(palette::background());
    // Tapping the header picture opens a one-page photo browser with that image, starting from the
    // tapped view.
    headerView_->headerIconImageViewBlock = [](UIImageView& picture) {
        auto browser =
            PhotoBrowser::create({PhotoBrowserPage{picture.image(), kPhotoIdentifier}}, kPhotoDisplayType);
        browser->show(0, picture.sharedView());
    };
    table->setTableHeaderView(headerView_);

    buildBottomBar();
    buildNavigationBar();
    // The first load comes last, because replyArrived uses centerButton_, headerView_ and
    // newsButton_.
    getAnswerList();
}

void AnswerListViewController::buildBottomBar() {
    bottomBar_ = QuestionPageBars::addBottomBar(*view(), kBarHeight);

    shareButton_ = UIButton::create();
    shareButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("shareIcon"), CGSize(30, 30)),
                           UIControlState::normal);
    shareButton_->setContentEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    // The share button fills the bar's trailing end, as wide as the bar is high, and the reply
    // button is placed against it.
    shareButton_->addTarget(self(), &AnswerListViewController::shareButtonClick,
                            UIControlEvents(UIControlEvent::touchUpInside));
    bottomBar_->addSubview(shareButton_);

    centerButton_ = UIButton::create();
    centerButton_->setBackgroundColor(palette::background());
    centerButton_->layer()->setCornerRadius(17);
    centerButton_->titleLabel()->setTextAlignment(NSTextAlignment::center);
    centerButton_->setTitleColor(palette::faint(), UIControlState::normal);
    // Nothing to answer until the question has loaded.
    centerButton_->setUserInteractionEnabled(false);
    centerButton_->addTarget(self(), &AnswerListViewController::centerButtonClick,
                             UIControlEvents(UIControlEvent::touchUpInside));
    bottomBar_->addSubview(centerButton_);
    updateCenterButtonTitle();

    UIView* bar = bottomBar_.get();
    const UIView* share = shareButton_.get();
    shareButton_->makeConstraints([bar](ConstraintMaker& m) {
        m.trailing().top().bottom().equalTo(bar);
        m.width().equalTo(kBarHeight);
    });
    QuestionPageBars::placeReplyButton(*centerButton_, *bar, *share);
}

void AnswerListViewController::updateCenterButtonTitle() {
    centerButton_->setAttributedTitle(QuestionPageBars::replyTitle(cosplayName_), UIControlState::normal);
}

void AnswerListViewController::buildNavigationBar() {
    newsButton_ = QuestionPageBars::installNewsButton(self());
}

std::shared_ptr<UIImageView> AnswerListViewController::shareImage() {
    // Target of the question picture loaded in replyArrived.
    if (!shareImage_) shareImage_ = UIImageView::create(CGRect());
    return shareImage_;
}

std::shared_ptr<UIView> AnswerListViewController::shareContentView() {
    if (!shareContentView_) shareContentView_ = UIView::create(CGRect());
    return shareContentView_;
}

std::shared_ptr<UIView> AnswerListViewController::noResultBackgroundView() {
    if (!noResultBackgroundView_)
        noResultBackgroundView_ =
            QuestionDetailViewController::makeNoResultBackgroundView(answerListScreenWidth());
    return noResultBackgroundView_;
}

// ---- Loading

void AnswerListViewController::pullRefresh(qint64) {
    // Any pull reloads the whole list; the argument is not used.
    getAnswerList();
}

void AnswerListViewController::getAnswerList() {
    // The failure handler is APITools::ignoreFailure, so the screen keeps what it already shows.
    APITools::AnswerListWithParam(
        param_,
        weakGuard(self(), [this](const std::shared_ptr<AnswerListResult>& result) { replyArrived(result); }),
        APITools::ignoreFailure());
}

void AnswerListViewController::replyArrived(const std::shared_ptr<AnswerListResult>& result) {
    // A reply the client could not read changes nothing, as a refused one: it
    // is a failed load, never an empty list. The list has no pull to retry
    // with, so it says nothing either.
    if (result && result->success() && result->readable()) {
        // The reply button wakes only once a question has been accepted.
        centerButton_->setUserInteractionEnabled(true);
        const auto& question = result->question;
        const QString picture = question ? question->photo_url : QString();
        if (!picture.isEmpty()) ImageLoader::shared()->load(shareImage(), picture, UIImage());
        headerView_->setQuestion(question);
        // Set again so the table reads the header's new height after setQuestion.
        tableView()->setTableHeaderView(headerView_);
        answerResult_ = result;
        // The news button shows only for a question with a web link.
        newsButton_->setHidden(!(question && QuestionDetailViewController::isWebLink(question->webLink)));
    }
    // The footer follows the rows shown, not a reply that changed nothing.
    const bool empty = !answerResult_ || (answerResult_->data.isEmpty() && !answerResult_->info);
    tableView()->setTableFooterView(empty && answerResult_ ? noResultBackgroundView() : UIView::create());
    tableView()->reloadData();
    // Runs for every reply, accepted or not, so a pull's spinner always stops.
    endRefresh();
}

// ---- Sections

bool AnswerListViewController::hasRecommend() const {
    return answerResult_ && answerResult_->info && !answerResult_->info->recommend.isEmpty();
}

bool AnswerListViewController::hasAdvert() const {
    return answerResult_ && answerResult_->info && answerResult_->info->advertise;
}

DelegateAnswer<qint64> AnswerListViewController::numberOfSectionsInTableView(UITableView&) {
    // Always three sections; an empty one has zero rows.
    return 3;
}

qint64 AnswerListViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    switch (section) {
        case 0:
            return answerResult_ ? answerResult_->data.size() : 0;
        case 1:
            return hasRecommend() ? 1 : 0;
        case 2:
            return hasAdvert() ? 1 : 0;
        default:
            return 0;
    }
}

DelegateAnswer<CGFloat> AnswerListViewController::heightForHeaderInSection(UITableView&, qint64) {
    // No section has a header or footer.
    return 0;
}
DelegateAnswer<CGFloat> AnswerListViewController::heightForFooterInSection(UITableView&, qint64) {
    return 0;
}

void AnswerListViewController::fillAnswerCell(AnswerBaseCell& cell, const IndexPath& indexPath) {
    cell.setIndexPath(indexPath);
    // at() needs a row inside section 0's count; callers pass only such rows.
    cell.setAnswer(answerResult_->data.at(indexPath.row()));
}

void AnswerListViewController::fillRecommendCell(RecommondViewCell& cell) {
    // The question page's heading; an empty one reads as a gap.
    cell.tipLabel()->setText(QStringLiteral("相关话题"));
    QList<std::shared_ptr<RecommondViewModel>> items;
    for (const auto& q : answerResult_->info->recommend)
        if (q) items.append(RecommondViewModel::create(q->questionId(), q->title, q->question));
    cell.setRecommend(items);
}

std::shared_ptr<UITableViewCell> AnswerListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        const auto& answer = answerResult_->data.at(indexPath.row());
        std::shared_ptr<AnswerBaseCell> cell;
        // Main answers get an AnswerCell whose header tap opens the author's role page; replies
        // get a ReAnswerCell.
        if (answer->isParent()) {
            auto main = AnswerCell::cellWithTableView(table);
            main->hederTapBlock = weakGuard(self(), [this](AnswerBaseCell& c) {
                if (c.answer()) answerActions_->openRolePage(c.answer()->vid, c.answer()->name);
            });
            cell = main;
        } else {
            cell = ReAnswerCell::cellWithTableView(table);
        }
        fillAnswerCell(*cell, indexPath);
        wireAnswerCell(*cell);
        return cell;
    }
    if (indexPath.section() == 1) {
        auto cell = RecommondViewCell::cellWithTableView(table, kRecommendCellId);
        CGRect frame = cell->frame();
        // The cell takes the table's width before it is filled, so the related rows lay out at
        // that width.
        frame.size.width = table.bounds().size.width;
        cell->setFrame(frame);
        fillRecommendCell(*cell);
        cell->selectedBlock = weakGuard(self(), [this, indexPath](qint64 index) {
            // The tapped row is reloaded before the recommended question opens.
            tableView()->reloadRowsAtIndexPaths({indexPath});
            openRecommendedQuestion(index);
        });
        return cell;
    }
    // Any section past 1 is drawn as the advert; it only has a row when hasAdvert holds.
    auto cell = AdvertiseCell::cellWithTableView(table);
    cell->setAdvertiseModel(answerResult_->info->advertise);
    cell->advertiseTapBlock = weakGuard(self(), [this](AdvertiseCell& tapped) {
        if (tapped.advertiseModel()) openAdvertLink(tapped.advertiseModel()->web_link);
    });
    return cell;
}

DelegateAnswer<CGFloat> AnswerListViewController::heightForRowAtIndexPath(UITableView& table,
                                                                          const IndexPath& indexPath) {
    // A table not yet laid out has zero width, so the screen width stands in.
    const CGFloat width = table.bounds().size.width > 0 ? table.bounds().size.width : answerListScreenWidth();
    std::shared_ptr<UITableViewCell> sizing;
    if (indexPath.section() == 0) {
        const bool main = answerResult_->data.at(indexPath.row())->isParent();
        const QString key = main ? kAnswerCellKey : kReAnswerCellKey;
        // One off-screen cell per kind is reused for every measure; cells under these two keys are
        // AnswerCell or ReAnswerCell, both filled as AnswerBaseCell.
        sizing = offscreenCells_.value(key);
        if (!sizing) {
            sizing = main ? std::static_pointer_cast<UITableViewCell>(AnswerCell::create())
                          : std::static_pointer_cast<UITableViewCell>(ReAnswerCell::create());
            offscreenCells_.insert(key, sizing);
        }
        sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
        fillAnswerCell(static_cast<AnswerBaseCell&>(*sizing), indexPath);
    } else if (indexPath.section() == 1) {
        sizing = offscreenCells_.value(kRecommendCellKey);
        if (!sizing) {
            sizing = RecommondViewCell::create();
            offscreenCells_.insert(kRecommendCellKey, sizing);
        }
        sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
        fillRecommendCell(static_cast<RecommondViewCell&>(*sizing));
    } else {
        sizing = offscreenCells_.value(kAdvertCellKey);
        if (!sizing) {
            sizing = AdvertiseCell::create();
            offscreenCells_.insert(kAdvertCellKey, sizing);
        }
        sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
        static_cast<AdvertiseCell&>(*sizing).setAdvertiseModel(answerResult_->info->advertise);
    }
    sizing->layoutIfNeeded();
    // One point is added to every fitted height and the related-questions row gets 20 more: a fit
    // of 80 gives 81, or 101 for that row.
    const CGFloat fitted = sizing->contentView()->fittingSizeAtWidth(width).height + 1;
    return indexPath.section() == 1 ? fitted + 20 : fitted;
}

// ---- Row blocks

void AnswerListViewController::wireAnswerCell(AnswerBaseCell& cell) {
    // Praise raises and stores the count through AnswerActions without a toast.
    cell.xiliBlock = weakGuard(self(), [this](AnswerBaseCell& c) {
        const auto answer = c.answer();
        if (!answer) return;
        const IndexPath path = c.indexPath();
        AnswerActions::praiseQuietly(answer->id, answer->xiliNum, weakGuard(self(), [this, path] {
                                         auto table = tableView();
                                         // The row is redrawn only while it is still inside
                                         // section 0, since a reload meanwhile may have shortened
                                         // the list.
                                         if (path.row() < table->numberOfRowsInSection(0))
                                             table->reloadRowsAtIndexPaths({path});
                                     }));
    });
    cell.honorTapBlock = weakGuard(self(), [this](AnswerBaseCell& c) {
        if (c.answer()) alertGuideViewWithAnswer(*c.answer());
    });
    cell.deleteBlock = weakGuard(self(), [this](AnswerBaseCell& c) {
        if (c.answer()) deleteAnswer(c.answer());
    });
}

Implemented AnswerListViewController::didSelectRowAtIndexPath(UITableView& table,
                                                              const IndexPath& indexPath) {
    // Rows of other sections and rows past the list do nothing but still report the tap as
    // handled.
    if (indexPath.section() != 0 || !answerResult_ || indexPath.row() >= answerResult_->data.size())
        return Implemented::yes;
    const auto answer = answerResult_->data.at(indexPath.row());
    // The answer is marked read before the reload, so the row draws with the mark.
    HomeCacheTool::setReadWithId(answer->id);
    table.reloadRowsAtIndexPaths({indexPath});
    // A row tap opens the composer as a reply to that answer, with no question and no cosplay
    // name.
    pushComposer(nullptr, answer, true);
    return Implemented::yes;
}

// ---- Actions

void AnswerListViewController::centerButtonClick() {
    // Answers the question under the cosplay name; the button stays disabled until a question has
    // been accepted.
    pushComposer(answerResult_ ? answerResult_->question : nullptr, nullptr, false);
}

void AnswerListViewController::pushComposer(const std::shared_ptr<QuestionModel>& question,
                                            const std::shared_ptr<AnswerModel>& answer, bool fromRow) {
    auto* nav = navigationController();
    if (!nav) return;
    AnwserViewController::open(
        *nav,
        {.question = question,
         .answer = answer,
         .roleArray = answerResult_ ? answerResult_->recommendRoles : QList<std::shared_ptr<RoleModel>>(),
         .cosplayName = fromRow ? QString() : cosplayName_,
         .coplaySuccessBlock = weakGuard(self(),
                                         [this, fromRow](const std::shared_ptr<UIViewController>& c,
                                                         const std::shared_ptr<SaveAnswerResult>& result) {
                                             coplaySuccessWithAnwserVC(c, result, fromRow);
                                         }),
         .sourceVC = std::static_pointer_cast<UIViewController>(self())});
}

void AnswerListViewController::coplaySuccessWithAnwserVC(const std::shared_ptr<UIViewController>& composer,
                                                         const std::shared_ptr<SaveAnswerResult>& result,
                                                         bool fromRow) {
    // Holds this screen for the rest of the method while the composer is closed and the blocks are
    // built.
    auto keep = self();
    // An AnwserViewController composer closes through its own back; any other is popped from the
    // navigation stack.
    if (auto answering = std::dynamic_pointer_cast<AnwserViewController>(composer))
        answering->back();
    else if (auto* nav = navigationController())
        nav->popViewControllerAnimated(true);
    // Reloaded so the new answer appears.
    getAnswerList();

    const bool popup = result && result->popup;
    // Without a popup the first block does nothing and the second shows the answer-success screen.
    // With a popup both blocks show the honour alert. For a reply to a row, the first also passes
    // a block that lights the follow star, and the second posts the honour data first.
    HomeCacheTool::addAnswerCountWithDefaultBlock(
        weakGuard(keep,
                  [this, popup, result, fromRow] {
                      if (!popup) return;
                      std::function<void()> followed;
                      // Only a reply to a row lights the follow star.
                      if (fromRow)
                          followed = weakGuard(self(), [this] {
                              if (honorView()) honorView()->selectStartType(1);
                          });
                      shareFlow().alertHonorAfterAnswer(result, followed);
                  }),
        weakGuard(keep, [this, popup, result, fromRow] {
            if (!popup) {
                shareFlow().showAnswerSuccess(fromRow);
                return;
            }
            if (fromRow)
                NotificationCenter::defaultCenter().post(
                    kPostHonorDataNotification, {},
                    {{BaseViewController::postHonorDataKey(), QVariant::fromValue(result->data)}});
            shareFlow().alertHonorAfterAnswer(result);
        }));
}

void AnswerListViewController::deleteAnswer(const std::shared_ptr<AnswerModel>& answer) {
    if (!answer) return;
    // The question id comes from param_, empty without one; on success the list is reloaded.
    answerActions_->deleteAnswer(param_ ? param_->qid : QString(), answer->id,
                                 weakGuard(self(), [this] { getAnswerList(); }));
}

void AnswerListViewController::alertGuideViewWithAnswer(const AnswerModel& answer) {
    // True makes any honour type other than 0 and 1 show an empty guide that still closes.
    AnswerActions::alertGuide(answer.userName, answer.honour_type, true);
}

void AnswerListViewController::openAdvertLink(const QString& link) {
    // Web links only, secure ones too; any other scheme does nothing.
    if (!QuestionDetailViewController::isWebLink(link)) return;
    auto* nav = navigationController();
    if (!nav) return;
    auto web = WebViewController::create();
    web->setUrl(link);
    nav->pushViewController(web, true);
}

void AnswerListViewController::newsButtonClick() {
    auto* nav = navigationController();
    // The news button is hidden without a web link, but a missing question is still refused here.
    const auto& question = answerResult_ ? answerResult_->question : nullptr;
    if (!nav || !question) return;
    auto web = WebViewController::create();
    web->setUrl(question->webLink);
    nav->pushViewController(web, true);
}

void AnswerListViewController::openRecommendedQuestion(qint64 index) {
    if (!hasRecommend()) return;
    const auto& list = answerResult_->info->recommend;
    // The index must fall inside the recommend list and point at a non-null entry, else nothing
    // opens.
    if (index < 0 || index >= list.size() || !list.at(index)) return;
    const auto& entry = list.at(index);
    // A fresh copy of this screen for the recommended question; with no signed-in user the user id
    // is empty.
    auto next = create();
    auto user = AppDelegate::user();
    next->setParam(
        AnswerListParam::paramWithUserId(user ? user->userid : QString(), entry->id, entry->title));
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void AnswerListViewController::attentionVirtualRoleWithRoleId(const QString& roleId) {
    // No blocks are passed for the follow call.
    attentionVirtualRoleWithRoleId(roleId, nullptr, nullptr);
}

void AnswerListViewController::convertDataWithAnswerListResult(const AnswerListResult& result) {
    // One pass to bucket the answers by the answer they reply to, so a long
    // list costs no more than its length; buckets keep the reply order.
    QHash<QString, QList<std::shared_ptr<AnswerModel>>> byParent;
    for (const auto& answer : result.data)
        if (answer && !answer->parentid.isEmpty()) byParent[answer->parentid].append(answer);
    // Example: data [A, r1 replying to A, B, r2 replying to A] gives groups [A, r1, r2] and [B]. A
    // reply whose parent is not a main answer in the list joins no group.
    for (const auto& answer : result.data) {
        if (!answer || !answer->isParent()) continue;
        QList<std::shared_ptr<AnswerModel>> group{answer};
        // An answer without an id has no replies: an absent id never
        // matches an absent parent.
        if (!answer->id.isEmpty()) group.append(byParent.value(answer->id));
        sectionArrays_.append(group);
    }
}

void AnswerListViewController::backAction() {
    // Back from a screen that hid the bar: show it again.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

// ---- Sharing

std::shared_ptr<UIView> AnswerListViewController::shareView() {
    // Built once. When ShareSheet::make yields no sheet nothing is stored, so the next tap tries
    // again.
    if (shareView_) return shareView_;
    auto made = ShareSheet::make(CGRect(0, 0, answerListScreenWidth(), 300), {});
    if (!made.sheet) return nullptr;
    shareView_ = made.view;
    made.sheet->selectedClientTypeBlock = weakGuard(self(), [this](quint64 type) {
        const QString platform = AnswerShareFlow::sharePlatformOfClientType(type);
        // Client types with no platform (a null string) are ignored.
        if (!platform.isNull()) shareToPlatformType(platform);
    });
    return shareView_;
}

void AnswerListViewController::shareButtonClick() {
    auto sheetView = shareView();
    // A null view or one that is not a ShareSheet shows nothing.
    auto* sheet = dynamic_cast<ShareSheet*>(sheetView.get());
    if (sheet) sheet->showInView(view());
}

void AnswerListViewController::shareToPlatformType(const QString& platformType) {
    // Before the first list reply there is no question to share.
    if (!answerResult_ || !answerResult_->question) return;
    shareFlow().shareToPlatformType(platformType);
}

std::shared_ptr<UIViewController> AnswerListViewController::sharePresenter() {
    // Creates the share flow on first use.
    return shareFlow().sharePresenter();
}

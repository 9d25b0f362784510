#include "question/QuestionDetailViewController.h"
#include "question/QuestionPageBars.h"

#include "api/client/APITools.h"
#include "api/records/AdvertiseModel.h"
#include "api/records/AnswerModel.h"
#include "api/records/Number.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/MessageResult.h"
#include "api/requests/QuestionDeleteParam.h"
#include "api/records/HonorModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RoleModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetVirtualRoleIconAndBadgeResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/GetVirtualRoleIconAndBadgeParam.h"
#include "api/requests/NewsDetailParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/kits/ShareKit.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "question/AdvertiseCell.h"
#include "question/AnswerActions.h"
#include "question/AnswerShareFlow.h"
#include "question/InviteRoleAnswerView.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/MainAnswerHeaderView.h"
#include "question/MoreQuestionDetailViewController.h"
#include "question/QuestionHeaderView.h"
#include "question/RecommondViewCell.h"
#include "question/RecommondViewModel.h"
#include "question/SecondaryAnswerCell.h"
#include "shell/AppDelegate.h"
#include "shell/HomeCacheTool.h"
#include "shell/HonorCard.h"
#include "shell/OtherUserInfoCard.h"
#include "shell/InviteCosplayerScreen.h"
#include "shell/QuestionShare.h"
#include "shell/UserCardFlow.h"
#include "shell/VirtualRoleInfoScreen.h"
#include "widgets/FDAlertView.h"
#include "widgets/QuillonPopupView.h"
#include "shell/NewsDetailScreen.h"
#include "shell/SelectAnswersScreen.h"
#include "shell/WebViewController.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/DateExtension.h"
#include "widgets/helpers/DateFormatterCategory.h"

namespace {

constexpr qint64 kFirstShownAnswers = 10;
constexpr qint64 kMoreAnswersStep = 20;
constexpr CGFloat kBottomBarHeight = 50;
const QString kFirstOpenKey = QStringLiteral("QuestionDetailViewController");
const QString kNewsCellId = QStringLiteral("RecommondViewCellNewsID");
const QString kQuestionCellId = QStringLiteral("RecommondViewCellQuestionID");
const QString kNewsTemplateKey = QStringLiteral("RecommondViewCellNewsKey");
const QString kQuestionTemplateKey = QStringLiteral("RecommondViewCellQuestionKey");
const QString kNoDataCellId = QStringLiteral("noDataCell");
const QString kAdvertTemplateKey = QStringLiteral("AdvertiseCellKey");
// Rows reload this long after a reply option was chosen.
constexpr double kReplyReloadDelay = 0.1;

CGFloat questionPageScreenWidth() { return UIScreen::mainScreen().bounds().size.width; }

}  // namespace

std::shared_ptr<QuestionDetailViewController> QuestionDetailViewController::create() {
    return std::shared_ptr<QuestionDetailViewController>(new QuestionDetailViewController());
}

QuestionDetailViewController::QuestionDetailViewController() = default;
QuestionDetailViewController::~QuestionDetailViewController() { banReload_.cancel(); }

void QuestionDetailViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    registerType<QuestionDetailViewController, BaseTableViewController>(QuestionDetailScreen::typeName(),
                                                                        "BaseTableViewController");
}

std::shared_ptr<QuestionDetailViewController> QuestionDetailViewController::self() {
    return std::static_pointer_cast<QuestionDetailViewController>(shared_from_this());
}

void QuestionDetailViewController::setCosplayName(const QString& name) {
    cosplayName_ = name;
    if (centerButton_) updateCenterButtonTitle();
}

// ---- Set-up

void QuestionDetailViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("问题详情"));
    currentStateType_ = kNotLoaded;

    answerActions_ = AnswerActions::create(self());
    headerView_ = QuestionHeaderView::create(CGRect(0, 0, questionPageScreenWidth(), 0));
    headerView_->setQuestion(question_);
    wireQuestionHeader();

    auto table = tableView();
    UIEdgeInsets inset = table->contentInset();
    inset.bottom = kBottomBarHeight;
    table->setContentInset(inset);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);

    loadRoleIcon();
    buildBottomBar();
    buildNavigationBar();
    showFirstOpenHint();
    // The header starts refreshing at once: the first load begins here.
    setHeaderPullRefresh(true, false);
}

void QuestionDetailViewController::loadRoleIcon() {
    auto param = GetVirtualRoleIconAndBadgeParam::paramWithVirtualrole(question_ ? question_->title : QString());
    std::weak_ptr<QuestionDetailViewController> weak = self();
    APITools::GetVirtualRoleIconAndBadgeWithParam(
        param,
        [weak](const std::shared_ptr<GetVirtualRoleIconAndBadgeResult>& result) {
            auto page = weak.lock();
            // Only a successful reply with a picture is taken; otherwise the
            // share sheet falls back to the question's picture.
            if (!page || !result || !result->success() || !result->data) return;
            const QString url = result->data->photoUrl();
            if (!url.isEmpty()) page->currentRoleIcon_ = url;
        },
        [](const Error&) {});
}

void QuestionDetailViewController::buildBottomBar() {
    UIView* root = view().get();
    bottomBar_ = UIView::create();
    bottomBar_->setBackgroundColor(palette::grey237());
    root->addSubview(bottomBar_);
    bottomBar_->makeConstraints([root](ConstraintMaker& m) {
        m.leading().trailing().bottom().equalTo(root);
        m.height().equalTo(kBottomBarHeight);
    });

    std::weak_ptr<QuestionDetailViewController> weak = self();
    shareButton_ = UIButton::create();
    shareButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("invite_icon"), CGSize(34, 34)),
                           UIControlState::normal);
    shareButton_->setContentEdgeInsets(UIEdgeInsets(8, 8, 8, 8));
    shareButton_->setAdjustsImageWhenHighlighted(false);
    shareButton_->addTarget(
        weak, [weak](UIControl&) {
            if (auto page = weak.lock()) page->shareButtonClick();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    bottomBar_->addSubview(shareButton_);

    essenceButton_ = UIButton::create();
    essenceButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("essenceIcon"), CGSize(32, 32)),
                             UIControlState::normal);
    essenceButton_->setContentEdgeInsets(UIEdgeInsets(10, 18, 8, 0));
    essenceButton_->setAdjustsImageWhenHighlighted(false);
    essenceButton_->addTarget(
        weak, [weak](UIControl&) {
            if (auto page = weak.lock()) page->essenceButtonClick();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    bottomBar_->addSubview(essenceButton_);

    centerButton_ = UIButton::create();
    centerButton_->setBackgroundColor(UIColor::whiteColor());
    centerButton_->layer()->setCornerRadius(3);
    centerButton_->titleLabel()->setFont(UIFont::systemFontOfSize(11));
    centerButton_->titleLabel()->setTextAlignment(NSTextAlignment::center);
    centerButton_->setTitleColor(palette::accent(), UIControlState::normal);
    centerButton_->addTarget(
        weak, [weak](UIControl&) {
            if (auto page = weak.lock()) page->centerButtonClick();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    bottomBar_->addSubview(centerButton_);
    updateCenterButtonTitle();

    UIView* bar = bottomBar_.get();
    const UIView* share = shareButton_.get();
    const UIView* essence = essenceButton_.get();
    shareButton_->makeConstraints([bar](ConstraintMaker& m) {
        m.trailing().top().bottom().equalTo(bar);
        m.width().equalTo(kBottomBarHeight);
    });
    essenceButton_->makeConstraints([bar, share](ConstraintMaker& m) {
        m.trailing().equalTo(share->leadingAnchor());
        m.top().bottom().equalTo(bar);
        m.width().equalTo(kBottomBarHeight);
    });
    centerButton_->makeConstraints([bar, essence](ConstraintMaker& m) {
        m.leading().equalTo(bar).offset(10);
        m.centerY().equalTo(bar);
        m.height().equalTo(34);
        m.trailing().equalTo(essence->leadingAnchor());
    });
}

void QuestionDetailViewController::updateCenterButtonTitle() {
    centerButton_->setAttributedTitle(QuestionPageBars::replyTitle(cosplayName_), UIControlState::normal);
}

void QuestionDetailViewController::buildNavigationBar() {
    newsButton_ = QuestionPageBars::makeNewsButton();
    std::weak_ptr<QuestionDetailViewController> weak = self();
    newsButton_->addTarget(
        weak, [weak](UIControl&) {
            if (auto page = weak.lock()) page->newsButtonClick();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), UIBarButtonItem::createWithCustomView(newsButton_)});
}

void QuestionDetailViewController::showFirstOpenHint() {
    auto cache = KeyValueCache::shared();
    if (!cache || !cache->get(kFirstOpenKey).isNull()) return;
    const auto views = UINib::loadNibNamed(QStringLiteral("CreateEssenceAlertView"));
    if (!views.empty()) {
        auto hint = views.back();
        hint->setFrame(UIScreen::mainScreen().bounds());
        if (auto container = UIViewExtension::layoutContainerView()) container->addSubview(hint);
    }
    cache->set(kFirstOpenKey, QStringLiteral("firstopen"), KeyValueCache::kDefaultLifetime);
}

// ---- Loading

void QuestionDetailViewController::pullRefresh(qint64) { getQuestionDetail(); }

void QuestionDetailViewController::getQuestionDetail() {
    resetExpandState();
    std::weak_ptr<QuestionDetailViewController> weak = self();
    APITools::QuestionDetailWithParam(
        param_,
        [weak](const std::shared_ptr<QuestionDetailResult>& result) {
            if (auto page = weak.lock()) page->replyArrived(result);
        },
        [weak](const Error&) {
            if (auto page = weak.lock()) page->endRefresh();
        });
}

void QuestionDetailViewController::replyArrived(const std::shared_ptr<QuestionDetailResult>& result) {
    if (result && result->success()) {
        currentStateType_ = 0;
        questionDetailResult_ = result;
        showAnswerList_.clear();
        if (result->question) {
            headerView_->setQuestion(result->question);
            tableView()->setTableHeaderView(headerView_);
        }
        const QList<std::shared_ptr<MainAnswerModel>>* groups[] = {&result->answerNew, &result->answerAttention,
                                                                     &result->answer};
        for (quint64 g = 0; g < 3; ++g) {
            const auto& group = *groups[g];
            if (group.isEmpty()) continue;
            if (group.first()) group.first()->mainAnswerTopViewType = g + 1;
            for (const auto& answer : group)
                if (answer) showAnswerList_.append(answer);
        }
        mainShowCount_ = std::min<qint64>(showAnswerList_.size(), kFirstShownAnswers);
        // One pinned answer anywhere takes the pin option from every answer;
        // otherwise only answers from the sixth on may be pinned.
        const bool anyPinned =
            std::any_of(showAnswerList_.begin(), showAnswerList_.end(), [](const auto& a) { return a->isTop; });
        for (qsizetype i = 0; i < showAnswerList_.size(); ++i) {
            const auto& answer = showAnswerList_.at(i);
            if (anyPinned)
                answer->showSettingTop = false;
            else
                answer->couldSettingTop = i >= 5;
            const qint64 replies = answer->answerSecondaryVos.size();
            answer->showChildCount = replies < 4 ? replies : 3;
        }
        applyBanOfReply(*result);
    }
    finishLoad();
}

void QuestionDetailViewController::finishLoad() {
    calculateHeightWithMainShowCount(mainShowCount_);
    auto table = tableView();
    table->setTableFooterView(showAnswerList_.isEmpty() ? noResultBackgroundView() : UIView::create());
    table->reloadData();
    endRefresh();
}

// ---- Measuring

void QuestionDetailViewController::calculateHeightWithMainShowCount(qint64 count) {
    if (count < 1) return;
    for (qint64 i = 0; i < count && i < showAnswerList_.size(); ++i) {
        const auto& answer = showAnswerList_.at(i);
        calculateMainAnswerHeaderViewHeightWithMainAnswer(answer);
        for (qint64 row = 0; row < answer->showChildCount && row < answer->answerSecondaryVos.size(); ++row)
            calculateSecondaryAnswerCellHeightWithSecondaryAnswer(answer->answerSecondaryVos.at(row));
    }
}

double QuestionDetailViewController::calculateSecondaryAnswerCellHeightWithSecondaryAnswer(
    const std::shared_ptr<SecondaryAnswerModel>& reply) {
    if (!reply) return 0;
    if (reply->viewHeight > 0 && !reply->showLoadMore) return reply->viewHeight;
    const QString identifier = SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*reply);
    auto sizing = std::dynamic_pointer_cast<SecondaryAnswerCell>(offscreenCells_.value(identifier));
    if (!sizing) {
        sizing = SecondaryAnswerCell::create(UITableViewCellStyle::defaultStyle, identifier);
        offscreenCells_.insert(identifier, sizing);
    }
    sizing->setSecondaryAnswer(reply);
    sizing->setBounds(CGRect(0, 0, questionPageScreenWidth(), sizing->bounds().size.height));
    sizing->layoutIfNeeded();
    reply->viewHeight = sizing->contentView()->fittingSizeAtWidth(questionPageScreenWidth()).height;
    return reply->viewHeight;
}

double QuestionDetailViewController::calculateMainAnswerHeaderViewHeightWithMainAnswer(
    const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return 0;
    const QString identifier = MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*answer);
    auto sizing = std::dynamic_pointer_cast<MainAnswerHeaderView>(offscreenCells_.value(identifier));
    if (!sizing) {
        sizing = MainAnswerHeaderView::createTemplate();
        offscreenCells_.insert(identifier, sizing);
    }
    sizing->setBounds(CGRect(0, 0, questionPageScreenWidth(), sizing->bounds().size.height));
    sizing->setMainAnswer(answer);
    answer->viewHeight = sizing->contentView()->fittingSizeAtWidth(questionPageScreenWidth()).height;
    return answer->viewHeight;
}

// ---- More answers

std::shared_ptr<LoadMoreView> QuestionDetailViewController::loadMoreView() {
    if (!loadMoreView_) {
        loadMoreView_ = LoadMoreView::create(CGRect(0, 0, questionPageScreenWidth(), 30));
        loadMoreView_->tipLabel()->setTextColor(palette::accent());
        loadMoreView_->tipLabel()->setFont(UIFont::systemFontOfSize(14));
        std::weak_ptr<QuestionDetailViewController> weak = self();
        loadMoreView_->addTarget(
            weak, [weak](UIControl&) {
                if (auto page = weak.lock()) page->loadMore();
            },
            UIControlEvents(UIControlEvent::touchUpInside));
    }
    return loadMoreView_;
}

void QuestionDetailViewController::loadMore() {
    const qint64 entries = showAnswerList_.size();
    mainShowCount_ = entries < mainShowCount_ + kMoreAnswersStep ? entries : mainShowCount_ + kMoreAnswersStep;
    calculateHeightWithMainShowCount(mainShowCount_);
    tableView()->reloadData();
}

std::shared_ptr<UIView> QuestionDetailViewController::noResultBackgroundView() {
    if (!noResultBackgroundView_) noResultBackgroundView_ = makeNoResultBackgroundView(questionPageScreenWidth());
    return noResultBackgroundView_;
}

std::shared_ptr<UIView> QuestionDetailViewController::makeNoResultBackgroundView(CGFloat width) {
    const UIImage image = UIImageExtension::scaleWithImageName(QStringLiteral("detail_no_result"), 0.3f);
    const CGSize size = image.isNull() ? CGSize(120, 120) : image.size();
    auto view = UIView::create(CGRect(0, 0, width, size.height + 20));
    view->setBackgroundColor(UIColor::whiteColor());
    auto picture = UIImageView::create(CGRect(0, 0, size.width, size.height));
    picture->setImage(image.isNull() ? PictureOrPlaceholder::named(QStringLiteral("detail_no_result"), size) : image);
    picture->setCenter(CGPoint(width / 2, (size.height + 20) / 2));
    CGRect frame = picture->frame();
    frame.origin.y = 10;
    picture->setFrame(frame);
    view->addSubview(picture);
    return view;
}

// ---- Tool bars

void QuestionDetailViewController::resetExpandState() {
    for (auto* path : {&mainAnswerExpandIndexPath_, &secondaryAnswerExpandIndexPath_}) {
        if (!*path) continue;
        const qint64 section = (*path)->section();
        if (section >= 0 && section < showAnswerList_.size()) {
            const auto& answer = showAnswerList_.at(section);
            if (path == &mainAnswerExpandIndexPath_) {
                answer->showToolView = !answer->showToolView;
                answer->viewHeight = -1;
            } else if ((*path)->row() >= 0 && (*path)->row() < answer->answerSecondaryVos.size()) {
                const auto& reply = answer->answerSecondaryVos.at((*path)->row());
                reply->showToolView = !reply->showToolView;
                reply->viewHeight = -1;
            }
        }
        path->reset();
    }
}

void QuestionDetailViewController::toggleMainAnswerToolBar(qint64 section) {
    if (section < 0 || section >= showAnswerList_.size()) return;
    const IndexPath path(section, 0);
    if (secondaryAnswerExpandIndexPath_ || (mainAnswerExpandIndexPath_ && *mainAnswerExpandIndexPath_ != path))
        resetExpandState();
    const auto& answer = showAnswerList_.at(section);
    answer->showToolView = !answer->showToolView;
    answer->viewHeight = -1;
    tableView()->reloadData();
    if (answer->showToolView)
        mainAnswerExpandIndexPath_ = path;
    else
        mainAnswerExpandIndexPath_.reset();
}

void QuestionDetailViewController::toggleSecondaryAnswerToolBar(const IndexPath& indexPath) {
    const qint64 section = indexPath.section();
    if (section < 0 || section >= showAnswerList_.size()) return;
    const auto& replies = showAnswerList_.at(section)->answerSecondaryVos;
    if (indexPath.row() < 0 || indexPath.row() >= replies.size()) return;
    if (mainAnswerExpandIndexPath_ || (secondaryAnswerExpandIndexPath_ && *secondaryAnswerExpandIndexPath_ != indexPath))
        resetExpandState();
    const auto& reply = replies.at(indexPath.row());
    reply->showToolView = !reply->showToolView;
    reply->viewHeight = -1;
    tableView()->reloadData();
    if (reply->showToolView)
        secondaryAnswerExpandIndexPath_ = indexPath;
    else
        secondaryAnswerExpandIndexPath_.reset();
}

Implemented QuestionDetailViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (indexPath.section() < mainShowCount_) toggleSecondaryAnswerToolBar(indexPath);
    return Implemented::yes;
}

// ---- More replies

void QuestionDetailViewController::applyLoadMoreStrip(MainAnswerModel& answer, qint64 row) {
    if (row < 0 || row >= answer.answerSecondaryVos.size()) return;
    const auto& reply = answer.answerSecondaryVos.at(row);
    const qint64 total = answer.answerSecondaryVos.size();
    if (row == answer.showChildCount - 2 && answer.showChildCount < total) {
        reply->showLoadMore = true;
        reply->showLoadMoreText =
            QStringLiteral("更多 %1 条回复").arg(std::min<qint64>(total - answer.showChildCount, 10));
    } else {
        reply->showLoadMore = false;
        reply->showLoadMoreText = QString();
    }
}

void QuestionDetailViewController::showMoreReplies(const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return;
    const qint64 total = answer->answerSecondaryVos.size();
    if (total <= 20) {
        for (const auto& reply : answer->answerSecondaryVos) {
            if (!reply->showLoadMore) continue;
            reply->viewHeight = 0;
            reply->showLoadMore = false;
        }
        answer->showChildCount = total;
        tableView()->reloadData();
        return;
    }
    auto more = MoreQuestionDetailViewController::create();
    more->questionDetailResult = questionDetailResult_;
    // A copy for the other page: its own display state and reply records.
    auto copy = answer->copy();
    QList<std::shared_ptr<SecondaryAnswerModel>> replies;
    for (const auto& reply : answer->answerSecondaryVos) {
        auto c = reply->copy();
        c->showLoadMore = false;
        replies.append(c);
    }
    copy->answerSecondaryVos = replies;
    copy->showChildCount = total;
    more->mainAnswer = copy;
    more->cosplayName = cosplayName_;
    more->sourceVC = std::static_pointer_cast<UIViewController>(self());
    std::weak_ptr<QuestionDetailViewController> weak = self();
    more->coplaySuccessBlock = [weak](const std::shared_ptr<UIViewController>& composer,
                                      const std::shared_ptr<SaveAnswerResult>& result) {
        if (auto page = weak.lock()) page->coplaySuccessWithAnwserVC(composer, result);
    };
    if (currentStateType_ == 2) {
        more->isGag = true;
        more->banTimeStr = banTimeStr_;
    }
    if (auto* nav = navigationController()) nav->pushViewController(more, true);
}

void QuestionDetailViewController::coplaySuccessWithAnwserVC(const std::shared_ptr<UIViewController>& composer,
                                                             const std::shared_ptr<SaveAnswerResult>& result) {
    auto keep = self();
    // The composer's own way back: to its source screen, else one level.
    if (auto answering = std::dynamic_pointer_cast<AnwserViewController>(composer))
        answering->back();
    else if (auto* nav = navigationController())
        nav->popViewControllerAnimated(true);
    getQuestionDetail();

    std::weak_ptr<QuestionDetailViewController> weak = keep;
    const bool popup = result && result->popup;
    HomeCacheTool::addAnswerCountWithDefaultBlock(
        [weak, popup, result] {
            auto page = weak.lock();
            if (page && popup) page->alertHonorAfterAnswer(result);
        },
        [weak, popup, result] {
            auto page = weak.lock();
            if (!page) return;
            if (popup)
                page->alertHonorAfterAnswer(result);
            else
                page->showAnswerSuccess();
        });
}

void QuestionDetailViewController::alertHonorAfterAnswer(const std::shared_ptr<SaveAnswerResult>& result) {
    shareFlow().alertHonorAfterAnswer(result);
}

void QuestionDetailViewController::showAnswerSuccess() { shareFlow().showAnswerSuccess(); }

QString QuestionDetailViewController::sharePlatformOfClientType(quint64 clientType) {
    return AnswerShareFlow::sharePlatformOfClientType(clientType);
}

AnswerShareFlow& QuestionDetailViewController::shareFlow() {
    if (!shareFlow_) {
        std::weak_ptr<QuestionDetailViewController> weak = self();
        // Until a reply has loaded, the opener's question: never an empty one.
        shareFlow_ = AnswerShareFlow::create(self(), [weak]() -> std::shared_ptr<QuestionModel> {
            auto page = weak.lock();
            if (!page) return nullptr;
            return page->questionDetailResult_ && page->questionDetailResult_->question
                       ? page->questionDetailResult_->question
                       : page->question_;
        });
    }
    return *shareFlow_;
}

const std::shared_ptr<AnswerSuccessViewController>& QuestionDetailViewController::successVC() const {
    static const std::shared_ptr<AnswerSuccessViewController> none;
    return shareFlow_ ? shareFlow_->successVC() : none;
}

void QuestionDetailViewController::shareToPlatformType(const QString& platformType) {
    shareFlow().shareToPlatformType(platformType);
}


std::shared_ptr<UIViewController> QuestionDetailViewController::sharePresenter() {
    return shareFlow().sharePresenter();
}


// ---- Replying to an answer

std::shared_ptr<AnswerModel> QuestionDetailViewController::answerModelFromMainAnswer(const MainAnswerModel& answer) {
    auto model = std::make_shared<AnswerModel>();
    model->id = answer.mainId;
    model->roleId = answer.mainRoleId;
    model->fk_question_id = answer.mainFkQuestionId;
    model->userid = answer.mainFkUnitUserId;
    model->name = answer.mainUserName;
    model->photourl = answer.mainPhotoUrl;
    model->flag = answer.mainFlag;
    model->answer = answer.mainAnswer;
    return model;
}

std::shared_ptr<AnswerModel> QuestionDetailViewController::answerModelFromReply(const SecondaryAnswerModel& reply) {
    auto model = std::make_shared<AnswerModel>();
    model->id = reply.secondaryId;
    model->roleId = reply.secondaryRoleId;
    model->fk_question_id = reply.secondaryFkQuestionId;
    model->userid = reply.secondaryFkUnitUserId;
    model->name = reply.secondaryUserName;
    model->photourl = reply.secondaryPhotoUrl;
    model->flag = reply.secondaryFlag;
    model->answer = reply.secondaryAnswer;
    return model;
}

void QuestionDetailViewController::replyToMainAnswer(const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return;
    pushNextVCWithQuestion(nullptr, answerModelFromMainAnswer(*answer));
    HomeCacheTool::setReadWithId(answer->mainId);
    std::weak_ptr<QuestionDetailViewController> weak = self();
    MainQueue::after(kReplyReloadDelay, [weak] {
        if (auto page = weak.lock()) page->tableView()->reloadData();
    });
}

void QuestionDetailViewController::replyToReply(const std::shared_ptr<SecondaryAnswerModel>& reply,
                                                const IndexPath& indexPath) {
    if (!reply) return;
    pushNextVCWithQuestion(nullptr, answerModelFromReply(*reply));
    HomeCacheTool::setReadWithId(reply->secondaryId);
    std::weak_ptr<QuestionDetailViewController> weak = self();
    MainQueue::after(kReplyReloadDelay, [weak, indexPath] {
        auto page = weak.lock();
        if (!page) return;
        // The row may have gone with a reload in between.
        auto table = page->tableView();
        if (indexPath.section() < table->numberOfSections() &&
            indexPath.row() < table->numberOfRowsInSection(indexPath.section()))
            table->reloadRowsAtIndexPaths({indexPath});
    });
}

// ---- Ban

std::optional<QuestionDetailViewController::BanWindow> QuestionDetailViewController::banWindow(
    const QString& presentTime, const QString& failureTime) {
    if (presentTime.isEmpty() || failureTime.isEmpty()) return std::nullopt;
    const DateFormatter formatter = DateFormatterCategory::dateFormatterWithFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const auto present = formatter.parse(presentTime);
    const auto failure = formatter.parse(failureTime);
    // Times that do not parse mean no ban.
    if (!present || !failure) return std::nullopt;
    const qint64 seconds = present->secsTo(*failure);
    if (seconds <= 0) return std::nullopt;
    const QStringList parts = DateExtension::intervalFromLastDate(*present, *failure).split(QLatin1Char(':'));
    QString text = QStringLiteral("您在该类别禁言中 [ ");
    if (parts.size() >= 2) {
        if (parts.at(0).toLongLong() >= 1) text += QStringLiteral("%1小时").arg(parts.at(0));
        if (parts.at(1).toLongLong() >= 1) text += QStringLiteral("%1分").arg(parts.at(1));
    }
    text += QStringLiteral("后 解禁 ]");
    return BanWindow{seconds, text};
}

void QuestionDetailViewController::applyBanOfReply(const QuestionDetailResult& result) {
    // One pending reload at a time: each load decides it afresh.
    banReload_.cancel();
    banReload_ = PerformHandle();
    const auto ban = banWindow(result.presentTime, result.failureTime);
    if (!ban) {
        // The ban may have just ended: the button offers replying again.
        banTimeStr_.clear();
        updateCenterButtonTitle();
        return;
    }
    std::weak_ptr<QuestionDetailViewController> weak = self();
    banReload_ = MainQueue::after(double(ban->seconds), [weak] {
        if (auto page = weak.lock()) page->getQuestionDetail();
    });
    centerButton_->setAttributedTitle(std::nullopt, UIControlState::normal);
    centerButton_->setTitle(ban->text, UIControlState::normal);
    currentStateType_ = 2;
    banTimeStr_ = ban->text;
}

void QuestionDetailViewController::centerButtonClick() {
    pushNextVCWithQuestion(questionDetailResult_ ? questionDetailResult_->question : nullptr, nullptr);
}

void QuestionDetailViewController::pushNextVCWithQuestion(const std::shared_ptr<QuestionModel>& question,
                                                          const std::shared_ptr<AnswerModel>& answer) {
    if (currentStateType_ == kNotLoaded || !questionDetailResult_) return;
    if (currentStateType_ == 2) {
        TipLabel::showToastWithMessage(banTimeStr_, 2.0f, TipLabel::locationBottom);
        return;
    }
    auto* nav = navigationController();
    if (!nav) return;
    auto composer = AnwserViewController::create();
    composer->question = question;
    composer->answer = answer;
    composer->roleArray = questionDetailResult_->recommend;
    composer->cosplayName = cosplayName_;
    composer->sourceVC = std::static_pointer_cast<UIViewController>(self());
    std::weak_ptr<QuestionDetailViewController> weak = self();
    composer->coplaySuccessBlock = [weak](const std::shared_ptr<UIViewController>& c,
                                          const std::shared_ptr<SaveAnswerResult>& result) {
        if (auto page = weak.lock()) page->coplaySuccessWithAnwserVC(c, result);
    };
    nav->pushViewController(composer, true);
}

// ---- Sections

DelegateAnswer<qint64> QuestionDetailViewController::numberOfSectionsInTableView(UITableView&) {
    return mainShowCount_ + 3;
}

qint64 QuestionDetailViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    if (section < mainShowCount_) {
        if (showAnswerList_.isEmpty()) return 0;
        const auto& answer = showAnswerList_.at(section);
        return std::min<qint64>(answer->showChildCount, answer->answerSecondaryVos.size());
    }
    return 1;
}

DelegateAnswer<CGFloat> QuestionDetailViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    if (section < mainShowCount_ && !showAnswerList_.isEmpty())
        return calculateMainAnswerHeaderViewHeightWithMainAnswer(showAnswerList_.at(section));
    return 0.1;
}

DelegateAnswer<std::shared_ptr<UIView>> QuestionDetailViewController::viewForHeaderInSection(UITableView& table,
                                                                                           qint64 section) {
    if (section >= mainShowCount_ || showAnswerList_.isEmpty()) return std::shared_ptr<UIView>();
    const auto& answer = showAnswerList_.at(section);
    auto header =
        MainAnswerHeaderView::headerWithTableView(table, MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*answer));
    header->setFrame(CGRect(0, 0, questionPageScreenWidth(), answer->viewHeight));
    header->setMainAnswer(answer);
    std::weak_ptr<QuestionDetailViewController> weak = self();
    header->tapBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        if (!page || !h.mainAnswer()) return;
        page->toggleMainAnswerToolBar(page->showAnswerList_.indexOf(h.mainAnswer()));
    };
    header->toAnswerBlock = [weak](MainAnswerHeaderView& h) {
        if (auto page = weak.lock()) page->replyToMainAnswer(h.mainAnswer());
    };
    wireMainAnswerHeader(*header);
    return std::static_pointer_cast<UIView>(header);
}

DelegateAnswer<CGFloat> QuestionDetailViewController::heightForFooterInSection(UITableView&, qint64 section) {
    if (section < mainShowCount_ - 1) return 1;
    if (section == mainShowCount_ - 1) return mainShowCount_ < showAnswerList_.size() ? 40 : 0.1;
    return 0.1;
}

DelegateAnswer<std::shared_ptr<UIView>> QuestionDetailViewController::viewForFooterInSection(UITableView&,
                                                                                           qint64 section) {
    if (section < mainShowCount_ - 1) {
        auto gap = UIView::create(CGRect(0, 0, questionPageScreenWidth(), 10));
        gap->setBackgroundColor(UIColor::clearColor());
        return gap;
    }
    if (section == mainShowCount_ - 1) {
        auto footer = loadMoreView();
        const qint64 rest = showAnswerList_.size() - mainShowCount_;
        if (rest > 0) {
            footer->tipLabel()->setText(QStringLiteral("更多 %1 条回复").arg(std::min<qint64>(rest, 10)));
            footer->tipLabel()->setHidden(false);
            footer->setUserInteractionEnabled(true);
        } else {
            footer->tipLabel()->setHidden(true);
            footer->setUserInteractionEnabled(false);
        }
        return std::static_pointer_cast<UIView>(footer);
    }
    return std::shared_ptr<UIView>();
}

// ---- Related rows

std::optional<QuestionDetailViewController::RelatedRow> QuestionDetailViewController::relatedRowOfSection(
    qint64 section) const {
    switch (section - mainShowCount_) {
    case 0: return RelatedRow::news;
    case 1: return RelatedRow::questions;
    case 2: return RelatedRow::advert;
    default: return std::nullopt;
    }
}

bool QuestionDetailViewController::hasRelatedContent(RelatedRow row) const {
    switch (row) {
    case RelatedRow::news: return question_ && !question_->newsid.isEmpty() && questionDetailResult_;
    case RelatedRow::questions:
        return questionDetailResult_ && questionDetailResult_->info && !questionDetailResult_->info->recommend.isEmpty();
    case RelatedRow::advert:
        return questionDetailResult_ && questionDetailResult_->info && questionDetailResult_->info->advertise;
    }
    return false;
}

void QuestionDetailViewController::fillRelatedCell(RelatedRow row, RecommondViewCell& cell) {
    if (row == RelatedRow::news) {
        cell.tipLabel()->setText(QStringLiteral("相关新闻"));
        cell.setRecommend({RecommondViewModel::create(question_->newsid, QString(), question_->newsTitle)});
        return;
    }
    cell.tipLabel()->setText(QStringLiteral("相关话题"));
    QList<std::shared_ptr<RecommondViewModel>> items;
    QList<std::shared_ptr<Record>> sources;
    for (const auto& q : questionDetailResult_->info->recommend) {
        if (!q) continue;
        items.append(RecommondViewModel::create(q->questionId(), q->title, q->question));
        sources.append(q);
    }
    cell.recommendSoure = sources;
    cell.setRecommend(items);
}

std::shared_ptr<UITableViewCell> QuestionDetailViewController::relatedCell(UITableView& table, RelatedRow row) {
    if (row == RelatedRow::advert && hasRelatedContent(row)) {
        auto cell = AdvertiseCell::cellWithTableView(table);
        cell->setAdvertiseModel(questionDetailResult_->info->advertise);
        std::weak_ptr<QuestionDetailViewController> weak = self();
        cell->advertiseTapBlock = [weak](AdvertiseCell& tapped) {
            auto page = weak.lock();
            if (page && tapped.advertiseModel()) page->openAdvertLink(tapped.advertiseModel()->web_link);
        };
        return cell;
    }
    if (row != RelatedRow::advert && hasRelatedContent(row)) {
        auto cell = RecommondViewCell::cellWithTableView(table, row == RelatedRow::news ? kNewsCellId : kQuestionCellId);
        CGRect frame = cell->frame();
        frame.size.width = table.bounds().size.width;
        cell->setFrame(frame);
        fillRelatedCell(row, *cell);
        std::weak_ptr<QuestionDetailViewController> weak = self();
        if (row == RelatedRow::news) {
            cell->selectedBlock = [weak](qint64) {
                if (auto page = weak.lock()) page->openRelatedNews();
            };
        } else {
            cell->selectedBlock = [weak](qint64 index) {
                if (auto page = weak.lock()) page->openRelatedQuestion(index);
            };
        }
        return cell;
    }
    if (!noDataCellRegistered_) {
        table.registerCellClass<UITableViewCell>(kNoDataCellId);
        noDataCellRegistered_ = true;
    }
    auto cell = table.dequeueReusableCell(kNoDataCellId);
    return cell ? cell : UITableViewCell::create(UITableViewCellStyle::defaultStyle, kNoDataCellId);
}

CGFloat QuestionDetailViewController::relatedHeight(UITableView& table, RelatedRow row) {
    if (!hasRelatedContent(row)) return 0;
    if (row == RelatedRow::advert) {
        auto sizing = std::dynamic_pointer_cast<AdvertiseCell>(offscreenCells_.value(kAdvertTemplateKey));
        if (!sizing) {
            sizing = AdvertiseCell::create();
            offscreenCells_.insert(kAdvertTemplateKey, sizing);
        }
        const CGFloat width = table.bounds().size.width;
        sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
        sizing->setAdvertiseModel(questionDetailResult_->info->advertise);
        sizing->layoutIfNeeded();
        return sizing->contentView()->fittingSizeAtWidth(width).height;
    }
    const QString key = row == RelatedRow::news ? kNewsTemplateKey : kQuestionTemplateKey;
    auto sizing = std::dynamic_pointer_cast<RecommondViewCell>(offscreenCells_.value(key));
    if (!sizing) {
        sizing = RecommondViewCell::create();
        offscreenCells_.insert(key, sizing);
    }
    const CGFloat width = table.bounds().size.width;
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    fillRelatedCell(row, *sizing);
    sizing->layoutIfNeeded();
    const CGFloat content = sizing->contentView()->fittingSizeAtWidth(width).height;
    return content + (row == RelatedRow::news ? 10 : 20);
}

bool QuestionDetailViewController::isWebLink(const QString& link) {
    return link.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           link.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

void QuestionDetailViewController::openAdvertLink(const QString& link) {
    // Web links only, secure ones too; any other scheme does nothing.
    if (!isWebLink(link)) return;
    auto* nav = navigationController();
    if (!nav) return;
    auto web = WebViewController::create();
    web->setUrl(link);
    nav->pushViewController(web, true);
}

void QuestionDetailViewController::openRelatedNews() {
    tableView()->reloadData();
    auto screen = TypeRegistry::create<UIViewController>(NewsDetailScreen::typeName());
    auto* news = dynamic_cast<NewsDetailScreen*>(screen.get());
    auto* nav = navigationController();
    if (!news || !nav || !question_) return;
    news->setParam(NewsDetailParam::paramWithNewsId(question_->newsid));
    news->setWebLink(question_->webLink);
    nav->pushViewController(screen, true);
}

void QuestionDetailViewController::openRelatedQuestion(qint64 index) {
    tableView()->reloadData();
    if (!questionDetailResult_ || !questionDetailResult_->info) return;
    const auto& list = questionDetailResult_->info->recommend;
    if (index < 0 || index >= list.size() || !list.at(index)) return;
    const auto& entry = list.at(index);
    auto page = create();
    page->setQuestion(entry);
    page->setParam(QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, entry->id, entry->title,
                                                        entry->typeId));
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// ---- Rows

std::shared_ptr<UITableViewCell> QuestionDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const IndexPath& indexPath) {
    if (auto row = relatedRowOfSection(indexPath.section())) return relatedCell(table, *row);
    const auto& answer = showAnswerList_.at(indexPath.section());
    applyLoadMoreStrip(*answer, indexPath.row());
    const auto& reply = answer->answerSecondaryVos.at(indexPath.row());
    auto cell =
        SecondaryAnswerCell::cellWithTableView(table, SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*reply));
    cell->setSecondaryAnswer(reply);
    std::weak_ptr<QuestionDetailViewController> weak = self();
    std::weak_ptr<MainAnswerModel> weakAnswer = answer;
    cell->loadMoreBlock = [weak, weakAnswer](SecondaryAnswerCell&) {
        auto page = weak.lock();
        auto main = weakAnswer.lock();
        if (page && main) page->showMoreReplies(main);
    };
    cell->toAnswerBlock = [weak, indexPath](SecondaryAnswerCell& c) {
        if (auto page = weak.lock()) page->replyToReply(c.secondaryAnswer(), indexPath);
    };
    wireReplyCell(*cell, reply);
    return cell;
}

DelegateAnswer<CGFloat> QuestionDetailViewController::heightForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    if (auto row = relatedRowOfSection(indexPath.section())) return relatedHeight(table, *row);
    const auto& answer = showAnswerList_.at(indexPath.section());
    applyLoadMoreStrip(*answer, indexPath.row());
    return calculateSecondaryAnswerCellHeightWithSecondaryAnswer(answer->answerSecondaryVos.at(indexPath.row()));
}

// ---- Bar actions

void QuestionDetailViewController::essenceButtonClick() {
    if (currentStateType_ == kNotLoaded || !questionDetailResult_) return;
    auto screen = TypeRegistry::create<UIViewController>(SelectAnswersScreen::typeName());
    auto* picker = dynamic_cast<SelectAnswersScreen*>(screen.get());
    auto* nav = navigationController();
    if (!picker || !nav) return;
    const auto& loaded = questionDetailResult_->question ? questionDetailResult_->question : question_;
    picker->setQuestion(loaded);
    if (loaded)
        picker->setParam(QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, loaded->questionId(),
                                                              loaded->questionName(), loaded->typeId));
    picker->setSourceController(std::static_pointer_cast<UIViewController>(self()));
    picker->appendShowAnswers(showAnswerList_);
    nav->pushViewController(screen, true);
}

void QuestionDetailViewController::newsButtonClick() {
    auto* nav = navigationController();
    if (!nav) return;
    auto web = WebViewController::create();
    const auto& loaded = questionDetailResult_ ? questionDetailResult_->question : nullptr;
    web->setUrl(loaded ? loaded->webLink : QString());
    nav->pushViewController(web, true);
}

// ---- Actions on the question, an answer or a reply

void QuestionDetailViewController::wireQuestionHeader() {
    std::weak_ptr<QuestionDetailViewController> weak = self();
    headerView_->headerIconImageViewBlock = [](UIImageView& picture) {
        auto browser = PhotoBrowser::create({PhotoBrowserPage{picture.image(), 0}});
        browser->show(0, picture.sharedView());
    };
    headerView_->reportBlock = [weak](QuestionHeaderView& header) {
        auto page = weak.lock();
        if (page && header.question())
            page->reportWithTheUserId(header.question()->fk_unit_user_id, header.question()->questionId());
    };
    headerView_->boringBlock = [](QuestionHeaderView& header) {
        if (header.question())
            AnswerActions::markQuestionBoring(header.question()->questionId(), header.question()->userId);
    };
    headerView_->deleteBlock = [weak](QuestionHeaderView&) {
        auto page = weak.lock();
        if (page && page->questionDetailResult_ && page->questionDetailResult_->question)
            page->deleteQuestionWithId(page->questionDetailResult_->question->questionId());
    };
}

void QuestionDetailViewController::wireMainAnswerHeader(MainAnswerHeaderView& header) {
    std::weak_ptr<QuestionDetailViewController> weak = self();
    header.xiliBlock = [weak](MainAnswerHeaderView& h) {
        if (auto page = weak.lock()) page->praiseMainAnswer(h);
    };
    header.boringBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        if (page && h.mainAnswer())
            page->answerActions_->markAnswerBoring(h.mainAnswer()->mainId, h.mainAnswer()->mainFkUnitUserId);
    };
    header.reportBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        // An answer is reported under its question's id.
        if (page && h.mainAnswer())
            page->reportWithTheUserId(h.mainAnswer()->mainFkUnitUserId, h.mainAnswer()->mainFkQuestionId);
    };
    header.deleteBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        if (page && h.mainAnswer() && page->questionDetailResult_ && page->questionDetailResult_->question)
            page->deleteAnswerWithId(page->questionDetailResult_->question->questionId(), h.mainAnswer()->mainId);
    };
    header.headerErrorBlock = [](MainAnswerHeaderView& h) {
        if (const auto& a = h.mainAnswer()) AnswerActions::reportWrongHeadImage(a->mainId, a->mainRoleId, a->mainUserName);
    };
    header.headerTapBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        if (page && h.mainAnswer()) page->openRolePage(h.mainAnswer()->mainRoleId, h.mainAnswer()->mainUserName);
    };
    header.honorTapBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        if (!page || !h.mainAnswer()) return;
        AnswerModel badge;
        badge.userName = h.mainAnswer()->mainUserName;
        badge.honour_type = h.mainAnswer()->mainHonourType;
        page->alertGuideViewWithAnswer(badge);
    };
    header.seeAuthorBlock = [weak](MainAnswerHeaderView& h) {
        auto page = weak.lock();
        if (page && h.mainAnswer())
            page->getAttentionDataWithTheUserId(h.mainAnswer()->mainFkUnitUserId, h.mainAnswer()->mainRoleId);
    };
    header.toSetTopBlock = [weak](MainAnswerHeaderView& h) {
        if (auto page = weak.lock()) page->pinMainAnswer(h.mainAnswer());
    };
}

void QuestionDetailViewController::wireReplyCell(SecondaryAnswerCell& cell,
                                                 const std::shared_ptr<SecondaryAnswerModel>& reply) {
    std::weak_ptr<QuestionDetailViewController> weak = self();
    // Each block reads the cell's reply at call time, falling back to the
    // row's reply when the cell has none.
    auto replyOf = [reply](SecondaryAnswerCell& c) { return c.secondaryAnswer() ? c.secondaryAnswer() : reply; };
    cell.xiliBlock = [weak](SecondaryAnswerCell& c) {
        if (auto page = weak.lock()) page->praiseReply(c);
    };
    cell.boringBlock = [weak, replyOf](SecondaryAnswerCell& c) {
        auto page = weak.lock();
        const auto r = replyOf(c);
        if (page && r) page->answerActions_->markAnswerBoring(r->secondaryId, r->secondaryFkUnitUserId);
    };
    cell.reportBlock = [weak, replyOf](SecondaryAnswerCell& c) {
        auto page = weak.lock();
        const auto r = replyOf(c);
        // A reply is reported under its own id.
        if (page && r) page->reportWithTheUserId(r->secondaryFkUnitUserId, r->secondaryId);
    };
    cell.deleteBlock = [weak, replyOf](SecondaryAnswerCell& c) {
        auto page = weak.lock();
        const auto r = replyOf(c);
        if (page && r && page->questionDetailResult_ && page->questionDetailResult_->question)
            page->deleteAnswerWithId(page->questionDetailResult_->question->questionId(), r->secondaryId);
    };
    cell.honorTapBlock = [weak, replyOf](SecondaryAnswerCell& c) {
        auto page = weak.lock();
        const auto r = replyOf(c);
        if (!page || !r) return;
        AnswerModel badge;
        badge.userName = r->secondaryUserName;
        badge.honour_type = r->secondaryHonourType;
        page->alertGuideViewWithAnswer(badge);
    };
    cell.seeAuthorBlock = [weak, replyOf](SecondaryAnswerCell& c) {
        auto page = weak.lock();
        const auto r = replyOf(c);
        if (page && r) page->getAttentionDataWithTheUserId(r->secondaryFkUnitUserId, r->secondaryRoleId);
    };
}

void QuestionDetailViewController::praiseMainAnswer(MainAnswerHeaderView& header) {
    const auto answer = header.mainAnswer();
    if (!answer) return;
    std::weak_ptr<MainAnswerHeaderView> weakHeader =
        std::static_pointer_cast<MainAnswerHeaderView>(header.sharedView());
    answerActions_->praise(answer->mainId, answer->mainXiliNum, answer->mainUserName, [weakHeader, answer] {
        if (auto h = weakHeader.lock()) h->setMainAnswer(answer);
    });
}

void QuestionDetailViewController::praiseReply(SecondaryAnswerCell& cell) {
    const auto reply = cell.secondaryAnswer();
    if (!reply) return;
    std::weak_ptr<SecondaryAnswerCell> weakCell = std::static_pointer_cast<SecondaryAnswerCell>(cell.sharedView());
    answerActions_->praise(reply->secondaryId, reply->secondaryXiliNum, reply->secondaryUserName, [weakCell, reply] {
        if (auto c = weakCell.lock()) c->setSecondaryAnswer(reply);
    });
}

void QuestionDetailViewController::pinMainAnswer(const std::shared_ptr<MainAnswerModel>& answer) {
    if (!answer) return;
    std::weak_ptr<QuestionDetailViewController> weak = self();
    answerActions_->pin(answer->isTop, answer->mainId, [weak, answer] {
        answer->isTop = true;
        if (auto page = weak.lock()) page->getQuestionDetail();
    });
}

void QuestionDetailViewController::attentionVirtualRoleWithRoleId(const QString& roleId) {
    attentionVirtualRoleWithRoleId(roleId, nullptr, nullptr);
}

void QuestionDetailViewController::reportWithTheUserId(const QString& userId, const QString& questionId) {
    answerActions_->report(userId, questionId);
}

void QuestionDetailViewController::deleteAnswerWithId(const QString& questionId, const QString& answerId) {
    std::weak_ptr<QuestionDetailViewController> weak = self();
    answerActions_->deleteAnswer(questionId, answerId, [weak] {
        if (auto page = weak.lock()) page->getQuestionDetail();
    });
}

void QuestionDetailViewController::deleteQuestionWithId(const QString& questionId) {
    auto user = AppDelegate::user();
    std::weak_ptr<QuestionDetailViewController> weak = self();
    APITools::QuestionDeleteWithParam(
        QuestionDeleteParam::paramWithUserId(user ? user->userid : QString(), user ? user->userKey() : QString(),
                                             questionId),
        [weak](const std::shared_ptr<MessageResult>& result) {
            if (!result || !result->success() || !weak.lock()) return;
            auto& center = NotificationCenter::defaultCenter();
            center.post(QStringLiteral("KUpdatequestionDataNotification"));
            center.post(QStringLiteral("KSendQuestionSusccessNotification"));
            TipLabel::showToastWithMessage(QStringLiteral("删除成功"), 0.5f, TipLabel::locationMiddle, [weak] {
                auto page = weak.lock();
                if (page && page->navigationController()) page->navigationController()->popViewControllerAnimated(true);
            });
        },
        [](const Error&) {});
}

void QuestionDetailViewController::alertGuideViewWithAnswer(const AnswerModel& answer) {
    // Its headers and rows show badges of types 0 and 1 only: no guide for others.
    AnswerActions::alertGuide(answer.userName, answer.honour_type, false);
}

void QuestionDetailViewController::getAttentionDataWithTheUserId(const QString& userId, const QString& roleId) {
    answerActions_->showAuthor(userId, roleId);
}

std::shared_ptr<GetAttentionResult> QuestionDetailViewController::attentionResult() const {
    return answerActions_ ? answerActions_->cardFlow().attentionResult() : nullptr;
}

std::shared_ptr<OtherUserInfoCard> QuestionDetailViewController::otherUserInfoView() const {
    return answerActions_ ? answerActions_->cardFlow().card() : nullptr;
}

std::shared_ptr<FDAlertView> QuestionDetailViewController::alertView() const {
    return answerActions_ ? answerActions_->cardFlow().alertView() : nullptr;
}

void QuestionDetailViewController::openRolePage(const QString& roleId, const QString& roleName) {
    answerActions_->openRolePage(roleId, roleName);
}

// ---- The share sheet and invitations

std::shared_ptr<UIView> QuestionDetailViewController::shareView() {
    if (shareView_) return shareView_;
    std::weak_ptr<ShareSheetDataSource> source =
        std::static_pointer_cast<ShareSheetDataSource>(self());
    auto made = ShareSheet::make(CGRect(0, 0, questionPageScreenWidth(), 300), source);
    if (!made.sheet) return nullptr;
    shareView_ = made.view;
    std::weak_ptr<QuestionDetailViewController> weak = self();
    made.sheet->selectedClientTypeBlock = [weak](quint64 type) {
        auto page = weak.lock();
        const QString platform = sharePlatformOfClientType(type);
        if (page && !platform.isNull()) page->shareToPlatformType(platform);
    };
    made.sheet->selectedNonClientTypeBlock = [weak](const QStringList&, quint64 index) {
        auto page = weak.lock();
        if (!page) return;
        if (index == 0) page->inviteRoleAction();
        if (index == 1) page->inviteCosplayerAction();
    };
    return shareView_;
}

void QuestionDetailViewController::shareButtonClick() {
    auto sheetView = shareView();
    auto* sheet = dynamic_cast<ShareSheet*>(sheetView.get());
    if (!sheet) return;
    // The items' pictures follow the role icon once it has arrived.
    std::weak_ptr<ShareSheetDataSource> source = std::static_pointer_cast<ShareSheetDataSource>(self());
    sheet->reloadWithDataSource(source);
    sheet->showInView(view());
}

QString QuestionDetailViewController::titleForShareView(qint64 index) {
    const QString role = question_ ? question_->title : QString();
    if (index == 0) return QStringLiteral("%1本人").arg(role);
    if (index == 1) return QStringLiteral("%1\nの带盐人").arg(role);
    return QString();
}

QString QuestionDetailViewController::imageForShareView(qint64 index) {
    if (index != 0 && index != 1) return QString();
    if (!currentRoleIcon_.isEmpty()) return currentRoleIcon_;
    return question_ ? question_->photoUrl() : QString();
}

void QuestionDetailViewController::inviteRoleAction() {
    auto panel = InviteRoleAnswerView::inviteRoleAnswerView();
    auto window = view()->window() ? view()->window()->sharedView() : nullptr;
    if (!panel || !window) return;
    panel->setQuestion(question_);
    const CGRect bounds = window->bounds();
    panel->setCenter(CGPoint(bounds.size.width / 2, bounds.size.height / 2));
    panel->layer()->setCornerRadius(10);
    QuillonPopupView::showInSupperView(window, panel, nullptr);
}

void QuestionDetailViewController::inviteCosplayerAction() {
    auto screen = TypeRegistry::create<UIViewController>(InviteCosplayerScreen::typeName());
    auto* invite = dynamic_cast<InviteCosplayerScreen*>(screen.get());
    if (!invite) return;
    invite->setQuestion(question_);
    addChildViewController(screen);
    auto sheet = screen->view();
    sheet->setFrame(CGRect(30, 0, questionPageScreenWidth() - 60, 305));
    const CGRect bounds = view()->bounds();
    sheet->setCenter(CGPoint(bounds.size.width / 2, bounds.size.height / 2));
    sheet->layer()->setCornerRadius(10);
    std::weak_ptr<UIViewController> weakChild = screen;
    QuillonPopupView::showInSupperView(view(), sheet, nullptr, 0.3, 0.2, [weakChild](quint64) {
        if (auto child = weakChild.lock()) child->removeFromParentViewController();
    });
}

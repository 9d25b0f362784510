/*
 * A paged list of questions for a searched role, one question per section, loaded by the tag and
 * search title in param(). A pull-down reloads page 1 and replaces the list. A push asks for the
 * given page and appends it unless list_paging stops at the last page. Replies go through
 * replyArrived, which also reports attention and shows the no-result footer when a page is empty.
 * That footer's button either opens the question composer for tag 1 or looks up a question and
 * opens its answer list for tag 2. Row heights are measured with off-screen rows kept per row
 * identifier.
 */
#include "search/SearchResultContentViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/QuestionListParam.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "shell/contracts/QuestionsListRow.h"
#include "shell/contracts/SearchResultContentScreen.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

// The status and navigation bars and the tab bar.
constexpr CGFloat kSearchResultChrome = 64 + 49;

// With no signed-in user, the id is an empty QString.
QString searchSignedInUserId() {
    auto user = AppDelegate::user();
    return user ? user->userid : QString();
}

}  // namespace

std::shared_ptr<SearchResultContentViewController> SearchResultContentViewController::create() {
    return std::shared_ptr<SearchResultContentViewController>(new SearchResultContentViewController());
}

SearchResultContentViewController::SearchResultContentViewController() = default;
SearchResultContentViewController::~SearchResultContentViewController() = default;

void SearchResultContentViewController::registerTypes() {
    ContentViewController::registerTypes();
    registerType<SearchResultContentViewController, ContentViewController>(
        SearchResultContentScreen::typeName(), "ContentViewController");
}

std::shared_ptr<QuestionListParam> SearchResultContentViewController::param() {
    // Made on first access with the signed-in user id read at that moment; the container sets tag
    // and searchTitle on it right after creating the page.
    if (!param_) param_ = QuestionListParam::paramWithTag(0, QString(), 1, QString(), searchSignedInUserId());
    return param_;
}

// ---- Life cycle

void SearchResultContentViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    // The title comes from searchTitle, so it must be set before the view loads.
    setTitle(param()->searchTitle);
    // Its own bottom gap instead of the tab bar's.
    tableView()->setContentInset(UIEdgeInsets(0, 0, 10, 0));
    setHeaderPullRefresh(true, true);
}

void SearchResultContentViewController::viewWillAppear(bool animated) {
    ContentViewController::viewWillAppear(animated);
}

void SearchResultContentViewController::viewDidAppear(bool animated) {
    ContentViewController::viewDidAppear(animated);
}

// ---- Loading

void SearchResultContentViewController::pullRefresh(qint64) {
    // A pull-down always starts again from page 1.
    param()->setStr_num(1);
    getQuestionsWithQuestionListParam(param(), RefreshType::replace);
}

void SearchResultContentViewController::pushRefresh(qint64 page) {
    param()->setStr_num(page);
    // The page number is written into the request before the last-page check, so it stays even
    // when the check stops the load.
    if (list_paging::stopAtLastPage(*this, QStringLiteral("已到最后一页"))) return;
    getQuestionsWithQuestionListParam(param(), RefreshType::append);
}

void SearchResultContentViewController::getQuestionsWithQuestionListParam(
    const std::shared_ptr<QuestionListParam>& param, RefreshType refreshType) {
    APITools::QuestionListWithParam(
        param,
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<QuestionListResult>& result) {
                      replyArrived(result, refreshType);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

void SearchResultContentViewController::replyArrived(const std::shared_ptr<QuestionListResult>& result,
                                                     RefreshType refreshType) {
    // A null reply skips the unreadable check and is treated as a failure below.
    if (result && list_paging::failedUnreadable(*this, *result)) return;
    if (result && result->success()) {
        // Attention is reported on every successful page, appended ones too.
        if (attentionResultBlock) attentionResultBlock(result->attention);
        const auto found = result->questions();
        list_paging::takePage(*this, questions_, refreshType == RefreshType::replace, found, result->page);
        // The footer depends on this page alone: an empty page shows the no-result view, and any
        // other page swaps in a plain empty view.
        tableView()->setTableFooterView(found.isEmpty() ? noResultBackgroundView() : UIView::create());
    } else {
        // A null or unsuccessful reply goes to pageLoadFailed.
        pageLoadFailed();
    }
    // Every path past the unreadable check reloads the table and closes the refresh.
    tableView()->reloadData();
    endRefresh();
}

// ---- The no-result view

std::shared_ptr<UIView> SearchResultContentViewController::noResultBackgroundView() {
    // Built once and reused, so the tag is read only at first build and must be set by then.
    if (noResultBackgroundView_) return noResultBackgroundView_;
    QString pictureName;
    QString buttonName;
    // A tag other than 1 or 2 gives no picture and no button image, but the button is still added
    // and tappable.
    if (param()->tag == 1) {
        pictureName = QStringLiteral("search_no_ask");
        buttonName = QStringLiteral("btn_search_ask");
    } else if (param()->tag == 2) {
        pictureName = QStringLiteral("search_no_cosplay");
        buttonName = QStringLiteral("btn_search_answer");
    }
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    const CGFloat width = screen.width;
    // Fills the screen below the bars and above the tab bar: 667 − 113 = 554 pt high on a 667 pt
    // screen.
    noResultBackgroundView_ = UIView::create(CGRect(0, 0, width, screen.height - kSearchResultChrome));

    const UIImage picture =
        pictureName.isEmpty() ? UIImage() : UIImageExtension::scaleWithImageName(pictureName, 0.3f);
    const CGSize size = picture.isNull() ? CGSize() : picture.size();
    // Centred, 30 pt from the top; a missing picture gives a zero-size view.
    auto imageView = UIImageView::create(CGRect((width - size.width) / 2, 30, size.width, size.height));
    imageView->setImage(picture);
    noResultBackgroundView_->addSubview(imageView);

    // Placed 20 pt below the picture and inset 20 pt on each side: on a 375 pt screen with a 100
    // pt picture it sits at y 150 and is 335 pt wide.
    noResultButton_ = UIButton::create(CGRect(20, 30 + size.height + 20, width - 40, 40));
    if (!buttonName.isEmpty())
        noResultButton_->setBackgroundImage(PictureOrPlaceholder::named(buttonName, CGSize(width - 40, 40)),
                                            UIControlState::normal);
    noResultButton_->setAdjustsImageWhenHighlighted(false);
    noResultButton_->addTarget(self(), &SearchResultContentViewController::noResultButtonClick,
                               UIControlEvents(UIControlEvent::touchUpInside));
    noResultBackgroundView_->addSubview(noResultButton_);
    return noResultBackgroundView_;
}

void SearchResultContentViewController::noResultButtonClick() {
    // A tap while a screen pushed from here slides in does nothing.
    if (!isTopOfStack()) return;
    auto* nav = navigationController();
    // Tag 1 opens the question composer with the search title filled in, if the composer exists
    // and a navigation controller is present.
    if (param()->tag == 1) {
        auto [screen, ask] = NamedScreen<QuestionComposerScreen>::make();
        if (!ask || !nav) return;
        ask->setQuestionTitle(param()->searchTitle);
        pushFromTop(screen);
        return;
    }
    // One search for a question at a time, and one answer list from it.
    if (param()->tag != 2 || findingQuestion_) return;
    // Set before the request and cleared in both callbacks, so a second tap while the lookup runs
    // does nothing.
    findingQuestion_ = true;
    TipLabel::showToastWithMessage(QStringLiteral("正在寻找话题中...\n请稍后"), 1.0f,
                                   TipLabel::locationMiddle);
    // A separate request with tag 2 for the first page of kFoundQuestionsSize questions, leaving
    // this page's own request untouched.
    auto found = QuestionListParam::paramWithTag(2, QString(), 1, QString(), searchSignedInUserId());
    found->setStr_size(kFoundQuestionsSize);
    found->setStr_num(1);
    // Copied now, so the answer list gets the title as it was at the tap.
    const QString cosplayName = param()->searchTitle;
    APITools::QuestionListWithParam(
        found,
        weakGuard(self(),
                  [this, cosplayName](const std::shared_ptr<QuestionListResult>& result) {
                      // Cleared first, so every return below still allows another tap.
                      findingQuestion_ = false;
                      if (!result || !result->success()) return;
                      const auto questions = result->questions();
                      // Only the first question is used; an empty list or a null first entry opens
                      // nothing.
                      if (questions.isEmpty() || !questions.first()) return;
                      const auto& first = questions.first();
                      auto [screen, answers] = NamedScreen<AnswerListScreen>::make();
                      auto* nav = navigationController();
                      if (!answers || !nav) return;
                      answers->setParam(
                          AnswerListParam::paramWithUserId(searchSignedInUserId(), first->id, first->title));
                      answers->setCosplayName(cosplayName);
                      pushFromTop(screen);
                  }),
        weakGuard(self(), [this](const Error&) { findingQuestion_ = false; }));
}

// ---- Rows

std::shared_ptr<UITableViewCell> SearchResultContentViewController::measuringCell(const QString& identifier) {
    // Rows used for measuring are kept per identifier and reused on later height queries.
    if (auto kept = offscreenCells_.value(identifier)) return kept;
    auto made = QuestionsListRow::makeRow(identifier);
    // A plain row (no feeds' row registered) keeps the default height.
    if (!dynamic_cast<QuestionsListRow*>(made.get())) return nullptr;
    offscreenCells_.insert(identifier, made);
    return made;
}

QString SearchResultContentViewController::identifierOf(const QuestionModel& question) {
    return QuestionsListRow::IdentifierWithQuestion(question);
}

DelegateAnswer<qint64> SearchResultContentViewController::numberOfSectionsInTableView(UITableView&) {
    // One section per question with one row each, so indexPath.section() indexes questions_.
    return questions_.size();
}

qint64 SearchResultContentViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

DelegateAnswer<CGFloat> SearchResultContentViewController::estimatedHeightForRowAtIndexPath(
    UITableView&, const IndexPath&) {
    return kEstimatedRowHeight;
}

DelegateAnswer<CGFloat> SearchResultContentViewController::heightForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // at() assumes the table only asks about sections that exist.
    const auto& question = questions_.at(indexPath.section());
    const QString identifier = identifierOf(*question);
    auto sizing = measuringCell(identifier);
    if (!sizing) return BaseTableViewController::kDefaultRowHeight;
    QuestionsListRow::setQuestion(*sizing, question);
    const CGFloat width = table.bounds().size.width;
    // The row gets the table's width before layout, so the fitted height matches what the row will
    // show.
    sizing->setBounds(CGRect(0, 0, width, sizing->bounds().size.height));
    sizing->layoutIfNeeded();
    // One point is added to the fitted height: a fit of 120 gives 121.
    return sizing->contentView()->fittingSizeAtWidth(width).height + 1;
}

std::shared_ptr<UITableViewCell> SearchResultContentViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto& question = questions_.at(indexPath.section());
    const QString identifier = identifierOf(*question);
    auto cell = QuestionsListRow::cellWithTableView(table, identifier);
    QuestionsListRow::setQuestion(*cell, question);
    return cell;
}

Implemented SearchResultContentViewController::didSelectRowAtIndexPath(UITableView&,
                                                                       const IndexPath& indexPath) {
    // A tap outside the list is ignored but still reported as handled.
    if (indexPath.section() < 0 || indexPath.section() >= questions_.size()) return Implemented::yes;
    const auto& question = questions_.at(indexPath.section());
    QuestionDetailOpener::openQuestion(
        navigationController(), question,
        QuestionDetailParam::paramWithUserId(searchSignedInUserId(), question->id, question->title,
                                             question->typeId));
    return Implemented::yes;
}

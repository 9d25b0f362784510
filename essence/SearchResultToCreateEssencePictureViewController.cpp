/*
 * Lists the questions found for a role name, one question per table section, with pull-down
 * refresh and pull-up paging. Each page request goes through APITools; replies are folded into
 * questions_ by the list_paging helpers, which also end the refresh and stop at the last page.
 * When no question is found at all, the table footer becomes a cached no-result view naming the
 * role. Tapping a question opens the answer selection screen for it, marked as coming from search.
 */
#include "essence/SearchResultToCreateEssencePictureViewController.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/QuestionListParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/QuestionsListRow.h"
#include "shell/contracts/SelectAnswersScreen.h"
#include "widgets/Palette.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
constexpr CGFloat kBars = 64 + 49;
constexpr float kFaceScale = 0.3f;
// Offsets and sizes of the no-result view's face and two labels.
constexpr CGFloat kFaceTop = 30;
constexpr CGFloat kLabelSide = 20;
constexpr CGFloat kLabelHeight = 20;

}  // namespace

std::shared_ptr<SearchResultToCreateEssencePictureViewController>
SearchResultToCreateEssencePictureViewController::create() {
    return std::shared_ptr<SearchResultToCreateEssencePictureViewController>(
        new SearchResultToCreateEssencePictureViewController());
}

SearchResultToCreateEssencePictureViewController::SearchResultToCreateEssencePictureViewController() =
    default;
SearchResultToCreateEssencePictureViewController::~SearchResultToCreateEssencePictureViewController() =
    default;

// Registers the base table type first, then this screen by name under it, so it can be made by
// name.
void SearchResultToCreateEssencePictureViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    registerType<SearchResultToCreateEssencePictureViewController, BaseTableViewController>(
        "SearchResultToCreateEssencePictureViewController", "BaseTableViewController");
}

QString SearchResultToCreateEssencePictureViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}

std::shared_ptr<QuestionListParam> SearchResultToCreateEssencePictureViewController::param() {
    // Made once, from roleName at first use: roleName has to be set before the first load, and
    // later changes to it do not reach the request.
    if (!param_) {
        const auto user = AppDelegate::user();
        param_ = QuestionListParam::paramWithTag(0, roleName, 1, QString(), user ? user->userid : QString());
    }
    return param_;
}

void SearchResultToCreateEssencePictureViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView()->setEstimatedRowHeight(kEstimatedRowHeight);
    setHeaderPullRefresh(true, true);
}

void SearchResultToCreateEssencePictureViewController::viewWillAppear(bool animated) {
    BaseTableViewController::viewWillAppear(animated);
    showImage();
}

void SearchResultToCreateEssencePictureViewController::viewWillDisappear(bool animated) {
    BaseTableViewController::viewWillDisappear(animated);
    hidImage();
}

void SearchResultToCreateEssencePictureViewController::touchesMoved(const UITouches&, UIEvent*) {}

void SearchResultToCreateEssencePictureViewController::pullRefresh(qint64 page) {
    // The page number goes into the shared parameter before each request, so pull-down and pull-up
    // both move it.
    param()->setStr_num(page);
    getQuestionsWithQuestionListParam(param(), RefreshType::replace);
}

void SearchResultToCreateEssencePictureViewController::pushRefresh(qint64 page) {
    param()->setStr_num(page);
    // The request is skipped once the last page has been reached; the helper shows the last-page
    // text.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getQuestionsWithQuestionListParam(param(), RefreshType::append);
}

void SearchResultToCreateEssencePictureViewController::getQuestionsWithQuestionListParam(
    const std::shared_ptr<QuestionListParam>& param, RefreshType refreshType) {
    // Both callbacks are guarded on the screen, so a reply for a closed screen is dropped; a null
    // reply is ignored.
    APITools::QuestionListWithParam(
        param,
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<QuestionListResult>& result) {
                      if (result) applyReply(*result, refreshType);
                  }),
        [ifAlive = weakGuard(self(), [this] { loadFailed(); })](const Error&) {
            // Asked again by the next pull-up.
            ifAlive();
        });
}

void SearchResultToCreateEssencePictureViewController::applyReply(const QuestionListResult& result,
                                                                  RefreshType refreshType) {
    // An unreadable reply is dealt with by the helper and ends here.
    if (list_paging::failedUnreadable(*this, result)) return;
    UITableView& table = *tableView();
    if (!result.success()) {
        // The rows and the footer stay; the page is asked again later.
        loadFailed();
        return;
    }
    const auto header = UIScrollViewPullwick::header(table);
    // Read before takePage so the refresh is ended as a header or footer refresh according to how
    // it began.
    const bool fromHeader = header && header->isRefreshing();
    // A replace drops the earlier questions before the page is taken; an append adds to them.
    list_paging::takePage(*this, questions_, refreshType == RefreshType::replace, result.questions(),
                          result.page);
    // Nothing about the role at all: the no-result view; an empty further
    // page under shown questions is no such case.
    table.setTableFooterView(questions_.isEmpty() ? noResultBackgroundView() : UIView::create());
    table.reloadData();
    list_paging::endRefreshTellingCount(*this, fromHeader, questions_.size());
}

void SearchResultToCreateEssencePictureViewController::loadFailed() {
    list_paging::pageRefused(*this);
    // An earlier answer of no questions still stands in its view (the
    // footer counts as something shown): only a list that shows nothing at
    // all says the load failed.
    showLoadFailedIfEmpty();
}

std::shared_ptr<UIView> SearchResultToCreateEssencePictureViewController::noResultBackgroundView() {
    // Made once and reused on every empty reply; it names the role as it was when first built.
    if (noResultBackgroundView_) return noResultBackgroundView_;
    const CGRect screen = UIScreen::mainScreen().bounds();
    const CGFloat width = screen.size.width;
    // The box is screen-wide and the screen height less kBars: a 667-high screen gives 554.
    auto box = UIView::create(CGRect(0, 0, width, screen.size.height - kBars));
    const UIImage face =
        UIImageExtension::scaleWithImageName(QStringLiteral("essence_smile_face"), kFaceScale);
    auto faceView = UIImageView::create(
        CGRect((width - face.size().width) / 2, kFaceTop, face.size().width, face.size().height));
    faceView->setImage(face);
    box->addSubview(faceView);

    // The labels take this view's width, not the screen's, less a 20-point margin on each side.
    const CGFloat labelWidth = view()->bounds().size.width - 2 * kLabelSide;
    const QString head = QStringLiteral("没有关于 ");
    const QString name = QStringLiteral("[ %1 ]").arg(roleName);
    const QString tail = QStringLiteral(" 话题");
    const QString text = head + name + tail;
    // For a role "Ab" the text has a five-character head, the six-character "[ Ab ]" and a
    // three-character tail, so the ranges are 0–5, 5–11 and 11–14; only the name gets the accent
    // colour, and the title font covers the whole text.
    const NSRange headRange{0, head.size()};
    const NSRange nameRange{head.size(), name.size()};
    const NSRange tailRange{head.size() + name.size(), tail.size()};
    auto title = UILabel::create(CGRect(kLabelSide, faceView->frame().maxY() + 20, labelWidth, kLabelHeight));
    title->setTextAlignment(NSTextAlignment::center);
    title->setAttributedText(AttributedStringExtension::AttStringTransform(
        text, {headRange, nameRange, tailRange},
        {palette::secondaryText(), palette::accent(), palette::secondaryText()}, {textfont::title()},
        {NSRange{0, text.size()}}));
    box->addSubview(title);

    auto hint = UILabel::create(CGRect(kLabelSide, title->frame().maxY() + 5, labelWidth, kLabelHeight));
    hint->setTextAlignment(NSTextAlignment::center);
    hint->setTextColor(palette::searchHint());
    hint->setFont(textfont::caption());
    hint->setText(QStringLiteral("换一个角色试试吧，你可以对Ta提问创建Ta的话题"));
    box->addSubview(hint);
    noResultBackgroundView_ = box;
    return box;
}

// Any section outside the list, negative or past its end, yields null rather than reading out of
// range.
std::shared_ptr<QuestionModel> SearchResultToCreateEssencePictureViewController::questionAt(
    qint64 section) const {
    return section >= 0 && section < questions_.size() ? questions_[section] : nullptr;
}

DelegateAnswer<qint64> SearchResultToCreateEssencePictureViewController::numberOfSectionsInTableView(
    UITableView&) {
    return questions_.size();
}

// One row per section: each question is its own section.
qint64 SearchResultToCreateEssencePictureViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

DelegateAnswer<CGFloat> SearchResultToCreateEssencePictureViewController::estimatedHeightForRowAtIndexPath(
    UITableView&, const IndexPath&) {
    return kEstimatedRowHeight;
}

DelegateAnswer<CGFloat> SearchResultToCreateEssencePictureViewController::heightForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // A section with no question has zero height.
    const auto question = questionAt(indexPath.section());
    if (!question) return 0.0;
    const QString identifier = QuestionsListRow::IdentifierWithQuestion(*question);
    // One off-screen cell per identifier is kept and refilled, so measuring every row builds only
    // one cell per row kind.
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = QuestionsListRow::makeRow(identifier);
    QuestionsListRow::setQuestion(*cell, question);
    // The cell takes the table's width before layout, so its wrapped text measures as it will be
    // shown; one point is added to the fitting height.
    CGRect bounds = cell->bounds();
    bounds.size.width = table.bounds().size.width;
    cell->setBounds(bounds);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(), bounds).height + 1;
}

std::shared_ptr<UITableViewCell> SearchResultToCreateEssencePictureViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath.section());
    // A row with no question still gets a cell, made with the no-header-icon identifier and set to
    // null.
    const QString identifier = question ? QuestionsListRow::IdentifierWithQuestion(*question)
                                        : QuestionsListRow::identifierWithNoHeaderIcon();
    auto cell = QuestionsListRow::cellWithTableView(table, identifier);
    QuestionsListRow::setQuestion(*cell, question);
    return cell;
}

Implemented SearchResultToCreateEssencePictureViewController::didSelectRowAtIndexPath(
    UITableView&, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath.section());
    UINavigationController* nav = navigationController();
    // Each tap counts as handled, even when nothing is opened because there is no question, no
    // navigation controller or no selection screen.
    if (!question || !nav) return Implemented::yes;
    auto [screen, select] = NamedScreen<SelectAnswersScreen>::make();
    if (!select) return Implemented::yes;
    const auto user = AppDelegate::user();
    select->setQuestion(question);
    // The selection screen gets the question and a detail parameter built from it, with an empty
    // user id when nobody is signed in.
    select->setParam(QuestionDetailParam::paramWithUserId(user ? user->userid : QString(), question->id,
                                                          question->title, question->questionType));
    select->setSourceController(self());
    select->setFromSearch(true);
    nav->pushViewController(screen, true);
    return Implemented::yes;
}

/*
 * Lists the replies to the current user in a paged table, with a filter pill pinned to the
 * bottom-left corner. One lazily made AnswerToMeParam carries the page number and the time range
 * into every request. Confirming the filter panel rewrites that range from MineAttendOption and
 * then starts the header refresh. Pull-down and pull-up set the page and call the same loader,
 * which replaces or appends rows through list_paging. Tapping a row opens its question; row
 * heights are measured on one cached offscreen cell.
 */
#include "space/AnswerToMeViewController.h"

#include "platform/foundation/WeakGuard.h"
#include "shell/bases/ListPaging.h"

#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AnswerToMeResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/AnswerToMeParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "space/MineAttendOption.h"
#include "space/cells/AnswerToMeCell.h"
#include "space/popups/AttendOptionPanel.h"
#include "space/views/AnswerMeOptionView.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/UITableViewCellExtension.h"

namespace {

// The one key under which the offscreen measuring cell is cached.
const QString kAnswerToMeCellKey = QStringLiteral("cellKey");
const QString kAnswerToMeDayFormat = QStringLiteral("yyyy-MM-dd");
constexpr CGFloat kAnswerToMeButtonMargin = 20;
constexpr CGFloat kAnswerToMeButtonHeight = 30;
constexpr CGFloat kAnswerToMeContentInset = 5;
constexpr CGFloat kAnswerToMeTitleSideInset = 3;

}  // namespace

std::shared_ptr<AnswerToMeViewController> AnswerToMeViewController::create() {
    return std::shared_ptr<AnswerToMeViewController>(new AnswerToMeViewController());
}

AnswerToMeViewController::AnswerToMeViewController() = default;
AnswerToMeViewController::~AnswerToMeViewController() = default;

QString AnswerToMeViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}

// Made on first use with the logged-in user's id, or an empty id when no user is found. Later
// calls reuse it, so the page and range persist between requests.
std::shared_ptr<AnswerToMeParam> AnswerToMeViewController::answerToMeParam() {
    if (!param_) {
        const auto user = AppDelegate::user();
        param_ = AnswerToMeParam::paramWithUserId(user ? user->userid : QString());
    }
    return param_;
}

void AnswerToMeViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
    initToolBar();
    // Runs after initToolBar so that the pill already exists and receives the filter's title.
    initOptionData();
    // Asked at once, and again by the header's first pull-down.
    answerToMeParam()->setStr_num(1);
    getAnswerToMeListWithRefreshType(RefreshType::replace);
}

void AnswerToMeViewController::initToolBar() {
    optionButton_ = UIButton::create();
    optionButton_->setBackgroundColor(palette::background());
    optionButton_->layer()->setCornerRadius(15);
    optionButton_->layer()->setBorderWidth(1);
    optionButton_->layer()->setBorderColor(palette::accent());
    optionButton_->setContentEdgeInsets(UIEdgeInsets(kAnswerToMeContentInset, kAnswerToMeContentInset,
                                                     kAnswerToMeContentInset, kAnswerToMeContentInset));
    textstyle::accentBody().applyTitle(*optionButton_);
    optionButton_->titleLabel()->setTextAlignment(NSTextAlignment::center);
    optionButton_->setTitle(QStringLiteral("全部"), UIControlState::normal);
    optionButton_->addTarget(self(), &AnswerToMeViewController::optionButtonClick,
                             UIControlEvents(UIControlEvent::touchUpInside));
    view()->addSubview(optionButton_);
    layOutOptionButton();
}

void AnswerToMeViewController::viewDidLayoutSubviews() {
    BaseTableViewController::viewDidLayoutSubviews();
    layOutOptionButton();
}

void AnswerToMeViewController::layOutOptionButton() {
    if (!optionButton_) return;
    // The title's width sets the pill's: its own side margins plus the content insets.
    const CGFloat titleWidth = optionButton_->titleLabel()->intrinsicContentSize().width;
    // Example: a title 40 wide gives a pill 40 + 6 + 10 = 56 wide. In a view 600 high it sits at y
    // 600 - 20 - 30 = 550.
    const CGFloat width = titleWidth + 2 * kAnswerToMeTitleSideInset + 2 * kAnswerToMeContentInset;
    const CGRect bounds = view()->bounds();
    optionButton_->setFrame(CGRect(kAnswerToMeButtonMargin,
                                   bounds.height() - kAnswerToMeButtonMargin - kAnswerToMeButtonHeight, width,
                                   kAnswerToMeButtonHeight));
    // Brought to the front on every layout so that the table never draws over the pill.
    view()->bringSubviewToFront(optionButton_.get());
}

void AnswerToMeViewController::initOptionData() {
    using Group = MineAttendOption::Group;
    // The kind boxes are read but the request has no field for them.
    (void)MineAttendOption::answerMeQuestionChecked();
    (void)MineAttendOption::answerMeAnswerChecked();
    const auto filter = MineAttendOption::timeFilter(Group::answerMe);
    auto param = answerToMeParam();
    // The flags are applied in order, so if several are set the later one wins: custom over seven
    // days over all time. If none is set, the previous range stays.
    if (filter.allTime) {
        param->startTime = QString();
        param->terminalTime = QString();
    }
    if (filter.sevenDays) {
        // Days as the device's calendar sees them.
        const QDateTime now = Clock::wallNow().toLocalTime();
        // Seven days are subtracted as 7×86400 seconds from local time. Both ends keep only the
        // yyyy-MM-dd day, so the range is seven days back to today inclusive.
        param->startTime = now.addSecs(-7 * 86400).toString(kAnswerToMeDayFormat);
        param->terminalTime = now.toString(kAnswerToMeDayFormat);
    }
    if (filter.custom) {
        param->startTime = filter.startTime;
        param->terminalTime = filter.terminalTime;
    }
    // Stays false only if the filter data is read before initToolBar; from viewDidLoad the pill
    // always exists.
    if (optionButton_) {
        optionButton_->setTitle(filter.title, UIControlState::normal);
        layOutOptionButton();
    }
}

void AnswerToMeViewController::optionButtonClick(UIButton&) {
    auto content = AnswerMeOptionView::answerMeOptionView();
    // When no option view is available, the tap does nothing.
    if (!content) return;
    optionAlert_ = AttendOptionPanel::showInAlert(
        content, content->cancelHandler, content->confirmHandler, weakGuard(self(), [this] {
            // Confirming re-reads the stored filter into param_ before the header refresh starts,
            // so the next request uses the new range.
            initOptionData();
            UIScrollViewPullwick::headerBeginRefreshing(*tableView());
        }));
}

void AnswerToMeViewController::pullRefresh(qint64 page) {
    answerToMeParam()->setStr_num(page);
    getAnswerToMeListWithRefreshType(RefreshType::replace);
}

void AnswerToMeViewController::pushRefresh(qint64 page) {
    answerToMeParam()->setStr_num(page);
    // The page is stored before the last-page check; when stopAtLastPage reports the end, no
    // request is sent.
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    getAnswerToMeListWithRefreshType(RefreshType::append);
}

void AnswerToMeViewController::getAnswerToMeListWithRefreshType(RefreshType refreshType) {
    APITools::AnswerToMeWithParam(
        answerToMeParam(),
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<AnswerToMeResult>& result) {
                      // Only a good page replaces the rows and moves the last-page flag:
                      // an error reply has no page block.
                      list_paging::applyReply(*this, answerArray_, refreshType == RefreshType::replace,
                                              *result, list_paging::Clear::onSuccess);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<UserAnswerToUserModel> AnswerToMeViewController::answerAt(const IndexPath& indexPath) const {
    // Out-of-range rows give null. Height then returns 0, the cell gets a null answer, and
    // selection opens nothing.
    if (indexPath.row() < 0 || indexPath.row() >= answerArray_.size()) return nullptr;
    return answerArray_[indexPath.row()];
}

DelegateAnswer<qint64> AnswerToMeViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 AnswerToMeViewController::numberOfRowsInSection(UITableView&, qint64) {
    return answerArray_.size();
}

DelegateAnswer<CGFloat> AnswerToMeViewController::heightForRowAtIndexPath(UITableView&,
                                                                          const IndexPath& indexPath) {
    const auto answer = answerAt(indexPath);
    if (!answer) return 0.0;
    // One cell is shared by all rows and created on the first measure. It is measured against the
    // main screen's bounds rather than the table's.
    auto& cell = offscreenCells_[kAnswerToMeCellKey];
    if (!cell) cell = AnswerToMeCell::create();
    cell->setAnswer(answer);
    return UITableViewCellExtension::getHeightWithBounds(*cell, UIScreen::mainScreen().bounds());
}

std::shared_ptr<UITableViewCell> AnswerToMeViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    auto cell = AnswerToMeCell::CellWithTableView(table);
    cell->setAnswer(answerAt(indexPath));
    return cell;
}

Implemented AnswerToMeViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (const auto answer = answerAt(indexPath))
        QuestionDetailOpener::openQuestionOfAnswer(navigationController(), *answer, true);
    // Reports the selection as handled even when the row had no answer.
    return Implemented::yes;
}

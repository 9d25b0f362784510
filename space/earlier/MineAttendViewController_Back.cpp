/*
 * Runs the "我的参与" menu table. viewDidLoad requests the user's participation counts, and each
 * successful answer is stored and reloads the table. Section 0 has one row for replies to the
 * user; section 1 has rows for the user's questions and answers. cellForRowAtIndexPath fills a
 * shared menu row with a title and an optional count, and didSelectRowAtIndexPath pushes the
 * matching list screen using the same section and row layout.
 */
#include "space/earlier/MineAttendViewController_Back.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/MineAttentionInfoResult.h"
#include "api/requests/MineAttentionInfoParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/AppDelegate.h"
#include "space/AnswerToMeViewController.h"
#include "space/MineAnswerViewController.h"
#include "space/MineQuestionViewController.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {

// A menu row: title at the left, the arrow at the right and the count
// just before it, found again by their tags when the row is reused.
std::shared_ptr<UITableViewCell> makeAttendMenuRow() {
    auto cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle,
                                        MineAttendViewController_Back::cellIdentifier());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    UIView* content = cell->contentView();
    const UIView* contentView = content;

    auto title = UILabel::create();
    // The tags are the only link between a row and its labels; cellForRowAtIndexPath looks them up
    // instead of keeping pointers.
    title->setTag(MineAttendViewController_Back::kTitleTag);
    textstyle::inkCallout().apply(*title);
    content->addSubview(title);
    title->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(contentView).offset(10);
        m.centerY().equalTo(contentView);
    });

    auto arrow = UIImageView::create();
    arrow->setTag(MineAttendViewController_Back::kArrowTag);
    arrow->setImage(UIImage::imageNamed(QStringLiteral("attend_arrow")));
    content->addSubview(arrow);
    arrow->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(contentView).offset(-5);
        m.centerY().equalTo(contentView);
        m.width().height().equalTo(20);
    });

    auto count = UILabel::create();
    count->setTag(MineAttendViewController_Back::kCountTag);
    count->setFont(textfont::caption());
    content->addSubview(count);
    const UIView* arrowView = arrow.get();
    count->makeConstraints([&](ConstraintMaker& m) {
        // The count is placed by its right edge only, 5 before the arrow, so it grows leftwards as
        // its text gets longer.
        m.right().equalTo(arrowView->leftAnchor()).offset(-5);
        m.centerY().equalTo(contentView);
    });
    return cell;
}

}  // namespace

std::shared_ptr<MineAttendViewController_Back> MineAttendViewController_Back::create() {
    return std::shared_ptr<MineAttendViewController_Back>(new MineAttendViewController_Back());
}

MineAttendViewController_Back::MineAttendViewController_Back() = default;
MineAttendViewController_Back::~MineAttendViewController_Back() = default;

QString MineAttendViewController_Back::titleText() {
    return QStringLiteral("我的参与");
}
QString MineAttendViewController_Back::cellIdentifier() {
    return QStringLiteral("CellID");
}

void MineAttendViewController_Back::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setTitle(titleText());
    // The request uses the id of the user AppDelegate returns at load time.
    auto param = MineAttentionInfoParam::paramWithUserId(AppDelegate::user()->userid);
    APITools::MineAttentionInfoWithParam(
        param,
        weakGuard(shared_from_this(),
                  [this](const std::shared_ptr<MineAttentionInfoResult>& result) {
                      // A missing, failed or unreadable result keeps the earlier data. Failures of
                      // the request itself are ignored, so the table then shows no counts.
                      if (!result || !result->success() || !result->readable()) return;
                      mineAttentionInfoResult_ = result;
                      // Reloading makes cellForRowAtIndexPath read the new counts.
                      tableView()->reloadData();
                  }),
        APITools::ignoreFailure());
}

DelegateAnswer<qint64> MineAttendViewController_Back::numberOfSectionsInTableView(UITableView&) {
    return 2;
}

qint64 MineAttendViewController_Back::numberOfRowsInSection(UITableView&, qint64 section) {
    // Section 0 has one row; any other section has two.
    return section == 0 ? 1 : 2;
}

DelegateAnswer<CGFloat> MineAttendViewController_Back::heightForHeaderInSection(UITableView&, qint64) {
    return 10.0;
}

DelegateAnswer<CGFloat> MineAttendViewController_Back::heightForFooterInSection(UITableView&, qint64) {
    // Footers are 0.01 high and headers 10, so sections are split by a gap of about 10.
    return 0.01;
}

std::shared_ptr<UITableViewCell> MineAttendViewController_Back::cellForRowAtIndexPath(UITableView& table,
                                                                                      const IndexPath& path) {
    auto cell = table.dequeueReusableCell(cellIdentifier());
    if (!cell) cell = makeAttendMenuRow();
    auto* title = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(kTitleTag));
    auto* count = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(kCountTag));
    // A row without both tagged labels is returned unfilled.
    if (!title || !count) return cell;
    const auto& info = mineAttentionInfoResult_;
    // Rows share one identifier: a zero count clears what a reused row showed.
    count->setText(QString());
    if (path.section() == 0) {
        title->setText(QStringLiteral("回复我的"));
        if (info && info->lastCount != 0) {
            // Example: a lastCount of 3 shows "新3回复" in the accent colour; 0 leaves the count
            // empty.
            count->setText(QStringLiteral("新%1回复").arg(info->lastCount));
            count->setTextColor(palette::accent());
        }
        return cell;
    }
    const bool questions = path.row() == 0;
    title->setText(questions ? QStringLiteral("我的提问") : QStringLiteral("我的回复"));
    // Before a result arrives, both counts read as 0 and the label stays empty; otherwise a
    // questionCount of 12, for example, shows "12" in the faint colour.
    const qint64 value = info ? (questions ? info->questionCount : info->answerCount) : 0;
    if (value != 0) {
        count->setText(QString::number(value));
        count->setTextColor(palette::faint());
    }
    return cell;
}

Implemented MineAttendViewController_Back::didSelectRowAtIndexPath(UITableView&, const IndexPath& path) {
    // The same section and row layout as cellForRowAtIndexPath picks the screen and its title.
    std::shared_ptr<BaseViewController> next;
    if (path.section() == 0) {
        next = AnswerToMeViewController::create();
        next->setTitle(QStringLiteral("回复我的"));
    } else if (path.row() == 0) {
        next = MineQuestionViewController::create();
        next->setTitle(QStringLiteral("我的提问"));
    } else {
        next = MineAnswerViewController::create();
        next->setTitle(QStringLiteral("我的回复"));
    }
    // Without a navigation controller the screen is made but not shown, and the tap is still
    // reported as handled.
    if (UINavigationController* nav = navigationController()) nav->pushViewController(next, true);
    return Implemented::yes;
}

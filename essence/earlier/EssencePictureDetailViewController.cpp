/*
 * Builds a table screen from answers made locally: showAnswerList fills once on its first call,
 * and answerAt and replyAt turn a section or row into a model, or null when it is out of range,
 * for every table and height callback. Heights are measured on one offscreen header and one
 * offscreen row, kept in offscreenCells_ under two keys, then resized and laid out again for each
 * model. viewDidLoad insets the table by the bar height and builds the bottom bar of back, centre
 * and share buttons. viewWillAppear and viewWillDisappear hide and restore the bars through bars_,
 * and the share sheet is made on the first share tap.
 */
#include "essence/earlier/EssencePictureDetailViewController.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/ShareEssenceView.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
// Bound passed to Random::shared().uniform for every sample praise count.
constexpr qint64 kDetailPraiseRange = 2000;
constexpr CGFloat kDetailBackSide = 24;
constexpr CGFloat kDetailBackLeading = 12;
constexpr CGFloat kDetailCenterWidth = 90;
constexpr CGFloat kDetailCenterHeight = 25;
constexpr CGFloat kDetailCenterRadius = 17;
constexpr CGFloat kDetailShareInset = 10;
// Height of every footer, and of a header whose section has no answer.
constexpr CGFloat kDetailFooterHeight = 0.1;

// Each call draws a new value, so each reply and each answer gets its own count.
qint64 detailPraiseCount() {
    return Random::shared().uniform(kDetailPraiseRange);
}

// Builds answer i with kSampleReplies replies whose names carry both numbers, e.g. i = 2, j = 3
// gives "回复3 @ 主要2".
std::shared_ptr<MainAnswerModel> detailSampleAnswer(qint64 i) {
    auto answer = std::make_shared<MainAnswerModel>();
    for (qint64 j = 0; j < EssencePictureDetailViewController::kSampleReplies; ++j) {
        auto reply = std::make_shared<SecondaryAnswerModel>();
        reply->secondaryUserName = QStringLiteral("回复%1 @ 主要%2").arg(j).arg(i);
        // Each reply starts with its number and 21 four-character repeats, e.g. j = 1 gives 1 + 84
        // = 85 characters, while an even j adds 3 + 76 + 3 = 82 more.
        QString text = QString::number(j) + QStringLiteral("回复内容").repeated(21);
        // Every other reply is about twice as long.
        if (j % 2 == 0)
            text +=
                QStringLiteral("复内容") + QStringLiteral("回复内容").repeated(19) + QStringLiteral("回复内");
        reply->secondaryAnswer = text;
        reply->secondaryXiliNum = detailPraiseCount();
        answer->answerSecondaryVos.append(reply);
    }
    answer->mainUserName = QStringLiteral("主要%1").arg(i);
    answer->mainAnswer = QString::number(i) + QStringLiteral("主要内容").repeated(18);
    answer->mainXiliNum = detailPraiseCount();
    // Set on every sample answer, but the row count below does not read it.
    answer->showChildCount = 2;
    return answer;
}
}  // namespace

// The constructor is protected, so instances are made here, under shared ownership.
std::shared_ptr<EssencePictureDetailViewController> EssencePictureDetailViewController::create() {
    return std::shared_ptr<EssencePictureDetailViewController>(new EssencePictureDetailViewController());
}

EssencePictureDetailViewController::EssencePictureDetailViewController() = default;
EssencePictureDetailViewController::~EssencePictureDetailViewController() = default;

// The base is registered first, then this type under its own name with its base's name.
void EssencePictureDetailViewController::registerTypes() {
    BaseTableViewController::registerTypes();
    registerType<EssencePictureDetailViewController, BaseTableViewController>(
        "EssencePictureDetailViewController", "BaseTableViewController");
}

// The built_ flag, not an emptiness test, makes the list build exactly once; the returned
// reference is to the member and lives as long as the controller.
const QList<std::shared_ptr<MainAnswerModel>>& EssencePictureDetailViewController::showAnswerList() {
    if (!built_) {
        built_ = true;
        for (qint64 i = 0; i < kSampleAnswers; ++i) showAnswerList_.append(detailSampleAnswer(i));
    }
    return showAnswerList_;
}

// A negative or past-the-end section gives null, which every caller treats as an empty section.
std::shared_ptr<MainAnswerModel> EssencePictureDetailViewController::answerAt(qint64 section) {
    const auto& list = showAnswerList();
    return section >= 0 && section < list.size() ? list[section] : nullptr;
}

// Null when the section has no answer or the row is outside its replies, e.g. row 5 of an answer
// with 5 replies.
std::shared_ptr<SecondaryAnswerModel> EssencePictureDetailViewController::replyAt(
    const IndexPath& indexPath) {
    const auto answer = answerAt(indexPath.section());
    const qint64 row = indexPath.row();
    if (!answer || row < 0 || row >= answer->answerSecondaryVos.size()) return nullptr;
    return answer->answerSecondaryVos.at(row);
}

// ---- Life cycle

void EssencePictureDetailViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    UITableView& table = *tableView();
    // The 50-point bar is pinned over the bottom of the root view, so the inset lets the last rows
    // scroll clear of it.
    table.setContentInset(UIEdgeInsets(0, 0, kBottomBarHeight, 0));
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // Same value that estimatedHeightForRowAtIndexPath returns.
    table.setEstimatedRowHeight(kEstimatedRowHeight);
    buildBottomBar();
}

void EssencePictureDetailViewController::viewWillAppear(bool animated) {
    BaseTableViewController::viewWillAppear(animated);
    bars_.hideBars(*this);
    // Without the status bar the app's strip behind it would cover the page.
    setTopStateViewHide(true);
    showImage();
}

void EssencePictureDetailViewController::viewWillDisappear(bool animated) {
    BaseTableViewController::viewWillDisappear(animated);
    bars_.restoreBars(*this);
    hidImage();
}

void EssencePictureDetailViewController::viewDidDisappear(bool animated) {
    BaseTableViewController::viewDidDisappear(animated);
    // The strip comes back only once the page is fully off screen, not while it is still
    // disappearing.
    setTopStateViewHide(false);
}

// Order matters: the bar exists before the buttons that are constrained to it, and the centre
// button before the line pinned under it.
void EssencePictureDetailViewController::buildBottomBar() {
    UIView* root = view().get();
    bottomView_ = UIView::create();
    bottomView_->setBackgroundColor(palette::white95());
    bottomView_->layer()->setBorderWidth(0.5);
    bottomView_->layer()->setBorderColor(palette::bottomBarBorder());
    root->addSubview(bottomView_);
    // One point past the sides and the bottom: only the top border shows.
    bottomView_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(root).offset(-1);
        m.trailing().equalTo(root).offset(1);
        m.bottom().equalTo(root).offset(1);
        m.height().equalTo(kBottomBarHeight);
    });
    UIView* bar = bottomView_.get();

    backButton_ = UIButton::create();
    backButton_->setBackgroundImage(
        PictureOrPlaceholder::named(QStringLiteral("back_gray"), CGSize(kDetailBackSide, kDetailBackSide)),
        UIControlState::normal);
    backButton_->setAdjustsImageWhenHighlighted(false);
    backButton_->addTarget(self(), &EssencePictureDetailViewController::backButtonClick,
                           UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(backButton_);
    backButton_->makeConstraints([&](ConstraintMaker& m) {
        m.width().height().equalTo(kDetailBackSide);
        m.leading().equalTo(bar).offset(kDetailBackLeading);
        m.centerY().equalTo(bar);
    });

    centerButton_ = UIButton::create();
    centerButton_->setBackgroundColor(palette::background());
    centerButton_->layer()->setCornerRadius(kDetailCenterRadius);
    centerButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
    // all spans the whole title, 5 UTF-16 units including the trailing space, and is passed as
    // both ranges.
    const QString title = QStringLiteral("关注类别 ");
    const NSRange all{0, title.size()};
    centerButton_->setAttributedTitle(AttributedStringExtension::AttStringTransform(
                                          title, all, palette::accent(), textfont::callout(), all),
                                      UIControlState::normal);
    centerButton_->addTarget(self(), &EssencePictureDetailViewController::centerButtonClick,
                             UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(centerButton_);
    centerButton_->makeConstraints([&](ConstraintMaker& m) {
        m.width().equalTo(kDetailCenterWidth);
        m.height().equalTo(kDetailCenterHeight);
        m.center().equalTo(bar);
    });
    // A 0.5-point line under the centre button, as wide as the button.
    auto line = UIView::create();
    line->setBackgroundColor(palette::stepLine());
    bar->addSubview(line);
    line->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(centerButton_->bottomAnchor());
        m.leading().trailing().equalTo(centerButton_.get());
        m.height().equalTo(0.5);
    });

    shareButton_ = UIButton::create();
    shareButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("shareIcon"), CGSize(30, 30)),
                           UIControlState::normal);
    // With the 30-point icon and a button as wide as the 50-point bar is high, the insets give 10
    // + 30 + 10 = 50 each way.
    shareButton_->setContentEdgeInsets(
        UIEdgeInsets{kDetailShareInset, kDetailShareInset, kDetailShareInset, kDetailShareInset});
    shareButton_->addTarget(self(), &EssencePictureDetailViewController::shareButtonClick,
                            UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(shareButton_);
    shareButton_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().top().bottom().equalTo(bar);
        // Width tied to the bar's height makes the share button square.
        m.width().equalTo(bar->heightAnchor());
    });
}

// ---- Bar

void EssencePictureDetailViewController::backButtonClick() {
    // Does nothing when the page is not on a navigation stack.
    if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The sheet is made once, as wide as the screen at that moment and kSheetHeight (300) high, and
// reused on later taps.
std::shared_ptr<ShareEssenceView> EssencePictureDetailViewController::shareView() {
    if (shareView_) return shareView_;
    shareView_ =
        ShareEssenceView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, kSheetHeight));
    // A sample page: a platform shares nothing and there is nothing to save.
    shareView_->selectedClientTypeBlock = [](quint64) {};
    return shareView_;
}

void EssencePictureDetailViewController::shareButtonClick() {
    shareView()->showInView(view());
}

// ---- Heights

CGFloat EssencePictureDetailViewController::calculateHeaderHeight(
    UITableView& table, const std::shared_ptr<MainAnswerModel>& answer) {
    // A section without an answer gets the near-zero height instead of a measurement.
    if (!answer) return kDetailFooterHeight;
    // operator[] inserts an empty slot on first use; the header is then made once and reused for
    // every section.
    auto& slot = offscreenCells_[kMainAnswerKey];
    if (!slot) {
        auto made = EssenceMainAnswerHeaderView::createPlain();
        made->setOptionType(0);
        slot = made;
    }
    // The cast holds because only the header made above is ever stored under kMainAnswerKey.
    auto* header = static_cast<EssenceMainAnswerHeaderView*>(slot.get());
    // Width comes from the table; height is whatever the last measurement left.
    CGRect bounds(0, 0, table.bounds().size.width, header->bounds().size.height);
    header->setBounds(bounds);
    header->setMainAnswer(answer);
    header->updateConstraintsIfNeeded();
    header->layoutIfNeeded();
    UIView& content = *header->contentView();
    // Fitted height of the content plus kHeaderExtra, e.g. 120 becomes 120.1.
    return UIViewExtension::getFittingCompressedSizeWithBounds(content, content.bounds()).height +
           kHeaderExtra;
}

CGFloat EssencePictureDetailViewController::calculateCellHeight(
    UITableView& table, const std::shared_ptr<SecondaryAnswerModel>& reply) {
    // A missing reply still gets kRowExtra, 1 point.
    if (!reply) return kRowExtra;
    auto& slot = offscreenCells_[kSecondaryCellKey];
    if (!slot) {
        auto made = EssenceSecondaryAnswerCell::create();
        made->setOptionType(0);
        slot = made;
    }
    // The cast holds because only the cell made above is stored under kSecondaryCellKey.
    auto* cell = static_cast<EssenceSecondaryAnswerCell*>(slot.get());
    const CGFloat width = table.bounds().size.width;
    cell->setBounds(CGRect(0, 0, width, cell->bounds().size.height));
    cell->setSecondaryAnswer(reply);
    // The row sizes its content, not itself: laid out at its old height the
    // content would be fitted to the previous reply's height.
    cell->setBounds(CGRect(0, 0, width, cell->contentView()->frame().size.height));
    cell->updateConstraintsIfNeeded();
    cell->layoutIfNeeded();
    UIView& content = *cell->contentView();
    // Fitted content height plus kRowExtra, e.g. 80 becomes 81.
    return UIViewExtension::getFittingCompressedSizeWithBounds(content, content.bounds()).height + kRowExtra;
}

// ---- Table

DelegateAnswer<qint64> EssencePictureDetailViewController::numberOfSectionsInTableView(UITableView&) {
    // Always kSampleAnswers sections, 5, once the list is built.
    return showAnswerList().size();
}

qint64 EssencePictureDetailViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    // Every reply, whatever the answer's shown count says.
    const auto answer = answerAt(section);
    return answer ? answer->answerSecondaryVos.size() : 0;
}

DelegateAnswer<CGFloat> EssencePictureDetailViewController::heightForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // Measured again on every call; heights are not cached.
    return calculateCellHeight(table, replyAt(indexPath));
}

DelegateAnswer<CGFloat> EssencePictureDetailViewController::estimatedHeightForRowAtIndexPath(
    UITableView&, const IndexPath&) {
    return kEstimatedRowHeight;
}

DelegateAnswer<CGFloat> EssencePictureDetailViewController::heightForHeaderInSection(UITableView& table,
                                                                                     qint64 section) {
    return calculateHeaderHeight(table, answerAt(section));
}

DelegateAnswer<CGFloat> EssencePictureDetailViewController::heightForFooterInSection(UITableView&, qint64) {
    // Every footer, in every section, gets the same near-zero height.
    return kDetailFooterHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> EssencePictureDetailViewController::viewForHeaderInSection(
    UITableView& table, qint64 section) {
    const auto answer = answerAt(section);
    // No answer, no header view.
    if (!answer) return std::shared_ptr<UIView>();
    auto header = EssenceMainAnswerHeaderView::headerWithTableView(table, 0);
    // The header lays itself out when given its answer: it needs its width first.
    CGRect bounds = header->bounds();
    bounds.size.width = table.bounds().size.width;
    header->setBounds(bounds);
    header->setMainAnswer(answer);
    return std::static_pointer_cast<UIView>(header);
}

DelegateAnswer<std::shared_ptr<UIView>> EssencePictureDetailViewController::viewForFooterInSection(
    UITableView&, qint64) {
    // Footers get a height but never a view.
    return std::shared_ptr<UIView>();
}

std::shared_ptr<UITableViewCell> EssencePictureDetailViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = EssenceSecondaryAnswerCell::cellWithTableView(table, 0);
    CGRect bounds = cell->bounds();
    bounds.size.width = table.bounds().size.width;
    cell->setBounds(bounds);
    const auto reply = replyAt(indexPath);
    // The flag is cleared on the shared model itself, so it stays false for later uses of that
    // reply.
    if (reply) reply->showLoadMore = false;
    cell->setSecondaryAnswer(reply);
    return cell;
}

// Taps on rows do nothing, but are reported as handled.
Implemented EssencePictureDetailViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath&) {
    return Implemented::yes;
}

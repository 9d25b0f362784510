/*
 * Lists the signed-in user's system messages under a note strip. viewDidLoad builds the strip,
 * pins the table below it and sends the single request. The reply's non-null messages are appended
 * to systemMessages_, then the table reloads and the refresh ends. Row heights are measured on one
 * off-screen cell stored under a fixed key, loaded from its nib when possible.
 */
#include "space/SystemMessageViewController.h"

#include "api/client/APITools.h"
#include "api/records/SystemMessageModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetSystemMessageListResult.h"
#include "api/requests/GetSystemMessageListParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/bases/ListPaging.h"
#include "space/cells/SystemMessageCell.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

namespace {
// This is the only key used in offscreenCells_, so one measuring cell serves every row.
const QString kSizingCellKey = QStringLiteral("SystemMessageCellKey");
constexpr CGFloat kTableGap = 10;
// Set on the table and returned for every row as the estimate. Real heights come from
// heightForRowAtIndexPath.
constexpr CGFloat kEstimatedRowHeight = 90;
}  // namespace

std::shared_ptr<SystemMessageViewController> SystemMessageViewController::create() {
    return std::shared_ptr<SystemMessageViewController>(new SystemMessageViewController());
}

SystemMessageViewController::SystemMessageViewController() = default;
SystemMessageViewController::~SystemMessageViewController() = default;

QString SystemMessageViewController::noteText() {
    return QStringLiteral("展示最近三天的信息");
}

void SystemMessageViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto root = view();

    noteView_ = UIView::create(CGRect(0, 0, width, kNoteHeight));
    noteView_->setBackgroundColor(palette::background());
    root->addSubview(noteView_);
    auto line = UIView::create(CGRect(0, 0, width, 0.5));
    // The line sits 5 points below the strip's vertical middle.
    line->setCenter(CGPoint(width / 2, kNoteHeight / 2 + 5));
    line->setBackgroundColor(palette::faint());
    noteView_->addSubview(line);
    // Over the line's middle, so the text interrupts it.
    auto note = UILabel::create(CGRect(0, 0, width - 200, 20));
    // The label shares the strip's background, so it hides the line's middle. Being 200 narrower
    // than the screen, it leaves 100 points of line visible on each side.
    note->setCenter(line->center());
    note->setBackgroundColor(palette::background());
    textstyle::greyCaption().apply(*note);
    note->setTextAlignment(NSTextAlignment::center);
    note->setText(noteText());
    noteView_->addSubview(note);

    auto table = tableView();
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table->setBackgroundColor(palette::background());
    table->setEstimatedRowHeight(kEstimatedRowHeight);
    table->remakeConstraints([&](ConstraintMaker& m) {
        // The table starts kNoteHeight + 10 from the top, leaving a kTableGap gap below the strip.
        // Its other edges fill the view.
        m.top().equalTo(static_cast<const UIView*>(root.get())).offset(kNoteHeight + kTableGap);
        m.left().right().bottom().equalTo(static_cast<const UIView*>(root.get()));
    });
    getSystemMessage();
}

void SystemMessageViewController::getSystemMessage() {
    APITools::GetSystemMessageListWithParam(
        GetSystemMessageListParam::paramWithUserId(AppDelegate::user()->userid),
        weakGuard(shared_from_this(),
                  [this](const std::shared_ptr<GetSystemMessageListResult>& result) {
                      // When the helper reports an unreadable reply, the callback stops here: no
                      // rows change and no reload happens.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      if (result->success())
                          for (const auto& message : result->data)
                              if (message) systemMessages_.append(message);
                      tableView()->reloadData();
                      // Runs after the reload even when success() is false, so the refresh state
                      // always ends on a readable reply.
                      endRefresh();
                  }),
        weakGuard(shared_from_this(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

std::shared_ptr<SystemMessageModel> SystemMessageViewController::messageAt(const IndexPath& indexPath) const {
    if (indexPath.row() < 0 || indexPath.row() >= systemMessages_.size()) return nullptr;
    return systemMessages_[indexPath.row()];
}

std::shared_ptr<SystemMessageCell> SystemMessageViewController::sizingCell() {
    // A reference into the map, so a cell made on the first call is stored for later calls.
    auto& cell = offscreenCells_[kSizingCellKey];
    if (!cell) {
        // The nib is registered on demand when startup registration has not yet happened.
        if (!UINib::contains(SystemMessageCell::nibName())) SystemMessageCell::registerNib();
        const auto views = UINib::loadNibNamed(SystemMessageCell::nibName());
        // The nib's last view is taken as the cell. If there is none, or it is not a
        // SystemMessageCell, a cell built in code is used instead.
        cell = views.empty() ? nullptr : std::dynamic_pointer_cast<SystemMessageCell>(views.back());
        if (!cell) cell = SystemMessageCell::create();
    }
    return cell;
}

DelegateAnswer<qint64> SystemMessageViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 SystemMessageViewController::numberOfRowsInSection(UITableView&, qint64) {
    return systemMessages_.size();
}

DelegateAnswer<CGFloat> SystemMessageViewController::estimatedHeightForRowAtIndexPath(UITableView&,
                                                                                      const IndexPath&) {
    return kEstimatedRowHeight;
}

DelegateAnswer<CGFloat> SystemMessageViewController::heightForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    const auto message = messageAt(indexPath);
    if (!message) return 0.0;
    auto cell = sizingCell();
    cell->setMessage(message);
    const CGFloat width = table.bounds().width();
    // The cell takes the table's width and keeps its own height. Its constraints then lay out the
    // text at the real row width, so wrapping matches the shown row.
    cell->setBounds(CGRect(0, 0, width, cell->bounds().height()));
    cell->setNeedsUpdateConstraints();
    cell->updateConstraintsIfNeeded();
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    // The height is measured at that width; for example, a table 320 wide measures each message at
    // 320.
    return cell->fittingSizeAtWidth(width).height;
}

std::shared_ptr<UITableViewCell> SystemMessageViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // Each cell comes from the table's reuse through the cell class's helper, and the row's
    // message is set on every use.
    auto cell = SystemMessageCell::CellWithTableView(table);
    cell->setMessage(messageAt(indexPath));
    return cell;
}

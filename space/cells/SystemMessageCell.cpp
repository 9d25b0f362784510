/*
 * Builds a system message row, either in code or from its registered resource. create lays out
 * three labels, awakeFromNib styles them, and setMessage fills them. layoutSubviews then fixes the
 * content label's wrap width so the row's height can follow its text. The row keeps only weak
 * pointers to its labels, so each use locks them first and skips a label that no longer exists.
 */
#include "space/cells/SystemMessageCell.h"

#include "api/records/SystemMessageModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kSystemMessageInset = 15;
}  // namespace

std::shared_ptr<SystemMessageCell> SystemMessageCell::create() {
    // The constructor is protected, so the row is made through new and handed straight to a
    // shared_ptr.
    auto cell = std::shared_ptr<SystemMessageCell>(new SystemMessageCell());
    UIView* content = cell->contentView();
    const UIView* box = content;
    auto title = UILabel::create();
    auto time = UILabel::create();
    auto text = UILabel::create();
    content->addSubview(title);
    content->addSubview(time);
    content->addSubview(text);
    const UIView* timeView = time.get();
    const UIView* titleView = title.get();
    // The time sits 12 from the top and 15 from the right. The title is centred on it and stops at
    // least 10 before it, so a long sender name cannot run into the time.
    time->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(box).offset(12);
        m.right().equalTo(box).offset(-kSystemMessageInset);
    });
    title->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(box).offset(kSystemMessageInset);
        m.centerY().equalTo(timeView);
        m.right().lessOrEqual(timeView->leftAnchor()).offset(-10);
    });
    text->makeConstraints([&](ConstraintMaker& m) {
        // Under the line even when the title is empty.
        m.top().greaterOrEqual(titleView->bottomAnchor()).offset(8);
        m.top().greaterOrEqual(timeView->bottomAnchor()).offset(8);
        // The text spans the width minus 15 on each side and ends 12 above the bottom; this bottom
        // edge gives the row its height.
        m.left().right().equalTo(box).inset(kSystemMessageInset);
        m.bottom().equalTo(box).offset(-12);
    });
    cell->titleLabel_ = title;
    cell->timeLabel_ = time;
    cell->contentLabel_ = text;
    return cell;
}

std::shared_ptr<SystemMessageCell> SystemMessageCell::CellWithTableView(UITableView&) {
    // Without the resource the row is made in code, awake all the same.
    auto cell = nib_row::loadOrMake<SystemMessageCell>(nibName(), [] { return create(); });
    return cell;
}

// The resource name doubles as the reuse identifier.
SystemMessageCell::SystemMessageCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
SystemMessageCell::~SystemMessageCell() = default;

QString SystemMessageCell::nibName() {
    return QStringLiteral("SystemMessageCell");
}

void SystemMessageCell::registerNib() {
    nib_row::registerCreated<SystemMessageCell>(nibName());
}

void SystemMessageCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto title = titleLabel_.lock()) {
        textstyle::inkCallout().apply(*title);
    }
    if (auto time = timeLabel_.lock()) {
        textstyle::lightFootnote().apply(*time);
    }
    if (auto text = contentLabel_.lock()) {
        textstyle::lightFootnote().apply(*text);
        // Zero lines lets the message wrap without limit.
        text->setNumberOfLines(0);
    }
}

void SystemMessageCell::setMessage(const std::shared_ptr<SystemMessageModel>& message) {
    message_ = message;
    // A null message clears all three labels.
    if (auto title = titleLabel_.lock()) title->setText(message ? message->username : QString());
    if (auto time = timeLabel_.lock()) time->setText(message ? message->create_time : QString());
    if (auto text = contentLabel_.lock()) text->setText(message ? message->content : QString());
    setNeedsLayout();
}

void SystemMessageCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    contentView()->layoutIfNeeded();
    // Wrap at the width the constraints gave the label.
    auto text = contentLabel_.lock();
    // Returns once the wrap width already equals the label's width, so the extra layout pass below
    // runs only when that width has changed.
    if (!text || text->preferredMaxLayoutWidth() == text->bounds().width()) return;
    text->setPreferredMaxLayoutWidth(text->bounds().width());
    contentView()->setNeedsLayout();
    contentView()->layoutIfNeeded();
}

/*
 * Adds the check button and avatar to a follow-list row. In awakeFromNib it wires the button to
 * flip its selected state and report it to the check block.
 */
#include "social/cells/AttentionMarkableCell.h"

#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIButton.h"
#include "social/views/AttentionEditBar.h"

AttentionMarkableCell::AttentionMarkableCell(const QString& reuseIdentifier)
    : AvatarTitleCell(reuseIdentifier) {}
AttentionMarkableCell::~AttentionMarkableCell() = default;

void AttentionMarkableCell::addCheckAndIcon() {
    // The content view owns the check button; the cell keeps only a weak reference to it.
    checkButton_ = AttentionEditBar::addCheckButton(*contentView());
    addIcon(AttentionEditBar::kNormalIconLeading);
}

void AttentionMarkableCell::awakeFromNib() {
    AvatarTitleCell::awakeFromNib();
    // If addCheckAndIcon never ran, the lock fails and no target is added.
    if (auto check = checkButton_.lock())
        check->addTarget(std::static_pointer_cast<AttentionMarkableCell>(shared_from_this()),
                         &AttentionMarkableCell::checkButtonClick,
                         UIControlEvents(UIControlEvent::touchUpInside));
}

void AttentionMarkableCell::checkButtonClick(UIButton& button) {
    button.setSelected(!button.isSelected());
    if (checkBlock_) {
        // The cell and the block are copied before the call, so the call still works if the block
        // replaces checkBlock_ or releases the cell.
        auto keep = shared_from_this();
        auto block = checkBlock_;
        block(button.isSelected());
    }
}

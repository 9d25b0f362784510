#pragma once
#include "social/cells/AvatarTitleCell.h"

#include <functional>
#include <memory>

class CADisplayLink;
class UIButton;

// A row of the follow lists (users, roles): the avatar row with the check
// button shown in edit mode before the avatar.
class AttentionMarkableCell : public AvatarTitleCell {
public:
    using CheckBlock = std::function<void(bool checked)>;

    ~AttentionMarkableCell() override;

    UIButton* checkButton() const { return checkButton_.lock().get(); }
    void setCheckBlock(CheckBlock block) { checkBlock_ = std::move(block); }
    // Kept for its name only; nothing drives it.
    std::shared_ptr<CADisplayLink> link() const { return link_; }

    void awakeFromNib() override;
    void checkButtonClick(UIButton& button);

protected:
    explicit AttentionMarkableCell(const QString& reuseIdentifier);

    // The check button and the avatar, the row's first views.
    void addCheckAndIcon();

private:
    std::weak_ptr<UIButton> checkButton_;
    CheckBlock checkBlock_;
    std::shared_ptr<CADisplayLink> link_;
};

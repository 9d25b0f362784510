#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class UILabel;

// What the rows of a followed user's news are built on: a 7 pt grey rule
// across the top and the user's name in blue 10 under it, 12 in from the
// left. A row adds what the user did under the name.
class AttentionOtherUserCell : public UITableViewCell {
public:
    ~AttentionOtherUserCell() override;

    static constexpr CGFloat kRowInset = 12;

    UIView* topLineView() const { return topLineView_.lock().get(); }
    UILabel* otherUserNameLabel() const { return otherUserNameLabel_.lock().get(); }

protected:
    explicit AttentionOtherUserCell(const QString& reuseIdentifier);

    // The content hung from the row's top, the rule and the name
    // `nameHeight` high; returns the name for the row to place more by.
    std::shared_ptr<UILabel> addLineAndName(CGFloat nameHeight);
    // The rule's grey and the name's blue at `nameFontSize` pt.
    void styleLineAndName(CGFloat nameFontSize);

private:
    std::weak_ptr<UIView> topLineView_;
    std::weak_ptr<UILabel> otherUserNameLabel_;
};

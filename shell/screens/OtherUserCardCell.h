#pragma once
#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;
class UIView;

// A row of another user's card list: the role's round picture at the left,
// its name beside it and a hairline under the row, 15 pt in from both
// sides. What a row shows after the name is its own.
class OtherUserCardCell : public UITableViewCell {
public:
    ~OtherUserCardCell() override;

    static constexpr CGFloat kRowHeight = 65;
    static constexpr CGFloat kPhotoSide = 45;
    static constexpr CGFloat kInset = 15;

    UIView* bottomLineView() const { return bottomLineView_.get(); }
    UIImageView* roleHeaderImageView() const;
    UILabel* roleNameLabel() const;

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    explicit OtherUserCardCell(const QString& reuseIdentifier);
    // Picture and name, the first of the row's views.
    void buildPhotoAndName();
    // The role's picture, the placeholder while it loads or when it has none.
    void loadPhoto(const QString& url);
    // The name after the picture, centred, as wide as it needs up to `end`.
    void placeName(CGFloat end);
    CGFloat nameX() const;

private:
    std::shared_ptr<UIView> bottomLineView_;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
};

#pragma once

#include "platform/ui/UIButton.h"

// A tag of the asking screen (a category, or a picture source): light grey
// title, accent when selected, a rounded border that the screen colours
// green or accent. Its wrapping row wants it 30 high whatever its font.
class CategoryTagButton : public UIButton {
public:
    static std::shared_ptr<CategoryTagButton> create(const QString& title, CGFloat fontSize = 0);

    static constexpr CGFloat kHeight = 30;
    static constexpr CGFloat kRadius = 15;

    // The border in the accent colour when selected, in green otherwise.
    void updateBorder();
    // Selects or unselects and colours the border to match.
    void setChosen(bool chosen);

    CGSize intrinsicContentSize() const override;
    // Fixed at a size instead of its own (both picture buttons take one size).
    void setFixedSize(CGSize size) { fixedSize_ = size; }

protected:
    CategoryTagButton();

private:
    CGSize fixedSize_;
};

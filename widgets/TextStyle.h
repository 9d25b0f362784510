#pragma once

#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

class UIButton;

// A text look: the system font at a size, plain or bold, in a colour. The
// app's shared looks are named in widgets/TextStyles.h; a screen applies one
// to a label, field or text view, or to a button's title.
class TextStyle {
public:
    TextStyle(CGFloat size, const UIColor& color, bool bold = false)
        : size_(size), color_(color), bold_(bold) {}

    CGFloat size() const { return size_; }
    bool isBold() const { return bold_; }
    UIColor color() const { return color_; }
    UIFont font() const;

    // Font and text colour of a label, field or text view, through the
    // text's own setters (a subclass may add to them).
    template <class Text>
    void apply(Text& text) const {
        text.setFont(font());
        text.setTextColor(color_);
    }
    // A button's title: its label's font and its title colour when normal.
    void applyTitle(UIButton& button) const;

private:
    CGFloat size_;
    UIColor color_;
    bool bold_;
};

#pragma once

#include "platform/foundation/Signal.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIView.h"

#include <array>
#include <memory>
#include <optional>

// Static text: plain (in the label's font, colour and alignment) or
// attributed (runs that set no font or colour take the label's).
//
// Lines: `numberOfLines` (1 by default, 0 = any) wrap by word, or by
// character with byCharWrapping; the last line shown is cut with an ellipsis
// when the mode truncates (the default) and clipped otherwise. A one-line
// label with adjustsFontSizeToFitWidth shrinks its fonts to the width, down
// to minimumScaleFactor. The text is centred vertically in the rectangle
// drawTextInRect is given; textRectForBounds answers the text's own rectangle.
// Measuring (sizeThatFits, intrinsicContentSize) and drawing use the same
// layout. Labels take no touches by default.
class UILabel : public UIView {
public:
    static std::shared_ptr<UILabel> create(const CGRect& frame = CGRect());

    QString text() const;
    void setText(const QString& text);
    // None unless set; setting plain text clears it.
    const std::optional<NSAttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(const NSAttributedString& text);
    // The text as drawn: attributed, or plain with the label's look.
    NSAttributedString displayText() const;

    UIFont font() const { return font_; }
    void setFont(const UIFont& font);
    UIColor textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    UIColor highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const UIColor& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // A crisp copy of the text under it; nil colour = none.
    UIColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const UIColor& color);
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor);
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);

    // The text's rectangle within `bounds` at the bounds' origin (lines as
    // limited; 0 = any).
    virtual CGRect textRectForBounds(const CGRect& bounds, int numberOfLines) const;
    // Draws the text centred vertically in `rect`.
    virtual void drawTextInRect(QPainter& painter, const CGRect& rect);

    // The font scale used in a width (1 unless shrinking to fit).
    CGFloat fontScaleForWidth(CGFloat width) const;
    // The text's size on one line of any length, at the label's font.
    CGSize oneLineSize() const;

    void drawRect(QPainter& painter) override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    QString driverText() const override { return text(); }

    // Fires with the new text whenever text or attributed text is set to a
    // different value.
    Signal<QString> textChanged;

protected:
    explicit UILabel(const CGRect& frame);
    // The layout parameters for a box of this size.
    TextLayout::Params layoutParams(CGSize size, int numberOfLines) const;
    // What drawTextInRect passes to the layout's draw.
    virtual TextLayout::DrawOptions drawOptions() const;
    // Where drawTextInRect puts the top of text `textHeight` tall in `rect`:
    // centred.
    virtual CGFloat textTopInRect(const CGRect& rect, CGFloat textHeight) const;
    void textDidChange(const QString& oldText);
    // The layout of the text in a box of this size, kept until the text or a
    // setting that shapes it changes: a frame measures and draws the same
    // label several times.
    std::shared_ptr<const TextLayout> textLayout(CGSize size, int numberOfLines, CGFloat fontScale) const;

private:
    struct KeptTextLayout {
        CGSize size;
        int numberOfLines = 0;
        CGFloat fontScale = 1;
        std::shared_ptr<const TextLayout> layout;
    };
    void forgetTextLayouts();

    mutable std::array<KeptTextLayout, 3> keptLayouts_;
    mutable size_t nextKeptLayout_ = 0;
    QString text_;
    std::optional<NSAttributedString> attributed_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    UIColor highlightedTextColor_;
    bool highlighted_ = false;
    UIColor shadowColor_;
    CGSize shadowOffset_{0, -1};
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    bool adjustsFontSize_ = false;
    CGFloat minimumScaleFactor_ = 0;
    CGFloat preferredMaxLayoutWidth_ = 0;
};

#pragma once

#include "platform/ui/UILabel.h"

class LinkLabel;

class LinkLabelDelegate {
public:
    virtual ~LinkLabelDelegate() = default;
    virtual void linkLabelDidSelectLink(LinkLabel& label, const QVariant& payload) = 0;
    virtual void linkLabelDidLongPressLink(LinkLabel& label, const QVariant& payload) {
        Q_UNUSED(label);
        Q_UNUSED(payload);
    }
};

// A label whose text holds tappable links over UTF-16 ranges, each with a
// payload. Links draw in `linkColor` (no underline unless the text asks); a
// pressed link draws in the highlighted colour with the highlighted shadow. A
// tap released on the link it began on tells the delegate; a press held for
// half a second reports a long press instead. It takes touches; touches
// outside links pass up the responder chain as usual.
class LinkLabel : public UILabel {
public:
    static std::shared_ptr<LinkLabel> create(const CGRect& frame = CGRect());

    // A link over a range of the current text (clamped; empty skipped).
    // Setting new text removes the links.
    void addLink(NSRange range, const QVariant& payload);

    UIColor linkColor() const { return linkColor_; }
    void setLinkColor(const UIColor& color);
    UIColor highlightedLinkColor() const { return highlightedLinkColor_; }
    void setHighlightedLinkColor(const UIColor& color);
    UIColor highlightedShadowColor() const { return highlightedShadowColor_; }
    void setHighlightedShadowColor(const UIColor& color);

    void setDelegate(std::weak_ptr<LinkLabelDelegate> delegate) { delegate_ = std::move(delegate); }

    // Where the text sits in a taller label (centred by default).
    enum class VerticalAlignment { top, center, bottom };
    VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(VerticalAlignment alignment);

    // The link under a point of the label (bounds coordinates).
    std::optional<QVariant> linkAtPoint(CGPoint point, NSRange* range = nullptr) const;
    std::optional<NSRange> pressedLink() const { return pressed_; }

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    explicit LinkLabel(const CGRect& frame);
    TextLayout::DrawOptions drawOptions() const override;
    CGFloat textTopInRect(const CGRect& rect, CGFloat textHeight) const override;

private:
    void setPressed(std::optional<NSRange> range);
    void longPressed();

    UIColor linkColor_ = UIColor::colorWithRed(47 / 255.0, 172 / 255.0, 230 / 255.0);
    UIColor highlightedLinkColor_;
    UIColor highlightedShadowColor_;
    std::weak_ptr<LinkLabelDelegate> delegate_;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::center;
    std::optional<NSRange> pressed_;
    std::optional<QVariant> pressedPayload_;
    bool longPressSent_ = false;
};

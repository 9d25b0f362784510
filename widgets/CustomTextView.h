#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/UITextView.h"

#include <optional>

class UILabel;

// A text view that shows a placeholder while it holds no text.
class CustomTextView : public UITextView {
public:
    static std::shared_ptr<CustomTextView> create(const CGRect& frame = CGRect());

    QString placehoder() const { return placehoder_; }
    void setPlacehoder(const QString& text);
    UIColor placehoderColor() const { return placehoderColor_; }
    void setPlacehoderColor(const UIColor& color);
    // Goes straight to the label: reading it back gives 0.
    qint64 placehodertextAlignment() const { return 0; }
    void setPlacehodertextAlignment(qint64 alignment);
    // Wins over the plain placeholder for the label's height.
    const std::optional<NSAttributedString>& attributePlacehoder() const { return attributePlacehoder_; }
    void setAttributePlacehoder(const std::optional<NSAttributedString>& text);
    UILabel* placehoderLabel() const { return label_.get(); }

    // Text and placeholder share the font.
    void setFont(const UIFont& font);
    void setText(const QString& text);
    // The string of an attributed text (runs take the view's look).
    void setAttributedText(const NSAttributedString& text);

    void layoutSubviews() override;

protected:
    explicit CustomTextView(const CGRect& frame);

private:
    void updatePlaceholder();

    std::shared_ptr<UILabel> label_;
    QString placehoder_;
    UIColor placehoderColor_;
    std::optional<NSAttributedString> attributePlacehoder_;
    Lifetime lifetime_;  // last: observers end first
};

/*
 * Keeps a placeholder label inside a text view, visible only while the view has no text. Typing
 * reaches updatePlaceholder through the text-change notification observed in create, and changes
 * from code reach it through textChanged and the setText overrides; it hides the label whenever
 * hasText is true. The label shares the view's font through setFont, and layoutSubviews sizes it
 * to the measured placeholder, 6 in from the left and 8 down from the top. Both observers are tied
 * to lifetime_, which ends them before the other members go.
 */
#include "widgets/CustomTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<CustomTextView> CustomTextView::create(const CGRect& frame) {
    auto view = std::shared_ptr<CustomTextView>(new CustomTextView(frame));
    CustomTextView* raw = view.get();
    // The observer is added here, not in the constructor, because addObserver takes the view's
    // shared pointer, which exists only once construction is done; the closure captures just the
    // raw pointer, and lifetime_ ends it with the view.
    NotificationCenter::defaultCenter().addObserver(raw->lifetime_, UITextViewTextDidChangeNotification, view,
                                                    [raw](const Notification&) { raw->updatePlaceholder(); });
    return view;
}

CustomTextView::CustomTextView(const CGRect& frame)
    : UITextView(frame), label_(UILabel::create()), placehoderColor_(palette::faint()) {
    setBackgroundColor(palette::clear());
    label_->setNumberOfLines(0);
    label_->setBackgroundColor(palette::clear());
    label_->setTextColor(placehoderColor_);
    addSubview(label_);
    setFont(textfont::body());
    // Sets from code do not post the notification; this covers every change.
    textChanged.connect(lifetime_, [this] { updatePlaceholder(); });
}

void CustomTextView::setPlacehoder(const QString& text) {
    placehoder_ = text;
    label_->setText(text);
    setNeedsLayout();
}

void CustomTextView::setPlacehoderColor(const UIColor& color) {
    placehoderColor_ = color;
    label_->setTextColor(color);
}

void CustomTextView::setPlacehodertextAlignment(qint64 alignment) {
    label_->setTextAlignment(
        NSTextAlignment(std::clamp<qint64>(alignment, 0, qint64(NSTextAlignment::natural))));
}

void CustomTextView::setAttributePlacehoder(const std::optional<NSAttributedString>& text) {
    attributePlacehoder_ = text;
    if (text) label_->setAttributedText(*text);
    setNeedsLayout();
}

void CustomTextView::setFont(const UIFont& font) {
    UITextView::setFont(font);
    label_->setFont(font);
    setNeedsLayout();
}

void CustomTextView::setText(const QString& text) {
    UITextView::setText(text);
    updatePlaceholder();
}

void CustomTextView::setAttributedText(const NSAttributedString& text) {
    UITextView::setText(text.string());
    updatePlaceholder();
}

void CustomTextView::updatePlaceholder() {
    label_->setHidden(hasText());
}

void CustomTextView::layoutSubviews() {
    UITextView::layoutSubviews();
    // The label is 12 narrower than the view, matching its x of 6 on each side: a 320-wide view
    // gives a 308-wide label.
    const CGFloat width = bounds().size.width - 12;
    CGFloat height = 0;
    // A null placeholder leaves the height at 0; a placeholder set to an empty string is still
    // measured.
    if (!placehoder_.isNull()) {
        NSTextAttributes attributes;
        attributes.font = label_->font();
        height = TextMeasure::boundingRect(placehoder_, CGSize(width, 0), TextMeasure::usesLineFragmentOrigin,
                                           attributes)
                     .size.height;
    }
    // When an attributed placeholder is set, its height replaces the plain one, measured with no
    // width bound.
    if (attributePlacehoder_)
        height = TextMeasure::boundingRect(*attributePlacehoder_, CGSize(), 0).size.height;
    label_->setFrame(CGRect(6, 8, width, height));
}

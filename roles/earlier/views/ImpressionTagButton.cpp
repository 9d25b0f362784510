/*
 * Draws one impression chip as a button holding two centred labels. setImpressionTag copies fonts,
 * colours and text from the tag. layoutSubviews sizes the text part to its measured width plus
 * insets on both sides, and puts the count part right after it when the tag shows a number. Both
 * parts switch between normal and selected background colours whenever the selection changes.
 */
#include "roles/earlier/views/ImpressionTagButton.h"

#include "platform/ui/UILabel.h"
#include "widgets/helpers/StringExtension.h"

std::shared_ptr<ImpressionTagButton> ImpressionTagButton::create(const CGRect& frame) {
    // The labels are made here, so setImpressionTag and layoutSubviews can rely on both existing
    // for every button made through create.
    auto button = std::shared_ptr<ImpressionTagButton>(new ImpressionTagButton(frame));
    button->textLabel_ = UILabel::create();
    button->textLabel_->setTextAlignment(NSTextAlignment::center);
    button->addSubview(button->textLabel_);
    button->numberLabel_ = UILabel::create();
    button->numberLabel_->setTextAlignment(NSTextAlignment::center);
    button->addSubview(button->numberLabel_);
    return button;
}

ImpressionTagButton::ImpressionTagButton(const CGRect& frame) : UIButton(frame) {}
ImpressionTagButton::~ImpressionTagButton() = default;

void ImpressionTagButton::setImpressionTag(const std::shared_ptr<ImpressionTag>& tag) {
    impressionTag_ = tag;
    // A null tag blanks both labels but keeps the old colours and frames, since paintBackgrounds
    // and layoutSubviews return early without a tag.
    if (!tag) {
        textLabel_->setText(QString());
        numberLabel_->setText(QString());
        setNeedsLayout();
        return;
    }
    setBackgroundColor(tag->textBackgroundColor);
    textLabel_->setFont(tag->font);
    textLabel_->setTextColor(tag->textColor);
    textLabel_->setText(tag->text);
    numberLabel_->setFont(tag->font);
    numberLabel_->setTextColor(tag->numberColor);
    numberLabel_->setText(tag->numberText());
    paintBackgrounds();
    setNeedsLayout();
}

void ImpressionTagButton::setSelected(bool selected) {
    UIButton::setSelected(selected);
    paintBackgrounds();
}

void ImpressionTagButton::paintBackgrounds() {
    if (!impressionTag_) return;
    const bool selected = isSelected();
    textLabel_->setBackgroundColor(selected ? impressionTag_->selectedTextBackgroundColor
                                            : impressionTag_->textBackgroundColor);
    numberLabel_->setBackgroundColor(selected ? impressionTag_->selectedNumberBackgroundColor
                                              : impressionTag_->numberBackgroundColor);
}

void ImpressionTagButton::layoutSubviews() {
    UIButton::layoutSubviews();
    if (!impressionTag_) return;
    const CGSize limit = bounds().size;
    const CGFloat height = limit.height;
    const CGFloat insets = impressionTag_->insets;
    const CGSize textSize =
        StringExtension::ContentSize(impressionTag_->text, limit, impressionTag_->font, 0);
    // Example: text measured 40 wide with insets 5 gives a 50 pt text part at x 0; a count
    // measured 12 wide then starts at 50 and is 22 wide. The button's own frame, set by the tag
    // view, is not changed here.
    textLabel_->setFrame(CGRect(0, 0, textSize.width + 2 * insets, height));
    if (impressionTag_->showsNumber()) {
        const CGSize numberSize =
            StringExtension::ContentSize(impressionTag_->numberText(), limit, impressionTag_->font, 0);
        numberLabel_->setFrame(CGRect(textLabel_->frame().maxX(), 0, numberSize.width + 2 * insets, height));
    } else {
        numberLabel_->setFrame(CGRect());
    }
}

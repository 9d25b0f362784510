/*
 * Builds the search title view: a rounded search field with a magnifier at its left and a cancel
 * button to its right, all kHeight tall. create() sets the view's frame first, and build() then
 * places both parts from that width, so the frame must exist before build() runs. Callers reach
 * the field and the button through the accessors to attach their own targets and delegate.
 */
#include "search/views/SearchTitleView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

std::shared_ptr<SearchTitleView> SearchTitleView::create(CGFloat width, const QString& placeholder) {
    std::shared_ptr<SearchTitleView> view(new SearchTitleView(CGRect(0, 0, width, kHeight)));
    view->build(placeholder);
    return view;
}

SearchTitleView::SearchTitleView(const CGRect& frame) : UIView(frame) {}
SearchTitleView::~SearchTitleView() = default;

void SearchTitleView::build(const QString& placeholder) {
    const CGFloat width = frame().size.width;
    // For a width of 365, the field spans 0 to 305 and the 50-wide button starts at 305, leaving
    // 10 free at the right end.
    cancelButton_ = UIButton::create(CGRect(width - kCancelInset, 0, kCancelWidth, kHeight));
    cancelButton_->setTitle(QStringLiteral("取消"), UIControlState::normal);
    cancelButton_->setTitleColor(palette::background(), UIControlState::normal);

    searchFiled_ = UITextField::create(CGRect(0, 0, width - kCancelInset, kHeight));
    auto magnifier = UIButton::create(CGRect(0, 0, 20, 15));
    magnifier->setImage(PictureOrPlaceholder::named(QStringLiteral("search-256"), CGSize(15, 15)),
                        UIControlState::normal);
    // Moves the 15-wide icon 5 to the right inside its 20-wide button, so it does not touch the
    // field's edge.
    magnifier->setImageEdgeInsets(UIEdgeInsets(0, 5, 0, 0));
    searchFiled_->setLeftView(magnifier);
    searchFiled_->setLeftViewMode(UITextFieldViewMode::always);
    searchFiled_->setReturnKeyType(UIReturnKeyType::search);
    searchFiled_->setClearButtonMode(UITextFieldViewMode::whileEditing);
    searchFiled_->layer()->setCornerRadius(5);
    searchFiled_->setBackgroundColor(palette::background());
    searchFiled_->setPlaceholder(placeholder);
    addSubview(searchFiled_);
    addSubview(cancelButton_);
}

#pragma once
#include "platform/ui/UIView.h"

class UIButton;
class UITextField;

// The search screens' title view: the search field with its magnifier and a
// white "取消" button at its right end, 30 high.
class SearchTitleView : public UIView {
public:
    static std::shared_ptr<SearchTitleView> create(CGFloat width, const QString& placeholder);
    ~SearchTitleView() override;

    static constexpr CGFloat kHeight = 30;
    static constexpr CGFloat kCancelWidth = 50;
    // The cancel button stands this far from the right end; the field fills
    // the width up to it.
    static constexpr CGFloat kCancelInset = 60;

    const std::shared_ptr<UITextField>& searchFiled() const { return searchFiled_; }
    const std::shared_ptr<UIButton>& cancelButton() const { return cancelButton_; }

protected:
    explicit SearchTitleView(const CGRect& frame);

private:
    void build(const QString& placeholder);

    std::shared_ptr<UITextField> searchFiled_;
    std::shared_ptr<UIButton> cancelButton_;
};

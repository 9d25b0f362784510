#pragma once

#include "platform/ui/UINib.h"
#include "platform/ui/UIView.h"

#include <functional>

class TimeOptionView;
class UIButton;

// What the time-only filter popups of the own lists share: a white panel
// with the time panel on top and "取消" and "确认" along its foot, in the
// participation popups' look. Cancel runs cancelHandler; what confirm does
// is each popup's own.
class AttendTimePopupView : public UIView {
public:
    std::function<void()> cancelHandler;
    std::function<void()> confirmHandler;

    std::shared_ptr<TimeOptionView> timeOptionView() const { return timeOptionView_.lock(); }
    std::shared_ptr<UIButton> cancelButton() const { return cancelButton_.lock(); }
    std::shared_ptr<UIButton> confirmButton() const { return confirmButton_.lock(); }

    // Runs cancelHandler when set; stores nothing.
    virtual void cancelClik(UIButton& sender);
    virtual void confirmClick(UIButton& sender) = 0;

    void awakeFromNib() override;

protected:
    // The resource's frame: 280 x 235, the time panel 150 high.
    static CGRect resourceFrame() { return CGRect(0, 0, 280, 235); }
    explicit AttendTimePopupView(const CGRect& frame);
    void buildResourceViews();

    // The last view of the resource `name` as T, registering the resource first when needed.
    template <class T>
    static std::shared_ptr<T> loadFromNib(const QString& name, UINib::Factory make) {
        if (!UINib::contains(name)) UINib::registerNib(name, std::move(make));
        const auto views = UINib::loadNibNamed(name);
        return views.empty() ? nullptr : std::dynamic_pointer_cast<T>(views.back());
    }

private:
    std::weak_ptr<TimeOptionView> timeOptionView_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
};

#pragma once
#include "platform/ui/UIView.h"

class UILabel;

// A dark panel with a role's category and its introduction, the
// introduction's box as tall as its text. Built as the view resource
// "VirtualDescriptionView"; nothing loads it yet.
class VirtualDescriptionView : public UIView {
public:
    // The resource's layout, before it wakes.
    static std::shared_ptr<VirtualDescriptionView> create();
    static QString nibName();  // "VirtualDescriptionView"
    static void registerNib();
    // The last top-level view of the resource, or one made in code.
    static std::shared_ptr<VirtualDescriptionView> virtualDescriptionView();
    ~VirtualDescriptionView() override;

    UILabel* categoryLabel() const { return categoryLabel_.lock().get(); }
    UILabel* descriptionLabel() const { return descriptionLabel_.lock().get(); }
    UIView* descriptionContainerView() const { return descriptionContainerView_.lock().get(); }

    void awakeFromNib() override;
    // Wraps the introduction at its width and fits its box to it.
    void layoutSubviews() override;

protected:
    VirtualDescriptionView();

private:
    std::weak_ptr<UILabel> categoryLabel_;
    std::weak_ptr<UILabel> descriptionLabel_;
    std::weak_ptr<UIView> descriptionContainerView_;
};

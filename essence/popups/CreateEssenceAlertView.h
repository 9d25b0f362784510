#pragma once
#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;

// The prompt that invites a user to make an essence picture: a dimmed
// backdrop, a drawing pointing at the question page's essence button and a
// line on what it makes, under a clear cover that removes the prompt at the
// first tap anywhere. Loaded by others from the "CreateEssenceAlertView" view
// resource (its last top-level view); the caller sets the frame.
class CreateEssenceAlertView : public UIView {
public:
    static std::shared_ptr<CreateEssenceAlertView> createEssenceAlertView();
    static void registerResource();
    ~CreateEssenceAlertView() override;

    // Removes the prompt from its superview; tells nobody.
    void converTap();

    UIView* backdropView() const { return backdrop_.get(); }
    UIImageView* pictureView() const { return pictureView_.get(); }
    UILabel* lineLabel() const { return lineLabel_.get(); }
    UIView* coverView() const { return cover_.get(); }
    void layoutSubviews() override;

protected:
    explicit CreateEssenceAlertView(const CGRect& frame);

private:
    void build();
    std::shared_ptr<UIView> backdrop_;
    std::shared_ptr<UIImageView> pictureView_;
    std::shared_ptr<UILabel> lineLabel_;
    std::shared_ptr<UIView> cover_;
};

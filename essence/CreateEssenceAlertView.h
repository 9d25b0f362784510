#pragma once
#include "platform/ui/UIView.h"

class UIImageView;

// The hint that invites a user to make an essence picture: a drawing over a
// clear background, gone at the first tap anywhere on it. Loaded by others
// from the "CreateEssenceAlertView" view resource.
class CreateEssenceAlertView : public UIView {
public:
    static std::shared_ptr<CreateEssenceAlertView> createEssenceAlertView();
    static void registerResource();
    ~CreateEssenceAlertView() override;

    UIImageView* pictureView() const { return pictureView_.get(); }
    void layoutSubviews() override;

protected:
    explicit CreateEssenceAlertView(const CGRect& frame);

private:
    void build();
    std::shared_ptr<UIImageView> pictureView_;
    std::shared_ptr<UIView> cover_;
};

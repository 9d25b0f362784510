/*
 * Declares the 40-point impressions title bar. Its label and button are held weakly because the
 * view tree owns them, and its only outward event is impressHandler.
 */
#pragma once
#include "platform/ui/UICollectionReusableView.h"

#include <functional>
#include <memory>

class UIButton;
class UILabel;
class VirtualRoleInfoModel;

// The impressions' title bar: "印象(n)" and the add button.
class VirtualRoleInfoImpressHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<VirtualRoleInfoImpressHeaderView> create();
    static QString nibName();  // "VirtualRoleInfoImpressHeaderView"
    static void registerNib();
    ~VirtualRoleInfoImpressHeaderView() override;

    // Used with the main screen's width for the frame the constructor makes.
    static constexpr CGFloat kHeight = 40;

    // Called on each tap of the add button; when unset, taps do nothing.
    std::function<void()> impressHandler;

    const std::shared_ptr<VirtualRoleInfoModel>& virtualRoleInfo() const { return virtualRoleInfo_; }
    void setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info);
    void impressButtonClick();

    UILabel* impressCountLabel() const { return impressCountLabel_.lock().get(); }
    UIButton* impressButton() const { return impressButton_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    VirtualRoleInfoImpressHeaderView();

private:
    std::shared_ptr<VirtualRoleInfoModel> virtualRoleInfo_;
    std::weak_ptr<UILabel> impressCountLabel_;
    std::weak_ptr<UIButton> impressButton_;
};

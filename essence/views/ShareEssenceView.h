#pragma once
#include "shell/share/ShareSlideSheet.h"

#include <functional>

class UIButton;
class UILabel;

// The essence picture's share sheet: "分享到:", a three-column grid of the
// installed platforms, "保存到手机" and "返回", over a dimmed cover. A
// platform leaves it open; save and back close it after their blocks.
class ShareEssenceView : public ShareSlideSheet {
public:
    static std::shared_ptr<ShareEssenceView> create(const CGRect& frame = CGRect());

    std::function<void(quint64 clientType)> selectedClientTypeBlock;
    std::function<void()> saveBlock;
    std::function<void()> backBlock;

    void showInView(const std::shared_ptr<UIView>& host) { showSheetInView(host); }
    void closeView() { closeSheet(); }
    void saveButtonClick();

    UIView* grid() const { return grid_.get(); }
    UIButton* saveButton() const { return saveButton_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }

protected:
    explicit ShareEssenceView(const CGRect& frame);
    void runBackBlock() override {
        if (backBlock) backBlock();
    }

private:
    void layoutUI();
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIView> grid_;
    std::shared_ptr<UIButton> saveButton_;
};

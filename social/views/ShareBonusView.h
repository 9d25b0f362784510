#pragma once
#include "shell/contracts/ShareBonusSheet.h"
#include "shell/share/ShareSlideSheet.h"

class ShrareToolView;

// The honour card's bottom share sheet: a three-column grid of the public
// targets (no WeChat or QQ friend) and "返回", over a dimmed cover.
class ShareBonusView : public ShareSlideSheet, public ShareBonusSheet {
public:
    static std::shared_ptr<ShareBonusView> create(const CGRect& frame = CGRect());

    void layoutUI() override;
    void showInView(const std::shared_ptr<UIView>& host) override { showSheetInView(host); }
    void closeView() override { closeSheet(); }

    ShrareToolView* grid() const { return grid_.get(); }

protected:
    explicit ShareBonusView(const CGRect& frame);
    void runBackBlock() override {
        if (backBlock) backBlock();
    }

private:
    std::shared_ptr<ShrareToolView> grid_;
};

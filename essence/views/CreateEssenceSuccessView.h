#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// The popup after an essence picture was made: "完成", the success picture,
// "生成成功", "(已保存到手机)", a line, "分享到:" and a three-column grid of the
// installed platforms. Slides up from below; a platform leaves it open.
class CreateEssenceSuccessView : public UIView {
public:
    static std::shared_ptr<CreateEssenceSuccessView> create(const CGRect& frame = CGRect());

    std::function<void(quint64 clientType)> selectedClientTypeBlock;
    std::function<void()> completeBlock;

    void showInView(const std::shared_ptr<UIView>& host);
    void closeView();
    void completeButtonClick();
    void coverViewTap();

    UIButton* completeButton() const { return completeButton_.get(); }
    UIView* grid() const { return grid_.get(); }

protected:
    explicit CreateEssenceSuccessView(const CGRect& frame);

private:
    void layoutUI();
    std::shared_ptr<UIButton> completeButton_;
    std::shared_ptr<UIView> grid_;
};

#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;

// The action card of an essence picture: "查看来源", "删除" for those who
// may delete, and a blue bar of "保存" and "分享". Laid out by constraints;
// the caller sizes the card (205 high with "删除", 150 without). It never
// hides itself: each button runs its block.
class EssencePictureAlertView : public UIView {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<EssencePictureAlertView> create(const CGRect& frame = CGRect());
    static std::shared_ptr<EssencePictureAlertView> initWithFrame(const CGRect& frame, bool admin);

    Block originalBlock;
    Block deleteBlock;
    Block saveBlock;
    Block shareBlock;

    bool admin() const { return admin_; }
    UIButton* originalButton() const { return originalButton_.get(); }
    UIButton* deleteButton() const { return deleteButton_.get(); }
    UIButton* saveButton() const { return saveButton_.get(); }
    UIButton* shareButton() const { return shareButton_.get(); }
    UIView* bar() const { return bar_.get(); }

protected:
    explicit EssencePictureAlertView(const CGRect& frame);

private:
    void layoutUIWithAdmin(bool admin);
    std::shared_ptr<UIButton> makeButton(const QString& title, Block EssencePictureAlertView::*block);

    bool admin_ = false;
    std::shared_ptr<UIButton> originalButton_;
    std::shared_ptr<UIButton> deleteButton_;
    std::shared_ptr<UIView> bar_;
    std::shared_ptr<UIButton> saveButton_;
    std::shared_ptr<UIButton> shareButton_;
};

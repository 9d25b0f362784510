#pragma once

#include "platform/kits/ShareKit.h"
#include "platform/ui/UIViewController.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// The local share kit's sheet: a card at the bottom of a dimmed screen that
// shows the composed share (platform, text, picture, link) with "取消" and
// "发送". Presented over full screen; a choice dismisses it and then answers.
class ShareSheetViewController : public UIViewController {
public:
    static std::shared_ptr<ShareSheetViewController> create(const SharePost& post,
                                                            std::function<void(bool send)> done);

    const SharePost& post() const { return post_; }
    UIView* card() const { return card_.get(); }

    // The name shown for a platform key ("微博" for "sina").
    static QString platformTitle(const QString& platform);

    void loadView() override;
    void viewDidLoad() override;
    // A sheet taken down without a choice counts as cancelled.
    ~ShareSheetViewController() override;

private:
    ShareSheetViewController() = default;
    void choose(bool send);

    SharePost post_;
    std::function<void(bool)> done_;
    std::shared_ptr<UIView> card_;
    bool answered_ = false;
};

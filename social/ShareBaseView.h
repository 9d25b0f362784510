#pragma once
#include "platform/ui/UIView.h"
#include "shell/SharePanel.h"

#include <vector>

class UIButton;
class UIImageView;
class UILabel;

// The share panel of the success screens: picture, title, a line, the
// prompt, "分享到:" and a three-column grid of the installed platforms. It
// sets its own height to fit whenever its content changes.
class ShareBaseView : public UIView, public SharePanel {
public:
    static std::shared_ptr<ShareBaseView> create(const CGRect& frame = CGRect());

    static constexpr int kColumns = 3;
    static constexpr CGFloat kCellHeight = 80;
    static constexpr CGFloat kIconSide = 44;

    void setTitle(const QString& title) override;
    void setTitleImage(const QString& imageName) override;
    void setContent(const QString& content) override;
    void setFrame(const CGRect& frame) override;

    QString title() const;
    QString content() const;
    // The grid's buttons, in the order of the platforms offered.
    const std::vector<std::shared_ptr<UIButton>>& clientButtons() const { return clientButtons_; }

protected:
    explicit ShareBaseView(const CGRect& frame);

private:
    void build();
    void relayout();
    void clientTapped(const QString& title);

    std::shared_ptr<UIImageView> titleImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> line_;
    std::shared_ptr<UILabel> contentLabel_;
    std::shared_ptr<UILabel> shareToLabel_;
    std::vector<std::shared_ptr<UIButton>> clientButtons_;
    bool laying_ = false;
};

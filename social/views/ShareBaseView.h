#pragma once
#include "platform/ui/UIView.h"
#include "shell/contracts/SharePanel.h"

#include <vector>

class HeaderButton;
class ShrareToolView;
class UIImageView;
class UILabel;

// The share panel of the success screens: a picture, a title, a line, the
// content, the tip "分享到:" and a three-column grid of the installed
// platforms. It keeps its origin and width and takes the grid's bottom as its
// height.
class ShareBaseView : public UIView, public SharePanel {
public:
    static std::shared_ptr<ShareBaseView> create(const CGRect& frame = CGRect());

    void layoutUI() override;
    void setTitle(const QString& title) override;
    void setTitleImage(const QString& imageName) override;
    void setContent(const QString& content) override;
    void setTip(const QString& tip) override;

    QString title() const;
    QString content() const;
    QString tip() const;
    QString titleImage() const { return titleImage_; }

    UIImageView* titleImageView() const { return titleImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIView* lineView() const { return lineView_.get(); }
    UILabel* contentLabel() const { return contentLabel_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    ShrareToolView* grid() const { return grid_.get(); }
    // The grid's buttons, in the order of the platforms offered.
    const std::vector<std::shared_ptr<HeaderButton>>& clientButtons() const;

protected:
    explicit ShareBaseView(const CGRect& frame);

private:
    QString titleImage_;
    std::shared_ptr<UIImageView> titleImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> lineView_;
    std::shared_ptr<UILabel> contentLabel_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<ShrareToolView> grid_;
};

#pragma once
#include "platform/ui/UIView.h"
#include "shell/ShareSheet.h"

#include <vector>

class UIButton;
class UILabel;

// The bottom share sheet: "邀请好友", a four-column grid of the installed
// platforms and the data source's extra items, and "返回". Shown over a
// dimmed cover; it stays open after a choice.
class ShareView : public UIView, public ShareSheet {
public:
    static std::shared_ptr<ShareView> create(const CGRect& frame = CGRect());

    static constexpr int kColumns = 4;
    static constexpr CGFloat kCellHeight = 90;
    static constexpr double kSlideDuration = 0.25;

    void reloadWithDataSource(std::weak_ptr<ShareSheetDataSource> dataSource) override;
    void showInView(const std::shared_ptr<UIView>& host) override;
    // Slides down and takes the cover away.
    void close();

    // The grid's items: platforms first, then the extra items.
    const std::vector<std::shared_ptr<UIButton>>& itemButtons() const { return items_; }
    UIButton* backButton() const { return backButton_.get(); }
    UIView* cover() const { return cover_.get(); }

protected:
    explicit ShareView(const CGRect& frame);

private:
    std::shared_ptr<UIButton> makeItem(const QString& title, const QString& pictureName, const QString& pictureUrl);
    void layoutItems();

    std::weak_ptr<ShareSheetDataSource> dataSource_;
    std::shared_ptr<UILabel> headingLabel_;
    std::shared_ptr<UIButton> backButton_;
    std::shared_ptr<UIView> cover_;
    std::vector<std::shared_ptr<UIButton>> items_;
};

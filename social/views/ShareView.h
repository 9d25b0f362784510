#pragma once
#include "shell/contracts/ShareSheet.h"
#include "shell/share/ShareSlideSheet.h"

#include <vector>

class HeaderButton;
class ShrareToolView;
class UILabel;

// The bottom share sheet: "邀请好友", a four-column grid of the installed
// platforms followed by the data source's extra items, and "返回". Shown over
// a dimmed cover; it stays open after a choice.
class ShareView : public ShareSlideSheet, public ShareSheet {
public:
    static std::shared_ptr<ShareView> create(const CGRect& frame = CGRect());
    static std::shared_ptr<ShareView> initWithFrame(const CGRect& frame,
                                                    std::weak_ptr<ShareSheetDataSource> dataSource = {});

    void reloadWithDataSource(std::weak_ptr<ShareSheetDataSource> dataSource) override;
    void layoutUI();
    void showInView(const std::shared_ptr<UIView>& host) override { showSheetInView(host); }
    void closeView() override { closeSheet(); }

    const QStringList& moreItems() const { return moreItems_; }
    ShrareToolView* grid() const { return grid_.get(); }
    UILabel* headerLabel() const { return header_.get(); }
    // The grid's buttons: platforms first, then the extra items.
    const std::vector<std::shared_ptr<HeaderButton>>& itemButtons() const;

protected:
    explicit ShareView(const CGRect& frame);
    void runBackBlock() override {
        if (backBlock) backBlock();
    }

private:
    void itemTapped(const QString& title);

    std::weak_ptr<ShareSheetDataSource> dateSource_;
    QStringList moreItems_;
    std::shared_ptr<UILabel> header_;
    std::shared_ptr<ShrareToolView> grid_;
};

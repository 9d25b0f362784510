#pragma once
#include "platform/ui/UICollectionViewCell.h"

class UIImageView;
class UILabel;

// One invitation target: its picture (35 x 35, 20 in, centred in height)
// and its title to the right. From the view resource of its name, built in
// code.
class ShareToFriendCell : public UICollectionViewCell {
public:
    static std::shared_ptr<ShareToFriendCell> create(const CGRect& frame = CGRect());
    static QString nibName();  // "ShareToFriendCell", also its reuse identifier
    static void registerNib();

    // The picture named as the title, and the title.
    void setTitle(const QString& title);

    UIImageView* shareImageView() const { return shareImageView_.get(); }
    UILabel* shareTitleLabel() const { return shareTitleLabel_.get(); }
    void layoutSubviews() override;

protected:
    explicit ShareToFriendCell(const CGRect& frame);

private:
    std::shared_ptr<UIImageView> shareImageView_;
    std::shared_ptr<UILabel> shareTitleLabel_;
};

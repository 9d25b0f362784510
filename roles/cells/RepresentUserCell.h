/*
 * Declares the representative-user collection item: its factory and resource name, its side length
 * and the model setter.
 */
#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <memory>

class UIImageView;
class UILabel;
class VirtualRoleCosplayerModel;

// One representative user: a round head with the praise count over its foot.
class RepresentUserCell : public UICollectionViewCell {
public:
    static std::shared_ptr<RepresentUserCell> create();
    static QString nibName();  // "RepresentUserCell"
    static void registerNib();
    ~RepresentUserCell() override;

    // This is the side of both the item and the round head; the count band sits in its bottom 16
    // points.
    static constexpr CGFloat kSide = 60;

    const std::shared_ptr<VirtualRoleCosplayerModel>& cosplayer() const { return cosplayer_; }
    void setCosplayer(const std::shared_ptr<VirtualRoleCosplayerModel>& cosplayer);

    UIImageView* headerImageView() const { return headerImageView_.lock().get(); }
    UILabel* countLabel() const { return countLabel_.lock().get(); }

    void awakeFromNib() override;

protected:
    RepresentUserCell();

private:
    std::shared_ptr<VirtualRoleCosplayerModel> cosplayer_;
    // These are weak, so the accessors return null once the views are gone.
    std::weak_ptr<UIImageView> headerImageView_;
    std::weak_ptr<UILabel> countLabel_;
};

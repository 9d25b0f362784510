/*
 * Declares the cosplayer strip header, which is its own collection data source and flow-layout
 * delegate, so the strip needs no other object. The result is held strongly and read by index on
 * each cell request and each tap. The label, button and strip are weak outlets owned by the view
 * tree.
 */
#pragma once
#include "platform/ui/UICollectionReusableView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"

#include <functional>
#include <memory>

class GetUserListByRoleResult;
class UIButton;
class UICollectionView;
class UILabel;
class VirtualRoleCosplayerModel;

// The role's top cosplayers: a title and a sideways strip of their heads.
// A tap hands the user's record to the page.
class VirtualRoleRepresentUserListHeaderView : public UICollectionReusableView,
                                               public UICollectionViewDataSource,
                                               public UICollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<VirtualRoleRepresentUserListHeaderView> create();
    static QString nibName();  // "VirtualRoleRepresentUserListHeaderView"
    static void registerNib();
    ~VirtualRoleRepresentUserListHeaderView() override;

    // 130 points tall: a 40-point title row, a 10-point gap, then the strip below.
    static constexpr CGFloat kHeight = 130;

    // Receives the record at the tapped index; when unset, taps are ignored.
    std::function<void(const std::shared_ptr<VirtualRoleCosplayerModel>& user)> didSelectedUserHandler;

    const std::shared_ptr<GetUserListByRoleResult>& result() const { return result_; }
    void setResult(const std::shared_ptr<GetUserListByRoleResult>& result);

    UILabel* tipLabel() const { return tipLabel_.lock().get(); }
    UIButton* topButton() const { return topButton_.lock().get(); }
    UICollectionView* collectionView() const { return collectionView_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    VirtualRoleRepresentUserListHeaderView();

private:
    // Null until setResult is called; until then the strip shows no items.
    std::shared_ptr<GetUserListByRoleResult> result_;
    std::weak_ptr<UILabel> tipLabel_;
    std::weak_ptr<UIButton> topButton_;
    std::weak_ptr<UICollectionView> collectionView_;
};

#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <functional>

class FriendInfoModel;
class UIButton;
class UIImageView;
class UILabel;

// A found user: the round picture (tappable), the name, the praise count
// and the follow button. From the view resource of its name, built in code:
// picture 50 x 50 at (15, 12.5), name at x 75 from y 15, praise from y 42,
// the button 70 x 30 at the right 15 in, a line along the bottom.
class SearchFriendResultCell : public UICollectionViewCell {
public:
    static std::shared_ptr<SearchFriendResultCell> create(const CGRect& frame = CGRect());
    static QString nibName();  // "SearchFriendResultCell", also its reuse identifier
    static void registerNib();

    std::function<void()> tapHeaderHandler;
    std::function<void()> attentionHandler;

    std::shared_ptr<FriendInfoModel> friendModel() const { return friendModel_; }
    void setFriendModel(const std::shared_ptr<FriendInfoModel>& model);

    void headerTap();
    void attentionButtonClick(UIButton& button);

    UIImageView* headerImageView() const { return headerImageView_.lock().get(); }
    UILabel* userNameLabel() const { return userNameLabel_.lock().get(); }
    UILabel* praiseLabel() const { return praiseLabel_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }
    UIView* bottomLineView() const { return bottomLineView_.lock().get(); }

    void layoutSubviews() override;

protected:
    explicit SearchFriendResultCell(const CGRect& frame);

private:
    void build();

    std::shared_ptr<FriendInfoModel> friendModel_;
    std::weak_ptr<UIImageView> headerImageView_;
    std::weak_ptr<UILabel> userNameLabel_;
    std::weak_ptr<UILabel> praiseLabel_;
    std::weak_ptr<UIButton> attentionButton_;
    std::weak_ptr<UIView> bottomLineView_;
};

#pragma once
#include "platform/ui/UINib.h"
#include "platform/ui/UIView.h"
#include "widgets/NibRow.h"

class GetOtherUserInfoResult;
class UIImageView;
class UILabel;

// The header of another user's card list: the user's round picture and
// name, and on the cards that have it a red disc carrying "の" after the
// name. Whatever a layout pass gives it, it keeps itself 100 pt high, so the
// table's header is always that tall.
class OtherUserCardHeaderView : public UIView {
public:
    ~OtherUserCardHeaderView() override;
    // The header of a resource, or one made in code when the resource is missing.
    template <class Header>
    static std::shared_ptr<Header> load(const QString& nibName);

    static constexpr CGFloat kHeight = 100;
    static constexpr CGFloat kAvatarSide = 60;
    static constexpr CGFloat kInset = 20;
    static constexpr CGFloat kGap = 10;
    static constexpr CGFloat kDiscSide = 30;

    std::shared_ptr<GetOtherUserInfoResult> userInfo() const { return userInfo_; }
    void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo);

    UIImageView* roleHeaderImageView() const;
    UILabel* roleNameLabel() const;

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    explicit OtherUserCardHeaderView(const CGRect& frame = CGRect());
    // Picture and name; `withDisc` adds the disc after the name.
    void buildViews(bool withDisc = false);
    // The disc and its "の" (null on a card without the disc): the cards
    // that have one make these public.
    UIImageView* andImageView() const;
    UILabel* andLabel() const { return andLabel_.get(); }

private:
    std::shared_ptr<GetOtherUserInfoResult> userInfo_;
    // Outlets: the views belong to the view tree.
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
    std::weak_ptr<UIImageView> andImageView_;
    std::shared_ptr<UILabel> andLabel_;
};

template <class Header>
std::shared_ptr<Header> OtherUserCardHeaderView::load(const QString& nibName) {
    // Without the resource the header is made in code, awake all the same.
    return nib_row::loadOrMake<Header>(nibName, [] { return Header::create(); });
}

#pragma once
#include "platform/ui/UINib.h"
#include "shell/screens/OtherUserCardHeaderView.h"
#include "widgets/NibRow.h"

class GetOtherUserInfoResult;
class UIImageView;
class UILabel;

// The head of another user's intimacy card: the user's round picture and
// name. Loaded from the view resource of its name.
class OtherUserIntimacyHeaderView : public OtherUserCardHeaderView {
public:
    static std::shared_ptr<OtherUserIntimacyHeaderView> create();
    static QString nibName();  // "OtherUserIntimacyHeaderView"
    static void registerNib();
    // The header of a resource, or one made in code when the resource is missing.
    template <class Header>
    static std::shared_ptr<Header> load(const QString& nibName);
    ~OtherUserIntimacyHeaderView() override;

    static constexpr CGFloat kAvatarSide = 60;
    static constexpr CGFloat kInset = 20;
    static constexpr CGFloat kGap = 10;

    std::shared_ptr<GetOtherUserInfoResult> userInfo() const { return userInfo_; }
    void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo);

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    OtherUserIntimacyHeaderView();
    // Picture and name, then what a subclass adds after the name.
    void buildViews();
    // The room the name may take, and the frame it got.
    virtual CGFloat trailingRoom() const { return 0; }
    virtual void layoutAfterName(const CGRect& nameFrame) { (void)nameFrame; }

private:
    std::shared_ptr<GetOtherUserInfoResult> userInfo_;
    // Outlets: the views belong to the view tree.
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
};

template <class Header>
std::shared_ptr<Header> OtherUserIntimacyHeaderView::load(const QString& nibName) {
    // Without the resource the header is made in code, awake all the same.
    return nib_row::loadOrMake<Header>(nibName, [] { return Header::create(); });
}

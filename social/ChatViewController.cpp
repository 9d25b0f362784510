#include "social/ChatViewController.h"

#include "api/records/UserModel.h"
#include "platform/kits/PluginBoardView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/TextStyles.h"

#include <algorithm>

namespace {
// The plugin board's location item, after album and camera.
constexpr int kChatLocationItemIndex = 2;
}  // namespace

std::shared_ptr<ChatViewController> ChatViewController::create() {
    return std::shared_ptr<ChatViewController>(new ChatViewController());
}

ChatViewController::ChatViewController() = default;
ChatViewController::~ChatViewController() = default;

void ChatViewController::viewDidLoad() {
    ConversationViewController::viewDidLoad();
    auto titleLabel = UILabel::create(CGRect(0, 0, 100, 40));
    titleLabel->setTextAlignment(NSTextAlignment::center);
    textstyle::inverseLargeTitle().apply(*titleLabel);
    titleLabel->setText(userName());
    navigationItem()->setTitleView(titleLabel);
    setInputBarType(0, 0);
    pluginBoardView()->removeItemAtIndex(kChatLocationItemIndex);
    // The kit names and pictures the peer from this cache.
    HomeCacheTool::SaveUserInfo(otherUserInfo_);
}

void ChatViewController::viewWillAppear(bool animated) {
    ConversationViewController::viewWillAppear(animated);
    placeMessagesBelowBar();
}

void ChatViewController::viewDidLayoutSubviews() {
    ConversationViewController::viewDidLayoutSubviews();
    placeMessagesBelowBar();
}

// The messages start where the bar ends in the window. The view starts there
// under a shown bar, higher while the screen below hides it, and moves when
// that screen brings the bar back: so the place is worked out at every layout.
void ChatViewController::placeMessagesBelowBar() {
    auto root = viewIfLoaded();
    auto* nav = navigationController();
    if (!root || !root->window() || !nav) return;
    const CGFloat barBottom =
        UIApplication::sharedApplication().statusBarHeight() + nav->navigationBar()->frame().height();
    const CGFloat viewTop = root->convertPointToView(CGPoint(), nullptr).y;
    const CGFloat top = std::max<CGFloat>(0, barBottom - viewTop);
    auto list = conversationMessageCollectionView();
    const CGRect f = list->frame();
    if (f.minY() == top) return;
    // The list keeps ending at the input bar.
    list->setFrame(CGRect(f.minX(), top, f.width(), std::max<CGFloat>(0, f.maxY() - top)));
}

void ChatViewController::didTapCellPortrait(const QString& userId) {
    OtherUserInfoScreen::pushFrom(*this, userId);
}

void ChatViewController::didReceiveMemoryWarning() {
    ConversationViewController::didReceiveMemoryWarning();
}

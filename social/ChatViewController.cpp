#include "social/ChatViewController.h"

#include "api/records/UserModel.h"
#include "platform/kits/PluginBoardView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/TextStyles.h"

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
    // Over a screen that hides the bar the messages start below where it would be.
    if (auto* nav = navigationController(); nav && nav->isNavigationBarHidden()) {
        auto list = conversationMessageCollectionView();
        CGRect frame = list->frame();
        frame.origin.y = kBelowBarY;
        list->setFrame(frame);
    }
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

void ChatViewController::didTapCellPortrait(const QString& userId) {
    OtherUserInfoScreen::pushFrom(*this, userId);
}

void ChatViewController::didReceiveMemoryWarning() {
    ConversationViewController::didReceiveMemoryWarning();
}

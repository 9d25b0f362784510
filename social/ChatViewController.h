#pragma once
#include "platform/kits/ConversationViewController.h"
#include "shell/contracts/ChatScreen.h"

#include <memory>

class UserModel;

// A one-to-one conversation: the kit's screen with a white title, a text
// input bar and no location item, which remembers the peer for the kit's
// names and avatars. A portrait tap opens that user's space.
class ChatViewController : public ConversationViewController, public ChatScreen {
public:
    static std::shared_ptr<ChatViewController> create();
    ~ChatViewController() override;

    // The peer, when the opener knows it (none from the conversation list).
    std::shared_ptr<UserModel> otherUserInfo() const { return otherUserInfo_; }

    // ---- ChatScreen.
    void setOtherUserInfo(const std::shared_ptr<UserModel>& user) override { otherUserInfo_ = user; }
    void setConversationType(int type) override { ConversationViewController::setConversationType(type); }
    void setTargetId(const QString& targetId) override { ConversationViewController::setTargetId(targetId); }
    void setUserName(const QString& userName) override { ConversationViewController::setUserName(userName); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didTapCellPortrait(const QString& userId) override;
    void didReceiveMemoryWarning() override;

protected:
    ChatViewController();

private:
    void placeMessagesBelowBar();

    std::shared_ptr<UserModel> otherUserInfo_;
};

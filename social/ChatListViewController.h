#pragma once
#include "platform/kits/ConversationListViewController.h"

#include <memory>

// The private messages: the kit's conversation list titled "私信", with the
// group and discussion conversations folded into one row each. A row opens
// its conversation.
class ChatListViewController : public ConversationListViewController {
public:
    static std::shared_ptr<ChatListViewController> create();
    ~ChatListViewController() override;

    static QString titleText();  // "私信"

    void viewDidLoad() override;
    void onSelectedTableRow(int conversationType, const QString& targetId, const QString& title) override;

protected:
    ChatListViewController();
};

/*
 * Turns the kit's conversation list into the private-message screen. It sets which conversation
 * types are listed and which are folded together, gives the screen a centred, styled title, and
 * opens a chat screen for the chosen conversation.
 */
#include "social/ChatListViewController.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "social/ChatViewController.h"
#include "widgets/TextStyles.h"

std::shared_ptr<ChatListViewController> ChatListViewController::create() {
    return std::shared_ptr<ChatListViewController>(new ChatListViewController());
}

ChatListViewController::ChatListViewController() {
    namespace type = conversation_type;
    setDisplayConversationTypes({type::privateChat, type::discussion, type::appPublicService,
                                 type::publicService, type::group, type::system});
    // Group and discussion conversations are folded together rather than listed one by one.
    setCollectionConversationTypes({type::group, type::discussion});
    setConversationAvatarStyle(1);
}

ChatListViewController::~ChatListViewController() = default;

QString ChatListViewController::titleText() {
    return QStringLiteral("私信");
}

void ChatListViewController::viewDidLoad() {
    ConversationListViewController::viewDidLoad();
    auto titleLabel = UILabel::create(CGRect(0, 0, 100, 40));
    titleLabel->setTextAlignment(NSTextAlignment::center);
    textstyle::inverseLargeTitle().apply(*titleLabel);
    titleLabel->setText(titleText());
    navigationItem()->setTitleView(titleLabel);
    // Content stops at the bars instead of running under them, and the empty footer view ends the
    // table after the last conversation.
    setEdgesForExtendedLayout(UIRectEdge::none);
    conversationListTableView()->setTableFooterView(UIView::create());
}

void ChatListViewController::onSelectedTableRow(int conversationType, const QString& targetId,
                                                const QString& title) {
    // A folded row stands for several conversations and has no one target:
    // a chat opened on it would send into nowhere.
    if (targetId.isEmpty()) return;
    auto chat = ChatViewController::create();
    chat->setConversationType(conversationType);
    chat->setTargetId(targetId);
    chat->setUserName(title);
    chat->setTitle(title);
    // Without a navigation controller, the chat is made but never shown.
    if (auto* nav = navigationController()) nav->pushViewController(chat, true);
}

#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/kits/MessagingClient.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QSet>

class UILabel;
class UITableView;

// One row of the list: a conversation, or the aggregate of a folded type.
struct ConversationListRow {
    IMConversation conversation;  // an aggregate has no target id
    bool aggregate = false;
};

// The messaging kit's conversation list: newest first, one row per
// conversation of the display types, with the types to fold shown as one
// aggregate row each. Avatar style 0 square, 1 round. Made to be subclassed:
// the row-tap hook gets type, target id and title; the table is reachable.
// Refreshes when it appears and when a message arrives.
class ConversationListViewController : public UIViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    static std::shared_ptr<ConversationListViewController> create(
        std::shared_ptr<MessagingClient> client = nullptr);
    ~ConversationListViewController() override;

    void setDisplayConversationTypes(const QList<int>& types) { displayTypes_ = types; }
    QList<int> displayConversationTypes() const { return displayTypes_; }
    void setCollectionConversationTypes(const QList<int>& types) { foldedTypes_ = types; }
    QList<int> collectionConversationTypes() const { return foldedTypes_; }
    void setConversationAvatarStyle(int style) { avatarStyle_ = style; }
    int conversationAvatarStyle() const { return avatarStyle_; }

    std::shared_ptr<UITableView> conversationListTableView();
    const QList<ConversationListRow>& rows() const { return rows_; }
    void refreshConversationList();

    // A row was tapped; an aggregate row has an empty target id. Nothing by default.
    virtual void onSelectedTableRow(int conversationType, const QString& targetId, const QString& title);

    // The title an aggregate row of a folded type shows.
    static QString aggregateTitle(int conversationType);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    ConversationListViewController();

private:
    std::shared_ptr<MessagingClient> client_;
    QList<int> displayTypes_{conversation_type::privateChat, conversation_type::discussion,
                             conversation_type::group, conversation_type::system};
    QList<int> foldedTypes_;
    int avatarStyle_ = 0;
    std::shared_ptr<UITableView> table_;
    std::shared_ptr<UILabel> emptyLabel_;
    QList<ConversationListRow> rows_;
    QSet<QString> askedTitles_;
    Lifetime lifetime_;
};

/*
 * Builds the conversation list screen. refreshConversationList pulls the client's conversations of
 * the display types into rows_, folding each collected type into one aggregate row, and the table
 * reads rows_ through the data-source methods, drawing each row with IMConversationCell. Names the
 * store lacks are requested once per conversation and written back to the client and to rows_ when
 * they arrive. Refreshes run on load, on each appearance and on every message-received
 * notification, whose observer holds the controller weakly and is registered under lifetime_.
 */
#include "platform/kits/ConversationListViewController.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <QtCore/QCryptographicHash>

namespace {

const QString cellId = QStringLiteral("IMConversationCell");
constexpr CGFloat rowHeight = 68;

// An invalid time shows nothing; a time on today's calendar day shows hours and minutes, any other
// day shows month and day.
QString timeText(const QDateTime& t) {
    if (!t.isValid()) return {};
    const bool today = Calendar::current().isSameDay(t, Clock::wallNow());
    return DateFormatter(today ? QStringLiteral("HH:mm") : QStringLiteral("MM-dd")).format(t);
}

}  // namespace

class IMConversationCell : public UITableViewCell {
public:
    static std::shared_ptr<IMConversationCell> create(const QString& id) {
        return std::shared_ptr<IMConversationCell>(new IMConversationCell(id));
    }

    // Sets every frame from the given table width on each call, since cells are reused; the title
    // falls back to the target id, and its first character is the avatar text.
    void configure(const ConversationListRow& row, int avatarStyle, CGFloat width) {
        const IMConversation& c = row.conversation;
        const QString title = c.title.isEmpty() ? c.targetId : c.title;
        const CGFloat side = 46;
        avatar->setFrame(CGRect(12, (rowHeight - side) / 2, side, side));
        // Style 1 turns the 46-point avatar into a circle (radius 23); any other value gives
        // corners of radius 4.
        avatar->layer()->setCornerRadius(avatarStyle == 1 ? side / 2 : 4);
        avatar->setText(title.left(1));
        // The colour is steady per key: an aggregate hashes its type number, so all aggregates of
        // one type share a colour, and a conversation hashes its target id. Each of the first
        // three MD5 bytes gives a channel of 0.35 + (byte % 100) / 250, between 0.35 and 0.746;
        // byte 255 gives 0.35 + 55/250 = 0.57.
        const QByteArray h = QCryptographicHash::hash(
            (row.aggregate ? QString::number(c.conversationType) : c.targetId).toUtf8(),
            QCryptographicHash::Md5);
        avatar->setBackgroundColor(UIColor::colorWithRed(0.35 + (quint8(h[0]) % 100) / 250.0,
                                                         0.35 + (quint8(h[1]) % 100) / 250.0,
                                                         0.35 + (quint8(h[2]) % 100) / 250.0));
        // The text column starts right of the avatar: 12 + 46 + 10 = 68, the same as the table's
        // separator inset.
        const CGFloat left = 12 + side + 10;
        time->setText(timeText(c.lastTime));
        // The time takes the top-right 60 points; the name leaves 80 points on its right for it,
        // and the last message leaves 44 for the badge.
        time->setFrame(CGRect(width - 12 - 60, 14, 60, 16));
        name->setText(title);
        name->setFrame(CGRect(left, 12, width - left - 80, 22));
        last->setText(c.lastText);
        last->setFrame(CGRect(left, 38, width - left - 44, 18));
        // A count of zero or less hides the badge; above 99 it reads 99+.
        badge->setHidden(c.unreadCount <= 0);
        badge->setText(c.unreadCount > 99 ? QStringLiteral("99+") : QString::number(c.unreadCount));
        // The badge is its text width plus 10 but at least 18, a circle at radius 9, right-aligned
        // 12 from the edge; text 20 wide gives a badge 30 wide.
        const CGFloat bw = std::max<CGFloat>(18, badge->sizeThatFits(CGSize(100, 18)).width + 10);
        badge->setFrame(CGRect(width - 12 - bw, 38, bw, 18));
    }

    std::shared_ptr<UILabel> avatar, name, last, time, badge;

private:
    // Fonts, colours and clipping are set once here; configure only changes text, colours of the
    // avatar and frames.
    explicit IMConversationCell(const QString& id) : UITableViewCell(UITableViewCellStyle::defaultStyle, id) {
        avatar = UILabel::create();
        avatar->setTextAlignment(NSTextAlignment::center);
        avatar->setTextColor(UIColor::whiteColor());
        avatar->setFont(UIFont::systemFontOfSize(20));
        avatar->setClipsToBounds(true);
        name = UILabel::create();
        name->setFont(UIFont::systemFontOfSize(16));
        last = UILabel::create();
        last->setFont(UIFont::systemFontOfSize(14));
        last->setTextColor(UIColor::colorWithWhite(0.55));
        time = UILabel::create();
        time->setFont(UIFont::systemFontOfSize(12));
        time->setTextColor(UIColor::colorWithWhite(0.6));
        time->setTextAlignment(NSTextAlignment::right);
        badge = UILabel::create();
        badge->setFont(UIFont::systemFontOfSize(12));
        badge->setTextColor(UIColor::whiteColor());
        badge->setTextAlignment(NSTextAlignment::center);
        badge->setBackgroundColor(UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0));
        badge->layer()->setCornerRadius(9);
        badge->setClipsToBounds(true);
        for (auto* v : {&avatar, &name, &last, &time, &badge}) contentView()->addSubview(*v);
    }
};

// Without a client the one from MessagingClient::shared(), set by the constructor, is kept.
std::shared_ptr<ConversationListViewController> ConversationListViewController::create(
    std::shared_ptr<MessagingClient> client) {
    auto c = std::shared_ptr<ConversationListViewController>(new ConversationListViewController());
    if (client) c->client_ = std::move(client);
    return c;
}

ConversationListViewController::ConversationListViewController() : client_(MessagingClient::shared()) {}
ConversationListViewController::~ConversationListViewController() = default;

// Both public service types share one title; any type without a case gets the generic conversation
// title.
QString ConversationListViewController::aggregateTitle(int type) {
    switch (type) {
        case conversation_type::discussion:
            return QStringLiteral("讨论组");
        case conversation_type::group:
            return QStringLiteral("群组");
        case conversation_type::system:
            return QStringLiteral("系统消息");
        case conversation_type::appPublicService:
        case conversation_type::publicService:
            return QStringLiteral("公众号");
        default:
            return QStringLiteral("会话");
    }
}

// Loads the view first so the table exists even before the screen is shown.
std::shared_ptr<UITableView> ConversationListViewController::conversationListTableView() {
    loadViewIfNeeded();
    return table_;
}

void ConversationListViewController::viewDidLoad() {
    // Below the bars; an owner that hides the bar moves the list itself.
    setEdgesForExtendedLayout(UIRectEdge::none);
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    // The controller is its own data source, held weakly by the table, and its own delegate.
    auto self = std::static_pointer_cast<ConversationListViewController>(sharedController());
    table_ = UITableView::create(root->bounds());
    table_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    table_->setRowHeight(rowHeight);
    table_->setSeparatorInset(UIEdgeInsets(0, 68, 0, 0));
    table_->registerCell(cellId, [](const QString& id) { return IMConversationCell::create(id); });
    table_->setDataSource(std::weak_ptr<UITableViewDataSource>(self));
    table_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    root->addSubview(table_);
    // Shown in place of rows whenever a refresh finds none.
    emptyLabel_ = UILabel::create(CGRect(0, 120, root->bounds().width(), 24));
    emptyLabel_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    emptyLabel_->setText(QStringLiteral("暂无会话"));
    emptyLabel_->setTextAlignment(NSTextAlignment::center);
    emptyLabel_->setTextColor(UIColor::colorWithWhite(0.6));
    emptyLabel_->setFont(UIFont::systemFontOfSize(15));
    root->addSubview(emptyLabel_);

    // Held weakly so the observer neither keeps the controller alive nor acts after it is gone.
    std::weak_ptr<ConversationListViewController> weak = self;
    NotificationCenter::defaultCenter().addObserver(lifetime_, MessagingClient::messageReceivedNotification,
                                                    [weak](const Notification&) {
                                                        if (auto s = weak.lock())
                                                            s->refreshConversationList();
                                                    });
    // The first refresh runs after the table and the empty label exist, so both are updated.
    refreshConversationList();
}

void ConversationListViewController::viewWillAppear(bool) {
    refreshConversationList();
}

// Rebuilds rows_ from scratch. It may run before the view loads: rows are built and names asked
// for, but the table and label are left to the load.
void ConversationListViewController::refreshConversationList() {
    rows_.clear();
    // Newest first; a folded type takes the place of its newest conversation.
    for (const IMConversation& c : client_->conversations(displayTypes_)) {
        // A type that is not folded gets one row per conversation, in the client's order.
        if (!foldedTypes_.contains(c.conversationType)) {
            rows_.append({c, false});
            continue;
        }
        // Looks for an aggregate already made for this type in the rows built so far.
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const ConversationListRow& r) {
            return r.aggregate && r.conversation.conversationType == c.conversationType;
        });
        // The first, that is newest, conversation of a folded type becomes its aggregate, keeping
        // its last text and time, with the target id cleared and the type's title; later ones only
        // add their unread count. Groups with 2, 0 and 5 unread make one row showing 7.
        if (it == rows_.end()) {
            IMConversation agg = c;
            agg.targetId.clear();
            agg.title = aggregateTitle(c.conversationType);
            rows_.append({agg, true});
        } else {
            it->conversation.unreadCount += c.unreadCount;
        }
    }
    // Ask once for the names the store does not know yet.
    std::weak_ptr<ConversationListViewController> weak =
        std::static_pointer_cast<ConversationListViewController>(sharedController());
    // Aggregates and titled rows need no name. Each type:target key is asked at most once per
    // controller, even when the answer had no name, so refreshes do not repeat the request.
    for (const ConversationListRow& r : rows_) {
        if (r.aggregate || !r.conversation.title.isEmpty()) continue;
        const QString key =
            QString::number(r.conversation.conversationType) + QLatin1Char(':') + r.conversation.targetId;
        if (askedTitles_.contains(key)) continue;
        askedTitles_.insert(key);
        client_->userInfo(r.conversation.targetId,
                          [weak, type = r.conversation.conversationType,
                           target = r.conversation.targetId](std::optional<IMUserInfo> info) {
                              auto s = weak.lock();
                              // An answer without a name changes nothing; a named one is stored
                              // with the client and copied into every matching row of the current
                              // rows_, then the table reloads.
                              if (!s || !info || info->name.isEmpty()) return;
                              s->client_->setConversationTitle(type, target, info->name);
                              for (ConversationListRow& row : s->rows_)
                                  if (!row.aggregate && row.conversation.conversationType == type &&
                                      row.conversation.targetId == target)
                                      row.conversation.title = info->name;
                              if (s->table_) s->table_->reloadData();
                          });
    }
    // Before the view loads there is no table or empty label to update.
    if (!table_) return;
    emptyLabel_->setHidden(!rows_.isEmpty());
    table_->reloadData();
}

void ConversationListViewController::onSelectedTableRow(int, const QString&, const QString&) {}

qint64 ConversationListViewController::numberOfRowsInSection(UITableView&, qint64) {
    return rows_.size();
}

std::shared_ptr<UITableViewCell> ConversationListViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellAs<IMConversationCell>(cellId);
    // The current avatar style and table width are passed on each call, so a style change shows on
    // the next reload.
    if (cell) cell->configure(rows_.at(indexPath.row()), avatarStyle_, table.bounds().width());
    return cell;
}

Implemented ConversationListViewController::didSelectRowAtIndexPath(UITableView& table,
                                                                    const IndexPath& indexPath) {
    // The highlight is cleared first; a row index outside rows_ is then ignored.
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row() < 0 || indexPath.row() >= rows_.size()) return Implemented::yes;
    const IMConversation c = rows_.at(indexPath.row()).conversation;
    // A conversation without a title is reported with its target id as the title; an aggregate row
    // reports an empty target id and its type's title.
    onSelectedTableRow(c.conversationType, c.targetId, c.title.isEmpty() ? c.targetId : c.title);
    return Implemented::yes;
}

/*
 * Runs one conversation screen: a table of messages over an input bar with a text field, a send
 * and a plus button, and a plugin board that slides up under the bar. viewDidLoad builds the
 * views, observes keyboard and message notifications through weak references, seeds users_ and
 * loads messages_ from the client; every later change to messages_ is followed by a reload and a
 * scroll to the end. layoutBottom alone places the bar, the board and the table's height from
 * keyboardHeight_ and boardShown_, so every path that changes either calls it. Pictures are chosen
 * through ImagePickerController, guarded by choosing_, and sent through the client.
 */
#include "platform/kits/ConversationViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/kits/PluginBoardView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <QtCore/QCryptographicHash>

namespace {

// The colour of outgoing bubbles and of the send button.
const UIColor accent = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
const QString cellId = QStringLiteral("IMTextMessageCell");
const QString imageCellId = QStringLiteral("IMImageMessageCell");
// How long a notice stays up.
constexpr double noticeSeconds = 1.5;
constexpr CGFloat margin = 10;
constexpr CGFloat bubblePadding = 10;
constexpr CGFloat textSize = 15;

UIFont textFont() {
    return UIFont::systemFontOfSize(textSize);
}

// The width left for text in a bubble: both margins, portraits and 8-point gaps, both paddings and
// 30 more. Width 375 with a 40-point portrait gives 375 - 116 - 20 - 30 = 209; it never goes below
// 40.
CGFloat maxBubbleText(CGFloat width, CGFloat portrait) {
    return std::max<CGFloat>(40, width - 2 * (margin + portrait + 8) - 2 * bubblePadding - 30);
}

// Measures with a throwaway multi-line label in the text font. Empty text is measured as one space
// so its bubble still has one line's height; the result is rounded up and its width capped at
// maxWidth.
CGSize textSizeFor(const QString& text, CGFloat maxWidth) {
    auto probe = UILabel::create();
    probe->setFont(textFont());
    probe->setNumberOfLines(0);
    probe->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    const CGSize s = probe->sizeThatFits(CGSize(maxWidth, 10000));
    return CGSize(std::min(std::ceil(s.width), maxWidth), std::ceil(s.height));
}

}  // namespace

// A message row: the sender's portrait on their side and a bubble beside it
// (the accent for what the user sent, white for what came in).
class IMMessageCell : public UITableViewCell {
public:
    std::shared_ptr<UIButton> portrait;
    std::shared_ptr<UIView> bubble;
    QString userId;
    std::function<void(const QString& userId)> onPortraitTap;

protected:
    // Selection highlight and backgrounds are cleared so only the bubble and portrait show.
    explicit IMMessageCell(const QString& id) : UITableViewCell(UITableViewCellStyle::defaultStyle, id) {
        setSelectionStyle(UITableViewCellSelectionStyle::none);
        setBackgroundColor(UIColor::clearColor());
        contentView()->setBackgroundColor(UIColor::clearColor());
        portrait = UIButton::create();
        portrait->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
        portrait->titleLabel()->setFont(UIFont::systemFontOfSize(18));
        portrait->setClipsToBounds(true);
        auto* self = this;
        // The portrait reports the user id set by the latest place(), so a reused cell reports its
        // current sender.
        portrait->addAction(
            [self](UIControl&) {
                if (self->onPortraitTap) self->onPortraitTap(self->userId);
            },
            UIControlEvent::touchUpInside);
        bubble = UIView::create();
        bubble->layer()->setCornerRadius(8);
        // The bubble is added before the portrait, so the portrait lies above it.
        contentView()->addSubview(bubble);
        contentView()->addSubview(portrait);
    }

    // Puts portrait and bubble one margin from the top. Outgoing messages sit on the right with
    // the bubble 8 points left of the portrait; incoming ones mirror that on the left.
    void place(const IMMessage& message, const IMUserInfo& sender, CGFloat width, CGSize bubbleSize) {
        const CGSize p = MessagingClient::globalConversationPortraitSize();
        userId = sender.userId;
        // The portrait shows the name's first character, or the user id's when the name is empty.
        const QString name = sender.name.isEmpty() ? sender.userId : sender.name;
        portrait->setTitle(name.left(1), UIControlState::normal);
        // A steady colour per user.
        const QByteArray h = QCryptographicHash::hash(sender.userId.toUtf8(), QCryptographicHash::Md5);
        // Each channel is 0.35 + (byte % 100) / 250, so between 0.35 and 0.746.
        portrait->setBackgroundColor(UIColor::colorWithRed(0.35 + (quint8(h[0]) % 100) / 250.0,
                                                           0.35 + (quint8(h[1]) % 100) / 250.0,
                                                           0.35 + (quint8(h[2]) % 100) / 250.0));
        if (message.outgoing) {
            portrait->setFrame(CGRect(width - margin - p.width, margin, p.width, p.height));
            bubble->setFrame(CGRect(width - margin - p.width - 8 - bubbleSize.width, margin, bubbleSize.width,
                                    bubbleSize.height));
            bubble->setBackgroundColor(accent);
        } else {
            portrait->setFrame(CGRect(margin, margin, p.width, p.height));
            bubble->setFrame(CGRect(margin + p.width + 8, margin, bubbleSize.width, bubbleSize.height));
            bubble->setBackgroundColor(UIColor::whiteColor());
        }
        // A radius of half the width makes the portrait round.
        portrait->layer()->setCornerRadius(p.width / 2);
    }
};

// A text message: the text in the bubble.
class IMTextMessageCell : public IMMessageCell {
public:
    static std::shared_ptr<IMTextMessageCell> create(const QString& id) {
        return std::shared_ptr<IMTextMessageCell>(new IMTextMessageCell(id));
    }

    // Must match configure's measurement, since the table asks for heights on its own: the taller
    // of the portrait and the text plus both paddings, plus a margin above and below. One 18-point
    // line with a 40-point portrait gives max(40, 38) + 20 = 60.
    static CGFloat height(const QString& text, CGFloat width) {
        const CGSize portrait = MessagingClient::globalConversationPortraitSize();
        const CGSize size = textSizeFor(text, maxBubbleText(width, portrait.width));
        return std::max(portrait.height, size.height + 2 * bubblePadding) + 2 * margin;
    }

    void configure(const IMMessage& message, const IMUserInfo& sender, CGFloat width) {
        const CGSize p = MessagingClient::globalConversationPortraitSize();
        // The bubble is the measured text plus padding on every side, and the label sits at the
        // padding inside it.
        const CGSize text = textSizeFor(message.text, maxBubbleText(width, p.width));
        place(message, sender, width,
              CGSize(text.width + 2 * bubblePadding, text.height + 2 * bubblePadding));
        // White text on the accent when outgoing, near-black on white when incoming.
        label->setTextColor(message.outgoing ? UIColor::whiteColor() : UIColor::colorWithWhite(0.15));
        label->setText(message.text);
        label->setFrame(CGRect(bubblePadding, bubblePadding, text.width, text.height));
    }

    std::shared_ptr<UILabel> label;

private:
    explicit IMTextMessageCell(const QString& id) : IMMessageCell(id) {
        label = UILabel::create();
        label->setFont(textFont());
        label->setNumberOfLines(0);
        bubble->addSubview(label);
    }
};

// A picture message: the picture fitted into the bubble; a tap on it shows it whole.
class IMImageMessageCell : public IMMessageCell {
public:
    static std::shared_ptr<IMImageMessageCell> create(const QString& id) {
        return std::shared_ptr<IMImageMessageCell>(new IMImageMessageCell(id));
    }

    // Scales so the longer side becomes 120, then raises each side to at least 30: 400×100 gives
    // 120×30, 800×100 gives 120×15 raised to 120×30, and an image with no size gives 120×120.
    // Aspect-fill covers any side stretched this way.
    static CGSize pictureSize(const UIImage& image) {
        const CGSize s = image.size();
        const CGFloat longer = std::max(s.width, s.height);
        if (longer <= 0) return CGSize(pictureSide, pictureSide);
        const CGFloat f = pictureSide / longer;
        return CGSize(std::max(minPictureSide, std::round(s.width * f)),
                      std::max(minPictureSide, std::round(s.height * f)));
    }

    // Uses the same pictureSize as configure, so row height and bubble agree.
    static CGFloat height(const UIImage& image) {
        const CGSize portrait = MessagingClient::globalConversationPortraitSize();
        return std::max(portrait.height, pictureSize(image).height + 2 * picturePadding) + 2 * margin;
    }

    void configure(const IMMessage& message, const IMUserInfo& sender, CGFloat width, const UIImage& image) {
        const CGSize size = pictureSize(image);
        place(message, sender, width,
              CGSize(size.width + 2 * picturePadding, size.height + 2 * picturePadding));
        picture->setImage(image);
        picture->setFrame(CGRect(picturePadding, picturePadding, size.width, size.height));
    }

    std::shared_ptr<UIImageView> picture;
    std::function<void(UIImageView& picture)> onPictureTap;

private:
    static constexpr CGFloat pictureSide = 120;
    static constexpr CGFloat minPictureSide = 30;
    static constexpr CGFloat picturePadding = 4;

    explicit IMImageMessageCell(const QString& id) : IMMessageCell(id) {
        picture = UIImageView::create();
        picture->setContentMode(UIViewContentMode::scaleAspectFill);
        picture->setClipsToBounds(true);
        picture->layer()->setCornerRadius(5);
        picture->setUserInteractionEnabled(true);
        // Every picture view carries the same accessibility label, from IMMessage::imageDigest().
        picture->setAccessibilityLabel(IMMessage::imageDigest());
        auto tap = UITapGestureRecognizer::create();
        auto* self = this;
        // The tap hands over the picture view so the browser can open from it.
        tap->addAction([self](UIGestureRecognizer&) {
            if (self->onPictureTap) self->onPictureTap(*self->picture);
        });
        picture->addGestureRecognizer(tap);
        bubble->addSubview(picture);
    }
};

// The conversation is fixed at creation; a null client keeps the shared one set by the
// constructor.
std::shared_ptr<ConversationViewController> ConversationViewController::create(
    int conversationType, const QString& targetId, std::shared_ptr<MessagingClient> client) {
    auto c = std::shared_ptr<ConversationViewController>(new ConversationViewController());
    c->conversationType_ = conversationType;
    c->targetId_ = targetId;
    if (client) c->client_ = std::move(client);
    return c;
}

ConversationViewController::ConversationViewController() : client_(MessagingClient::shared()) {}

ConversationViewController::~ConversationViewController() = default;

// Loads the view first so the table exists even when reached before the screen is shown.
std::shared_ptr<UITableView> ConversationViewController::conversationMessageCollectionView() {
    loadViewIfNeeded();
    return table_;
}

std::shared_ptr<PluginBoardView> ConversationViewController::pluginBoardView() {
    loadViewIfNeeded();
    return board_;
}

void ConversationViewController::setInputBarType(int type, int style) {
    inputBarType_ = type;
    inputBarStyle_ = style;
}

void ConversationViewController::viewDidLoad() {
    // Below the bars; an owner that hides the bar moves the list itself.
    setEdgesForExtendedLayout(UIRectEdge::none);
    auto root = view();
    root->setBackgroundColor(UIColor::colorWithWhite(0.93));
    const CGFloat w = root->bounds().width();
    const CGFloat h = root->bounds().height();
    auto self = std::static_pointer_cast<ConversationViewController>(sharedController());
    std::weak_ptr<ConversationViewController> weak = self;

    // The table's first height leaves room only for the bar; layoutBottom fixes it once a keyboard
    // or the board shows.
    table_ = UITableView::create(CGRect(0, 0, w, h - inputBarHeight));
    table_->setBackgroundColor(UIColor::clearColor());
    table_->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    table_->registerCell(cellId, [](const QString& id) { return IMTextMessageCell::create(id); });
    table_->registerCell(imageCellId, [](const QString& id) { return IMImageMessageCell::create(id); });
    table_->setDataSource(std::weak_ptr<UITableViewDataSource>(self));
    table_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table_->setTableFooterView(UIView::create(CGRect(0, 0, w, 0)));
    root->addSubview(table_);
    // A tap on the messages puts the keyboard or the board away; the
    // portraits under it still get their taps.
    auto putAway = UITapGestureRecognizer::create();
    putAway->setCancelsTouchesInView(false);
    putAway->addTarget(weak, [weak](UIGestureRecognizer&) {
        auto s = weak.lock();
        if (!s) return;
        if (s->field_) s->field_->resignFirstResponder();
        if (s->boardShown_) s->setPluginBoardShown(false);
    });
    table_->addGestureRecognizer(putAway);

    inputBar_ = UIView::create(CGRect(0, h - inputBarHeight, w, inputBarHeight));
    inputBar_->setBackgroundColor(UIColor::colorWithWhite(0.97));
    inputBar_->layer()->setBorderWidth(0.5);
    inputBar_->layer()->setBorderColor(UIColor::colorWithWhite(0.8));
    inputBar_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    // The bar is laid out from the right: plus at w - 44, send at w - 98, and the field from 10 to
    // w - 106.
    plusButton_ = UIButton::create(CGRect(w - 44, 8, 34, 34));
    plusButton_->setTitle(QStringLiteral("+"), UIControlState::normal);
    plusButton_->setTitleColor(UIColor::colorWithWhite(0.4), UIControlState::normal);
    plusButton_->titleLabel()->setFont(UIFont::systemFontOfSize(26));
    plusButton_->setAccessibilityLabel(QStringLiteral("更多"));
    plusButton_->addAction(
        [weak](UIControl&) {
            // Toggles the board.
            if (auto s = weak.lock()) s->setPluginBoardShown(!s->isPluginBoardShown());
        },
        UIControlEvent::touchUpInside);
    sendButton_ = UIButton::create(CGRect(w - 98, 8, 50, 34));
    sendButton_->setTitle(QStringLiteral("发送"), UIControlState::normal);
    sendButton_->setBackgroundColor(accent);
    sendButton_->layer()->setCornerRadius(4);
    sendButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    sendButton_->addAction(
        [weak](UIControl&) {
            if (auto s = weak.lock()) s->sendFieldText();
        },
        UIControlEvent::touchUpInside);
    field_ = UITextField::create(CGRect(10, 8, w - 116, 34));
    field_->setBackgroundColor(UIColor::whiteColor());
    field_->layer()->setCornerRadius(4);
    field_->layer()->setBorderWidth(0.5);
    field_->layer()->setBorderColor(UIColor::colorWithWhite(0.8));
    // The return key sends: textFieldShouldReturn calls sendFieldText.
    field_->setReturnKeyType(UIReturnKeyType::send);
    field_->setDelegate(std::weak_ptr<UITextFieldDelegate>(self));
    inputBar_->addSubview(field_);
    inputBar_->addSubview(sendButton_);
    inputBar_->addSubview(plusButton_);
    root->addSubview(inputBar_);

    // Starts hidden just below the view; layoutBottom moves it under the bar.
    board_ = PluginBoardView::create(CGRect(0, h, w, pluginBoardHeight));
    board_->setHidden(true);
    board_->onSelect = [weak](int tag) {
        if (auto s = weak.lock()) s->pluginBoardDidSelectItem(tag);
    };
    root->addSubview(board_);

    auto& center = NotificationCenter::defaultCenter();
    // A showing keyboard takes the board's place: its height is used, boardShown_ is cleared, and
    // the bottom moves over the keyboard's animation time before the list scrolls to the end.
    center.addObserver(lifetime_, QString::fromLatin1(UIKeyboardWillShowNotification),
                       [weak](const Notification& n) {
                           if (auto s = weak.lock()) {
                               s->keyboardHeight_ = UIKeyboard::frameEnd(n).height();
                               s->boardShown_ = false;
                               UIView::animate(UIKeyboard::duration(n), [s] { s->layoutBottom(); });
                               s->scrollToBottom(false);
                           }
                       });
    center.addObserver(lifetime_, QString::fromLatin1(UIKeyboardWillHideNotification),
                       [weak](const Notification& n) {
                           if (auto s = weak.lock()) {
                               // Only the keyboard height is reset; boardShown_ is left as it is.
                               s->keyboardHeight_ = 0;
                               UIView::animate(UIKeyboard::duration(n), [s] { s->layoutBottom(); });
                           }
                       });
    center.addObserver(lifetime_, MessagingClient::messageReceivedNotification,
                       [weak](const Notification& n) {
                           auto s = weak.lock();
                           // Notifications without a message record are ignored; received() drops
                           // other conversations.
                           auto m = n.record<IMMessage>(QStringLiteral("message"));
                           if (s && m) s->received(*m);
                       });

    navigationItem()->setTitle(title());
    const IMUserInfo me = client_->currentUserInfo();
    // users_ starts with the current user and, when a name was preset, with the target under that
    // name, which also becomes the conversation's stored title.
    if (!me.userId.isEmpty()) users_.insert(me.userId, me);
    if (!userName_.isEmpty()) {
        users_.insert(targetId_, IMUserInfo{targetId_, userName_, {}});
        client_->setConversationTitle(conversationType_, targetId_, userName_);
    }
    // The target's name is asked on every load; a named answer is filed under its user id, or
    // under targetId_ when that id is empty, and the table reloads.
    client_->userInfo(targetId_, [weak](std::optional<IMUserInfo> info) {
        auto s = weak.lock();
        if (!s || !info || info->name.isEmpty()) return;
        s->users_.insert(info->userId.isEmpty() ? s->targetId_ : info->userId, *info);
        if (s->table_) s->table_->reloadData();
    });
    // The unread count is cleared once the messages are read in; layoutBottom then sizes the table
    // before the first reload and scroll.
    messages_ = client_->messages(conversationType_, targetId_);
    client_->clearUnread(conversationType_, targetId_);
    layoutBottom();
    table_->reloadData();
    scrollToBottom(false);
}

void ConversationViewController::viewWillAppear(bool) {
    layoutBottom();
    scrollToBottom(false);
}

void ConversationViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layoutBottom();
}

// The space under the bar is the keyboard height if any, else the board height while shown, else
// 0. With a 300-point keyboard on a 700-point view the bar's top is 700 - 300 - inputBarHeight.
void ConversationViewController::layoutBottom() {
    if (!inputBar_) return;
    auto root = view();
    const CGFloat w = root->bounds().width();
    const CGFloat h = root->bounds().height();
    const CGFloat below = keyboardHeight_ > 0 ? keyboardHeight_ : (boardShown_ ? pluginBoardHeight : 0);
    const CGFloat barTop = h - below - inputBarHeight;
    inputBar_->setFrame(CGRect(0, barTop, w, inputBarHeight));
    // The board always sits right under the bar, so with nothing below it lies past the bottom
    // edge; it is hidden unless boardShown_.
    board_->setFrame(CGRect(0, barTop + inputBarHeight, w, pluginBoardHeight));
    board_->setHidden(!boardShown_);
    // The list keeps the top its owner gave it and ends at the bar.
    const CGRect f = table_->frame();
    // The height is clamped to 0 if the bar rises above the table's top.
    table_->setFrame(CGRect(f.origin.x, f.origin.y, w, std::max<CGFloat>(0, barTop - f.origin.y)));
}

void ConversationViewController::setPluginBoardShown(bool shown) {
    boardShown_ = shown;
    // Showing the board resigns the field and zeroes keyboardHeight_ so layoutBottom uses the
    // board's height; hiding it leaves the keyboard height alone.
    if (shown && field_) field_->resignFirstResponder();
    keyboardHeight_ = shown ? 0 : keyboardHeight_;
    layoutBottom();
    if (shown) scrollToBottom(false);
}

void ConversationViewController::scrollToBottom(bool animated) {
    // Nothing to scroll without a table or messages; layout runs first so the last row's position
    // is current.
    if (!table_ || messages_.isEmpty()) return;
    table_->layoutIfNeeded();
    table_->scrollToRowAtIndexPath(IndexPath::forRow(messages_.size() - 1, 0),
                                   UITableViewScrollPosition::bottom, animated);
}

void ConversationViewController::sendFieldText() {
    if (!field_) return;
    // Whitespace-only text sends nothing. The field is cleared before sending, and the message the
    // client returns is appended.
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) return;
    field_->setText(QString());
    const IMMessage sent = client_->sendText(conversationType_, targetId_, text);
    messages_.append(sent);
    table_->reloadData();
    scrollToBottom(true);
}

DelegateAnswer<bool> ConversationViewController::textFieldShouldReturn(UITextField&) {
    sendFieldText();
    return false;
}

void ConversationViewController::received(const IMMessage& m) {
    // Only messages of this conversation count. A sender info with a name updates users_, and the
    // unread count is cleared because the conversation is open.
    if (m.conversationType != conversationType_ || m.targetId != targetId_) return;
    if (m.senderInfo && !m.senderInfo->name.isEmpty()) users_.insert(m.senderUserId, *m.senderInfo);
    messages_.append(m);
    client_->clearUnread(conversationType_, targetId_);
    // Before the view loads the message is only kept in messages_.
    if (!table_) return;
    table_->reloadData();
    scrollToBottom(true);
}

// Looks in users_ first, then at a named sender info on the message, and falls back to an entry
// with only the id, which shows the id's first character.
IMUserInfo ConversationViewController::infoFor(const QString& userId, const IMMessage* message) {
    auto it = users_.constFind(userId);
    if (it != users_.constEnd()) return *it;
    if (message && message->senderInfo && !message->senderInfo->name.isEmpty()) return *message->senderInfo;
    return IMUserInfo{userId, {}, {}};
}

void ConversationViewController::didTapCellPortrait(const QString&) {}

qint64 ConversationViewController::numberOfRowsInSection(UITableView&, qint64) {
    return messages_.size();
}

std::shared_ptr<UITableViewCell> ConversationViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // The row index is taken as valid, since messages_ also gives the row count.
    const IMMessage& m = messages_.at(indexPath.row());
    std::weak_ptr<ConversationViewController> weak =
        std::static_pointer_cast<ConversationViewController>(sharedController());
    auto portraitTap = [weak](const QString& userId) {
        if (auto s = weak.lock()) s->didTapCellPortrait(userId);
    };
    // A picture that is no longer there shows as its text.
    if (const UIImage image = pictureFor(m); !image.isNull()) {
        auto cell = table.dequeueReusableCellAs<IMImageMessageCell>(imageCellId);
        // A failed dequeue gives no cell.
        if (!cell) return nullptr;
        cell->configure(m, infoFor(m.senderUserId, &m), table.bounds().width(), image);
        cell->onPortraitTap = portraitTap;
        // Captures the decoded image, so the browser shows what the row shows; it opens only while
        // the controller is alive.
        cell->onPictureTap = [weak, image](UIImageView& shown) {
            if (!weak.lock()) return;
            PhotoBrowser::create({PhotoBrowserPage{image}})->show(0, shown.sharedView());
        };
        return cell;
    }
    auto cell = table.dequeueReusableCellAs<IMTextMessageCell>(cellId);
    if (!cell) return nullptr;
    cell->configure(m, infoFor(m.senderUserId, &m), table.bounds().width());
    cell->onPortraitTap = portraitTap;
    return cell;
}

DelegateAnswer<CGFloat> ConversationViewController::heightForRowAtIndexPath(UITableView& table,
                                                                            const IndexPath& indexPath) {
    const IMMessage& m = messages_.at(indexPath.row());
    if (const UIImage image = pictureFor(m); !image.isNull()) return IMImageMessageCell::height(image);
    return IMTextMessageCell::height(m.text, table.bounds().width());
}

// Caches by image path, including a null image for a file that cannot be read, so a missing
// picture is read once and then keeps showing as text.
UIImage ConversationViewController::pictureFor(const IMMessage& message) {
    if (!message.isImage()) return {};
    auto it = pictures_.constFind(message.imagePath);
    if (it == pictures_.constEnd())
        it = pictures_.insert(message.imagePath, UIImage::imageWithContentsOfFile(message.imagePath));
    return *it;
}

// ---- The plugin board's album and camera.

void ConversationViewController::pluginBoardDidSelectItem(int tag) {
    // Album and camera open pickers; location only shows a notice; any other tag does nothing.
    switch (tag) {
        case PluginBoardView::albumTag:
            openAlbum();
            break;
        case PluginBoardView::cameraTag:
            openCamera();
            break;
        case PluginBoardView::locationTag:
            showNotice(QStringLiteral("暂不支持发送位置"));
            break;
        default:
            break;
    }
}

void ConversationViewController::openAlbum() {
    // choosing_ blocks a second picker while one is being asked for or shown; it is cleared on a
    // refused or empty album and in closePicker.
    if (choosing_) return;
    choosing_ = true;
    std::weak_ptr<ConversationViewController> weak =
        std::static_pointer_cast<ConversationViewController>(sharedController());
    // Asked first, so that a refused or empty album says so here instead of
    // opening a picker with nothing to pick.
    ImagePickerController::loadLibraryPhotos([weak](const ImagePickerController::LibraryPhotos& photos) {
        auto s = weak.lock();
        if (!s) return;
        // A null result means access was refused and an empty list means no photos; each gets its
        // own notice.
        if (!photos || photos->isEmpty()) {
            s->choosing_ = false;
            s->showNotice(!photos ? QStringLiteral("无法访问相册，请在设置中允许访问照片")
                                  : QStringLiteral("相册里没有照片"));
            return;
        }
        auto picker = ImagePickerController::create();
        picker->setSourceType(ImagePickerSourceType::photoLibrary);
        s->presentPicker(picker);
    });
}

void ConversationViewController::openCamera() {
    // Candidates are checked before choosing_ is set, so a camera with nothing to offer leaves it
    // clear.
    if (choosing_) return;
    auto picker = ImagePickerController::create();
    picker->setSourceType(ImagePickerSourceType::camera);
    picker->setMediaType(ImagePickerMediaType::photo);
    if (picker->candidates().isEmpty()) {
        showNotice(QStringLiteral("相机里没有可用的照片"));
        return;
    }
    choosing_ = true;
    presentPicker(picker);
}

void ConversationViewController::presentPicker(const std::shared_ptr<ImagePickerController>& picker) {
    // picker_ keeps the picker alive while it is shown; the controller is its delegate.
    picker_ = picker;
    picker->setDelegate(std::static_pointer_cast<ConversationViewController>(sharedController()));
    present(picker, true);
}

void ConversationViewController::imagePickerDidFinishPicking(ImagePickerController& picker,
                                                             const ImagePickerResult& result) {
    // Closed first, so choosing_ is cleared whether or not the image can be sent.
    closePicker(picker);
    // An edited image wins over the original; a non-photo result or a null image only gives a
    // notice.
    const UIImage image = result.editedImage.isNull() ? result.originalImage : result.editedImage;
    if (result.mediaType != ImagePickerMediaType::photo || image.isNull()) {
        showNotice(QStringLiteral("图片无法发送"));
        return;
    }
    sendImage(image);
}

void ConversationViewController::imagePickerDidCancel(ImagePickerController& picker) {
    closePicker(picker);
}

void ConversationViewController::closePicker(ImagePickerController& picker) {
    choosing_ = false;
    picker.dismiss(true);
    picker_.reset();
}

void ConversationViewController::sendImage(const UIImage& image) {
    const IMMessage sent = client_->sendImage(conversationType_, targetId_, image);
    // The client signals a failed send by returning a message that is not an image.
    if (!sent.isImage()) {
        showNotice(QStringLiteral("图片发送失败"));
        return;
    }
    messages_.append(sent);
    // Without a table the message is only added to messages_.
    if (!table_) return;
    table_->reloadData();
    scrollToBottom(true);
}

void ConversationViewController::showNotice(const QString& text) {
    // A notice needs the view and stays up for noticeSeconds.
    if (auto root = view()) ProgressHUD::showMessage(*root, text, noticeSeconds);
}

#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/kits/MessagingClient.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QHash>

class PluginBoardView;
class UIButton;
class UITableView;

// The messaging kit's conversation screen: the messages of one conversation
// (text and pictures) above an input bar with a text field, a send button and
// a "+" that opens the plugin board. The board's album and camera pick a
// picture (ImagePickerController, from the photo library or the camera's
// folder) and send it; a refused or empty album, an empty camera folder and
// a picture that could not be sent each say so in a short message. Made to be subclassed: set the
// conversation type, target id, user name and title before the view loads; the message list can be moved, the
// input bar's type and style chosen, plugin board items removed, and a tap on a message's portrait is a hook.
//
// It reads and writes through MessagingClient::shared() (or the client given
// at creation) and follows its message-received notification.
class ConversationViewController : public UIViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UITextFieldDelegate,
                                   public ImagePickerControllerDelegate {
public:
    static std::shared_ptr<ConversationViewController> create(
        int conversationType, const QString& targetId, std::shared_ptr<MessagingClient> client = nullptr);
    ~ConversationViewController() override;

    int conversationType() const { return conversationType_; }
    void setConversationType(int type) { conversationType_ = type; }
    QString targetId() const { return targetId_; }
    void setTargetId(const QString& id) { targetId_ = id; }
    // The peer's name, shown for the conversation until the kit knows better.
    QString userName() const { return userName_; }
    void setUserName(const QString& name) { userName_ = name; }

    // The message list; its frame may be moved (e.g. below a hidden bar).
    std::shared_ptr<UITableView> conversationMessageCollectionView();
    // Type and style 0: text field, "+" and send.
    void setInputBarType(int type, int style);
    int inputBarType() const { return inputBarType_; }
    int inputBarStyle() const { return inputBarStyle_; }
    UIView* inputBar() const { return inputBar_.get(); }
    UITextField* inputField() const { return field_.get(); }
    std::shared_ptr<PluginBoardView> pluginBoardView();
    bool isPluginBoardShown() const { return boardShown_; }
    void setPluginBoardShown(bool shown);

    // The messages shown, oldest first.
    const QList<IMMessage>& shownMessages() const { return messages_; }
    // Sends the text in the field (the send button and the return key do this).
    void sendFieldText();
    // Sends a picture and shows it.
    void sendImage(const UIImage& image);
    // The picker that is up, until it answers.
    std::shared_ptr<ImagePickerController> imagePicker() const { return picker_; }

    // ---- Hooks for subclasses.
    // A message's portrait was tapped.
    virtual void didTapCellPortrait(const QString& userId);
    // A plugin board item was tapped: the album and the camera pick a picture
    // to send; the location is not offered here and says so.
    virtual void pluginBoardDidSelectItem(int tag);

    static constexpr CGFloat inputBarHeight = 50;
    static constexpr CGFloat pluginBoardHeight = 110;

    // ---- Controller and table.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The input bar and the board follow the view's size (a bar shown or
    // hidden above the screen changes it after it has appeared).
    void viewDidLayoutSubviews() override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;
    void imagePickerDidFinishPicking(ImagePickerController& picker, const ImagePickerResult& result) override;
    void imagePickerDidCancel(ImagePickerController& picker) override;

protected:
    ConversationViewController();
    MessagingClient& client() const { return *client_; }

private:
    void received(const IMMessage& message);
    void scrollToBottom(bool animated);
    void layoutBottom();
    // The name and portrait initial shown for a sender.
    IMUserInfo infoFor(const QString& userId, const IMMessage* message);
    // A picture message's picture, read once; none for text or a picture gone.
    UIImage pictureFor(const IMMessage& message);
    void openAlbum();
    void openCamera();
    void presentPicker(const std::shared_ptr<ImagePickerController>& picker);
    void closePicker(ImagePickerController& picker);
    void showNotice(const QString& text);

    int conversationType_ = conversation_type::privateChat;
    QString targetId_;
    QString userName_;
    int inputBarType_ = 0;
    int inputBarStyle_ = 0;
    std::shared_ptr<MessagingClient> client_;
    std::shared_ptr<UITableView> table_;
    std::shared_ptr<UIView> inputBar_;
    std::shared_ptr<UITextField> field_;
    std::shared_ptr<UIButton> plusButton_;
    std::shared_ptr<UIButton> sendButton_;
    std::shared_ptr<PluginBoardView> board_;
    bool boardShown_ = false;
    CGFloat keyboardHeight_ = 0;
    QList<IMMessage> messages_;
    QHash<QString, IMUserInfo> users_;
    QHash<QString, UIImage> pictures_;  // by file
    std::shared_ptr<ImagePickerController> picker_;
    bool choosing_ = false;  // a picker is asked for or up
    Lifetime lifetime_;
};

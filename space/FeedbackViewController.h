#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITextView.h"
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

class CustomTextView;
class FeedbackModel;
class FeedbackTableViewCell;
class LayoutConstraint;
class Notification;
class UIGestureRecognizer;
class UILabel;

// Feedback to the staff, laid out as a chat: this device's messages on the
// right, the staff's replies and a fixed greeting on the left, oldest first,
// and an input bar whose return key sends. The thread belongs to the device,
// not to the account.
class FeedbackViewController : public BaseTableViewController,
                               public UITextViewDelegate,
                               public SharedSelf<FeedbackViewController> {
public:
    static std::shared_ptr<FeedbackViewController> create();
    ~FeedbackViewController() override;

    static QString titlePrefix();     // "欢迎加Q群"
    static QString groupNumberKey();  // the setting holding the contact group's number
    static QString stripText();       // "小萝莉客服，爱听吐槽"
    static QString emptyReplyText();  // "回复至少一个字哦"
    static QString sentPrefix();      // "【iOS】  "
    static constexpr CGFloat kBarHeight = 50;
    static constexpr CGFloat kTextHeight = 33;
    static constexpr CGFloat kMaxTextHeight = 100;

    // The greeting that heads every loaded thread; never sent.
    static std::shared_ptr<FeedbackModel> customerServiceRecord();

    const QList<std::shared_ptr<FeedbackModel>>& feedbacks() const { return feedbacks_; }
    UIView* bottomView() const { return bottomView_.get(); }
    CustomTextView* textView() const { return textView_.get(); }
    UILabel* timeLabel() const { return timeLabel_.get(); }

    // ---- Life cycle.
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    // ---- Conversation.
    void setCustomerServiceData();
    void getFeedbackList();
    void sendFeedback();
    void scrollTableToFoot(bool animated);
    void loadBottomView();
    // The input bar's resting size: bar 50, text 33.
    void updateConstraints();
    void keyboardWillShow(const Notification& note);
    void keyboardWillHidden(const Notification& note);
    // A tap on the conversation puts the keyboard away.
    void tableViewTap(UIGestureRecognizer& recognizer);

    // ---- Text view.
    Implemented textViewDidChange(UITextView& textView) override;
    DelegateAnswer<bool> textView(UITextView& textView, NSRange range, const QString& text) override;
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    // ---- Table.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;

protected:
    FeedbackViewController();

private:
    void setBarHeights(CGFloat barHeight, CGFloat textHeight);

    QList<std::shared_ptr<FeedbackModel>> feedbacks_;
    QHash<QString, std::shared_ptr<FeedbackTableViewCell>> offscreenCells_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<CustomTextView> textView_;
    std::shared_ptr<UILabel> timeLabel_;
    std::shared_ptr<LayoutConstraint> barHeight_;
    std::shared_ptr<LayoutConstraint> textHeight_;
    Lifetime lifetime_;  // last: the keyboard observers end first
};

#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "shell/BaseViewController.h"
#include "shell/QuestionComposerScreen.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CustomTextView;
class QuestionModel;
class RoleModel;
class Timer;
class UIButton;
class UILabel;
class UITableView;

// The first step of asking: whom to ask (the role field, with the custom
// role picker offered once) and what (the question field). Questions like
// the one being typed are fetched after a pause and listed below; a tap
// copies one into the field. "下一步" checks both texts and pushes step 2.
class QuestionViewController : public BaseViewController,
                               public UITextFieldDelegate,
                               public UITextViewDelegate,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public QuestionComposerScreen {
public:
    static std::shared_ptr<QuestionViewController> create();
    ~QuestionViewController() override;
    static void registerTypes();  // "QuestionViewController"

    static constexpr qint64 kRoleMax = 15;
    static constexpr qint64 kRoleTipFrom = 10;
    static constexpr qint64 kQuestionMax = 50;
    static constexpr qint64 kQuestionTipFrom = 45;
    static constexpr double kTick = 0.1;
    static constexpr double kPause = 0.5;
    static constexpr double kPickerDelay = 0.5;

    // ---- Set by the opener before the screen loads.
    QString questionTitle;  // the role put into the role field
    QString newsId;
    QString webLink;
    void setQuestionTitle(const QString& title) override { questionTitle = title; }
    void setNewsId(const QString& id) override { newsId = id; }
    void setWebLink(const QString& link) override { webLink = link; }

    // ---- State.
    UITextField* titleTextFiled() const { return titleTextFiled_.get(); }
    CustomTextView* questionTextView() const { return questionTextView_.get(); }
    UILabel* tipsLabel() const { return tipsLabel_.get(); }
    UIButton* sendButton() const { return sendButton_.get(); }
    UITableView* tableView() const { return tableView_.get(); }
    const QList<std::shared_ptr<QuestionModel>>& searchResults() const { return searchResults_; }
    bool textReached() const { return textReached_; }
    Timer* timer() const { return timer_.get(); }
    double delayTime() const { return delayTime_; }
    bool canSearch() const { return canSearch_; }
    bool edited() const { return edited_; }

    // ---- Operations.
    void changeTips(const QString& text, qint64 maxLength, qint64 minLength);
    void updateSendButtonState();
    void initTimer();
    void updateTime();
    void clearTimer();
    void searchQuestionWithTile(const QString& title, const QString& question);
    void sendButtonClick();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    // Role field.
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;
    // Question field.
    DelegateAnswer<bool> textView(UITextView& view, NSRange range, const QString& replacement) override;
    // The list and the question field: a drag ends editing.
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    QuestionViewController();

private:
    std::shared_ptr<QuestionViewController> self();
    void buildForm();
    void setNavgationBar();
    void layoutForm();
    void roleBeganEditing();
    void roleChanged();
    void questionBeganEditing();
    void questionChangedByUser();
    void questionTextChanged();
    void offerCustomRole();
    void customRoleConfirmed(const std::shared_ptr<RoleModel>& role);
    void showTip(const QString& message);

    std::shared_ptr<UIView> form_;
    std::shared_ptr<UITextField> titleTextFiled_;
    std::shared_ptr<UIView> rule_;
    std::shared_ptr<CustomTextView> questionTextView_;
    std::shared_ptr<UILabel> tipsLabel_;
    std::shared_ptr<UIButton> sendButton_;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<UIView> listLine_;
    QList<std::shared_ptr<QuestionModel>> searchResults_;
    bool textReached_ = false;
    std::shared_ptr<Timer> timer_;
    double delayTime_ = 0;
    bool canSearch_ = false;
    bool edited_ = false;
    CGFloat questionHeight_ = 40;
    // Only the reply to the latest search is applied.
    quint64 searchSerial_ = 0;
    Lifetime lifetime_;  // last: observers end first
};

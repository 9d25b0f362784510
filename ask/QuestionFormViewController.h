#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/QuestionComposerScreen.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CustomTextView;
class QuestionModel;
class Timer;
class UIButton;
class UILabel;
class UITableView;

// What both question editors share: the role field and the question field
// with their limits, the one counter, the question field's growth, the
// return-key rules, the five text checks and the search for similar
// questions after a typing pause. The editors add their own bar button
// action and what lies under the fields.
class QuestionFormViewController : public BaseViewController,
                                   public UITextFieldDelegate,
                                   public UITextViewDelegate,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public QuestionComposerScreen {
public:
    ~QuestionFormViewController() override;

    // The role field's limit is the editors' own: the custom role picker
    // hands back a name of any length, and the counter and the next step
    // judge it here.
    static constexpr qint64 kRoleMax = 15;
    static constexpr qint64 kRoleTipFrom = 10;
    static constexpr qint64 kQuestionMin = 6;
    static constexpr qint64 kQuestionMax = 50;
    static constexpr qint64 kQuestionTipFrom = 45;
    static constexpr double kTick = 0.1;
    static constexpr double kPause = 0.5;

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

    // ---- Operations.
    void changeTips(const QString& text, qint64 maxLength, qint64 minLength);
    virtual void updateSendButtonState() = 0;
    void initTimer();
    void updateTime();
    void clearTimer();
    void searchQuestionWithTile(const QString& title, const QString& question);
    virtual void sendButtonClick() = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    // Role field.
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& field) override;
    // Question field.
    DelegateAnswer<bool> textView(UITextView& view, NSRange range, const QString& replacement) override;

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    QuestionFormViewController();

    // The bar button, titled `title`, white; its action is sendButtonClick.
    void setNavgationBar(const QString& title);
    // The fields, the list and the counter; the list starts at `listTop`
    // (at the question field's lower edge when negative).
    virtual void layoutForm();
    void layoutFields();
    void placeList(CGFloat listTop);
    UIView* form() const { return form_.get(); }

    // Whether a search also waits for a role.
    virtual bool searchNeedsRole() const = 0;
    // The role field began editing; the counter follows.
    virtual void roleBeganEditing();
    // A user's change of the question: the search state, and where the
    // question text is not watched, the counter and the growth too.
    virtual void questionChangedByUser();
    // Counter and growth after any change of the question text.
    void questionTextChanged();
    // The five checks in order; the first failing one shows its toast.
    bool textsPass();
    void showTip(const QString& message);
    Lifetime& lifetime() { return lifetime_; }

private:
    std::shared_ptr<QuestionFormViewController> formSelf();
    void buildForm();
    void roleChanged();
    void questionBeganEditing();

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
    CGFloat questionHeight_ = 40;
    // Only the reply to the latest search is applied.
    quint64 searchSerial_ = 0;
    Lifetime lifetime_;  // last: observers end first
};

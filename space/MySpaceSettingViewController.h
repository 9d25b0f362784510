#pragma once
#include "platform/ui/SharedSelf.h"
#include "widgets/screens/HCBaseViewController.h"

#include <functional>
#include <memory>

class HCCommonItem;
class UIButton;
class UISwitch;

// What the user's space shows to others: recent answers and recent
// questions, one switch each. Each flip goes to the server at once (with
// the other choice, as the pair always travels together); only the
// server's acceptance stores it on the device.
class MySpaceSettingViewController : public HCBaseViewController,
                                     public SharedSelf<MySpaceSettingViewController> {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<MySpaceSettingViewController> create();
    ~MySpaceSettingViewController() override;

    static QString answerRowTitle();    // "最近回复对外展示"
    static QString questionRowTitle();  // "最近提问对外展示"
    static QString previewText();       // "效果预览"
    static QString signInText();        // "登陆后设置"
    static QString failedText();        // "设置失败"
    static QString showAnswerKey();     // "ShowAnswer"
    static QString showQuestionKey();   // "ShowQuestion"

    std::shared_ptr<HCCommonItem> lastAnswerShow() const { return lastAnswerShow_; }
    std::shared_ptr<HCCommonItem> lastQuestionShow() const { return lastQuestionShow_; }
    UIButton* stateBtn() const { return stateBtn_.get(); }

    // The device's copies, NO when absent; written and synchronised at once.
    static bool showAnser();
    static void setShowAnser(bool show);
    static bool showQuestion();
    static void setShowQuestion(bool show);

    void viewDidLoad() override;
    void setupItems();
    void setupGroup0();
    void layoutTableHeaderView();
    void stateClick(UIButton& sender);
    void beginGetOtherUserInfo();
    // Exactly one callback runs: success when the server accepts the pair;
    // failure when it refuses, on a transport failure, or when a login
    // asked for first is left or ends anonymously.
    void settingMySpaceWithshowQuestion(bool showQuestion, bool showAnswer, Callback success,
                                        Callback failure);

protected:
    MySpaceSettingViewController();

private:
    void switchChanged(bool answerRow, UISwitch& sender);
    // The login screen over the window; `signedIn` runs after a platform
    // login (kind 1), `notSignedIn` after going back or on anonymously.
    void presentLogin(Callback signedIn, Callback notSignedIn);

    std::shared_ptr<HCCommonItem> lastAnswerShow_;
    std::shared_ptr<HCCommonItem> lastQuestionShow_;
    std::shared_ptr<UIButton> stateBtn_;
};

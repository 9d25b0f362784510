#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "question/AnswerComposerOptions.h"
#include "question/UnconfirmedAnswer.h"
#include "question/views/MessageToolViewDataSource.h"
#include "question/views/MessageToolViewDelegate.h"
#include "question/views/RoleViewDataSource.h"
#include "question/views/RoleViewDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "widgets/KeyBoardContainerView.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class AnswerModel;
class GetAttentionResult;
class GetVirtualRoleIconAndBadgeResult;
class HeaderButton;
class LoginView;
class MessageToolView;
class QuestionModel;
class RoleModel;
class RoleView;
class SaveAnswerParam;
class SaveAnswerResult;
class UIBarButtonItem;
class UIButton;
class UINavigationController;
class UserCardFlow;

// The answer composer: the text being answered as a bubble at the top, the
// input bar at the bottom with the role keyboard in place of the system
// keyboard, and the answered user's button in the bar. A user answers a
// question (question mode: `question` set) or replies to an answer, in the
// voice of a role, signed in or anonymously. The opener closes it from
// coplaySuccessBlock; it never closes itself after a send.
class AnwserViewController : public BaseViewController,
                             public MessageToolViewDelegate,
                             public MessageToolViewDataSource,
                             public KeyBoardContainerViewDelegate,
                             public KeyBoardContainerViewDataSource,
                             public RoleViewDelegate,
                             public RoleViewDataSource,
                             public SharedSelf<AnwserViewController> {
public:
    using SuccessBlock = AnswerComposerOptions::SuccessBlock;
    using IconBlock = std::function<void(const std::shared_ptr<GetVirtualRoleIconAndBadgeResult>& result)>;

    static std::shared_ptr<AnwserViewController> create();
    // A composer set up from `options`, pushed onto `nav` with animation.
    static std::shared_ptr<AnwserViewController> open(UINavigationController& nav,
                                                      AnswerComposerOptions options);
    ~AnwserViewController() override;
    static void registerTypes();  // "AnwserViewController"

    // ---- Set by the opener before the push.
    std::shared_ptr<QuestionModel> question;
    // Read only when `question` is null.
    std::shared_ptr<AnswerModel> answer;
    QList<std::shared_ptr<RoleModel>> roleArray;
    // When not empty every answer goes out under this name.
    QString cosplayName;
    // Runs after the server saved an answer, while the composer lives.
    SuccessBlock coplaySuccessBlock;
    // The screen back returns to; gone or unset returns one level.
    std::weak_ptr<UIViewController> sourceVC;

    // ---- State.
    bool isQuestionMode() const { return question != nullptr; }
    // The request record, made once with the user's id and reused.
    const std::shared_ptr<SaveAnswerParam>& param();
    const std::shared_ptr<RoleModel>& currentRole() const { return currentRole_; }
    void setCurrentRole(std::shared_ptr<RoleModel> role) { currentRole_ = std::move(role); }
    bool anonymity() const { return anonymity_; }
    // A default avatar number ("0".."21"), drawn on first use.
    const QString& tag();
    const std::shared_ptr<MessageToolView>& messageView() const { return messageView_; }
    const std::shared_ptr<KeyBoardContainerView>& roleKeyboard() const { return roleKeyboard_; }
    const std::shared_ptr<KeyBoardContainerView>& symbolKeyboard() const { return symbolKeyboard_; }
    const std::shared_ptr<RoleView>& defaultRoleView() const { return defaultRoleView_; }
    const std::shared_ptr<RoleView>& commonRoleView() const { return commonRoleView_; }
    const std::shared_ptr<UIButton>& answerView() const { return answerView_; }
    const std::shared_ptr<UIButton>& moreButton() const { return moreButton_; }
    const std::shared_ptr<UIBarButtonItem>& moreBar() const { return moreBar_; }
    bool initOnce() const { return initOnce_; }
    // A save is on its way.
    bool isSending() const { return sending_; }

    // The addressed role's fields by mode.
    QString targetRoleName() const;
    QString targetPhotoUrl() const;
    QString bubbleText() const;
    QString targetQuestionId() const;
    QString targetParentId() const;

    // ---- Actions.
    void back();
    void sendAnswer(const QString& text);
    void loginToAnswerAction();
    bool currentRoleCouldCosplay(const std::shared_ptr<RoleModel>& role) const;
    bool showCanCosplayCount() const;
    // The server's record of the role (signed in only); the id is unused.
    void updateTargetRoleCosplayInfoWithRoleName(const QString& roleName, const QString& roleId = QString());
    void searchIconWithRoleName(const QString& roleName, IconBlock success = {});
    // Marks the custom role of that name as the one sent with the avatar
    // number as its flag; an empty name marks none.
    void setAvatarNumberRoleName(const QString& roleName) { avatarNumberRoleName_ = roleName; }

    // ---- Life cycle.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    // ---- The input bar.
    DelegateAnswer<bool> messageToolViewShouldBeginEditing(MessageToolView& view) override;
    DelegateAnswer<bool> messageToolViewShouldSwitchToState(MessageToolView& view, quint64 state) override;
    DelegateAnswer<bool> messageToolViewShouldSend(MessageToolView& view) override;
    DelegateAnswer<std::shared_ptr<UIView>> inputViewCustomKeyboardForState(quint64 state) override;

    // ---- The role keyboard: page 0 the recommended roles, page 1 the
    // common roles (or, signed out, the login prompt).
    // `roleArray`, or five drawn from the shipped default roles, kept there.
    QList<std::shared_ptr<RoleModel>> getRecommendRoleArray();
    // The stored common roles, padded to six with empty slots.
    QList<std::shared_ptr<RoleModel>> getcommonRoleArray();
    const QList<std::shared_ptr<RoleModel>>& commonRoleArray() const { return commonRoleArray_; }
    // Made on first use, as wide as the screen and 184 high.
    const std::shared_ptr<LoginView>& loginView();
    // The plays left of the recommended and of the common roles (signed in).
    void updateRecommentCosplayRolesData();
    void updateCommonCosplayRolesData();
    // The roles shipped with the app ("DefaultRole.json"); none when the
    // resource is missing or unreadable.
    static QList<std::shared_ptr<RoleModel>> defaultRoles();
    // Up to five different roles drawn from the first twenty of `roles`.
    static QList<std::shared_ptr<RoleModel>> drawRecommendedRoles(
        const QList<std::shared_ptr<RoleModel>>& roles);
    // An empty slot of the common roles.
    static std::shared_ptr<RoleModel> emptyCommonRole();

    DelegateAnswer<qint64> numberOfInputViewCountForKeyBoardContainerView(
        KeyBoardContainerView& view) override;
    DelegateAnswer<std::shared_ptr<UIView>> inputViewAtIndex(KeyBoardContainerView& view,
                                                             qint64 index) override;
    QList<std::shared_ptr<RoleModel>> rolesForRoleView(RoleView& view) override;
    DelegateAnswer<bool> showPlusButtonForRoleView(RoleView& view) override;
    DelegateAnswer<bool> showCanUseCountForRoleView(RoleView& view) override;
    DelegateAnswer<qint64> maxItemCountForRoleView(RoleView& view) override;
    Implemented roleViewDidSelectedHeaderButton(RoleView& view, HeaderButton& button) override;
    Implemented roleViewLongPressedHeaderButton(RoleView& view, HeaderButton& button) override;
    Implemented roleViewPluButtonClick(RoleView& view) override;
    // "换一批": another batch of recommended roles for the addressed role.
    Implemented messageToolViewDidSwitched(MessageToolView& view) override;

    // ---- The answered user's card.
    void updateTheAnswerUserInfo();
    void moreAction();
    void chatAction();
    // The answered user's button as wide as its title needs (80 at least).
    void fitMoreButton();
    const std::shared_ptr<UserCardFlow>& cardFlow();
    std::shared_ptr<GetAttentionResult> attentionResult() const;

    // Toast spots and times.
    static constexpr float kSendingToastTime = 0.26f;
    static constexpr double kLoginOfferDelay = 1.0;

protected:
    AnwserViewController();

private:
    void setUpNavigationBar();
    void initUI();
    void initData();
    void updateDefaulCosplayRoleData();
    void loginStateChanged();
    // The login offer a refused try leads to, a moment later.
    void offerLoginSoon();
    void keyboardDidShow();
    // The bar's head loads the picture, showing the present one meanwhile.
    void showHeaderPicture(const QString& url);
    // A role chosen on a page: shown in the bar, stored and in use, then the
    // gate. A role without plays left stays chosen, the field shut.
    void chooseRole(HeaderButton& button);
    // Whether the writer may write now; when not, says why (and offers the
    // login to a user neither signed in nor anonymous).
    bool mayWrite();
    // The field gives up the keys when the role in use turned out to have no
    // plays left while it had them.
    void closeFieldIfRoleSpent();
    void openHonourPicker(RoleView& view, qint64 slot);
    void presentCustomRole();
    void customRoleConfirmed(const std::shared_ptr<RoleModel>& role);
    void loginFromPrompt();
    // The flag the next send carries, from the last answering role alone.
    QString flagForRole(const std::shared_ptr<RoleModel>& role);
    // The stores learn of a saved answer whatever became of the composer.
    static void answerSaved(const std::shared_ptr<SaveAnswerResult>& result, const QString& roleName,
                            const QString& questionId, bool anonymous);
    // What a saved answer sets off, for the send just set up in `param`.
    std::function<void(const std::shared_ptr<SaveAnswerResult>&)> whenSaved();
    // The save of `param` as it is now, sent when called with what a cut
    // would leave unconfirmed.
    std::function<void(const UnconfirmedAnswer&)> saveOnCall(const QString& text);
    // Reads the question page, then saves. An answer that got no word back
    // and is sent again is taken as sent instead when the page holds it and
    // did not before it went out; a page that cannot be read then sends
    // nothing.
    void readPageThenSave(const QString& text);
    void answerLanded(const std::shared_ptr<SaveAnswerResult>& result);
    void answerFailed(const QString& text, const QString& message);

    std::shared_ptr<SaveAnswerParam> param_;
    std::shared_ptr<RoleModel> currentRole_;
    bool anonymity_ = false;
    QString tag_;
    QString avatarNumberRoleName_;
    std::shared_ptr<MessageToolView> messageView_;
    std::shared_ptr<KeyBoardContainerView> roleKeyboard_;
    std::shared_ptr<KeyBoardContainerView> symbolKeyboard_;
    std::shared_ptr<RoleView> defaultRoleView_;
    std::shared_ptr<RoleView> commonRoleView_;
    std::shared_ptr<UIButton> answerView_;
    std::shared_ptr<UIBarButtonItem> moreBar_;
    std::shared_ptr<UIButton> moreButton_;
    QList<std::shared_ptr<RoleModel>> commonRoleArray_;
    std::shared_ptr<LoginView> loginView_;
    std::shared_ptr<UserCardFlow> cardFlow_;
    bool initOnce_ = false;
    bool sending_ = false;
    // The last send that got no word back, until the server says what
    // became of it.
    std::optional<UnconfirmedAnswer> unconfirmed_;
    bool keyboardShownOnce_ = false;
    // The delayed login offer on its way (0: none), and the count of them.
    quint64 pendingLoginOffer_ = 0;
    quint64 loginOffers_ = 0;
    Lifetime observing_;  // last: observers end first
};

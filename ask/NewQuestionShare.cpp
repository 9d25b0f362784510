/*
 * Builds one share post for a question that was just posted, and grants the share star when the
 * share kit calls back. share picks a random title and the screen to present from. honourStep runs
 * after posting and holds both screens only weakly, so either may already be gone by then. When
 * signed in, the claim goes through claimShareHonor; when signed out, a local honour is granted
 * with one target per screen.
 */
#include "ask/NewQuestionShare.h"

#include "ask/QuestionSuccessViewController.h"
#include "platform/foundation/Random.h"
#include "shell/AppDelegate.h"
#include "shell/share/QuestionShare.h"

QString NewQuestionShare::titleForDraw(bool bit, const QString& roleName) {
    // true gives the general title, false the one that names the role.
    return bit ? QuestionShare::genericTitle() : QuestionShare::roleTitle(roleName);
}

void NewQuestionShare::share(const std::shared_ptr<BaseViewController>& asker,
                             const std::shared_ptr<QuestionSuccessViewController>& posted,
                             const Request& request) {
    QuestionShare::Request post;
    post.platform = request.platform;
    post.title = titleForDraw(Random::shared().bit(), request.roleName);
    post.questionText = request.questionText;
    post.questionId = request.questionId;
    post.pictureUrl = request.photoUrl;
    // The posted screen presents the kit only while it is up; once it has
    // gone the kit would present from nothing.
    const bool postedUp = posted && posted->presentingViewController();
    post.presenter = postedUp ? std::static_pointer_cast<UIViewController>(posted)
                              : std::static_pointer_cast<UIViewController>(asker);
    // Weak pointers keep the post's callback from holding either screen alive until the kit calls
    // back.
    std::weak_ptr<BaseViewController> weakAsker = asker;
    std::weak_ptr<QuestionSuccessViewController> weakPosted = posted;
    QuestionShare::post(post,
                        [weakAsker, weakPosted, request] { honourStep(weakAsker, weakPosted, request); });
}

void NewQuestionShare::honourStep(const std::weak_ptr<BaseViewController>& asker,
                                  const std::weak_ptr<QuestionSuccessViewController>& posted,
                                  const Request& request) {
    if (AppDelegate::isLogin()) {
        // The card lies on the posted screen; its follow goes through the asker.
        QuestionShare::claimShareHonor(posted.lock(), request.roleName, asker.lock());
        return;
    }
    const QString roleName = request.roleName;
    // followByName adds the role to the asking screen by name, and does nothing if that screen has
    // gone.
    auto followByName = [asker, roleName] {
        if (auto screen = asker.lock()) screen->addVirtualRoleWithRoleName(roleName, nullptr, nullptr);
    };
    QList<QuestionShare::HonourTarget> targets{{asker, followByName}};
    // The posted screen's target first dismisses that screen, and follows by name only once the
    // dismissal ends; if the screen has already gone, nothing runs for this target.
    targets.append({posted, [posted, followByName] {
                        auto screen = posted.lock();
                        if (screen) screen->dismiss(true, followByName);
                    }});
    QuestionShare::grantLocalShareHonor(roleName, roleName, request.photoUrl, request.roleId, targets, true);
}

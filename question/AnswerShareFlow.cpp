/*
 * Carries one page through what follows a saved answer and through sharing its question: the
 * honour card, the success screen, and a share followed by its honour step. The host page is held
 * weakly and the question is fetched from the `sharedQuestion` callback only when a share starts,
 * so each step ends quietly once the page or the question is gone. `shareToPlatformType` posts the
 * share, and only the share's completion block leads to `shareHonourStep`. That step claims the
 * honour on the server for a signed-in user, or otherwise grants it locally with targets that
 * follow the role by name.
 */
#include "question/AnswerShareFlow.h"

#include "api/records/HonorModel.h"
#include "api/records/QuestionModel.h"
#include "api/replies/SaveAnswerResult.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ShareKit.h"
#include "question/AnswerSuccessViewController.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonorCard.h"
#include "shell/share/QuestionShare.h"

std::shared_ptr<AnswerShareFlow> AnswerShareFlow::create(
    const std::shared_ptr<BaseViewController>& host,
    std::function<std::shared_ptr<QuestionModel>()> sharedQuestion) {
    std::shared_ptr<AnswerShareFlow> flow(new AnswerShareFlow());
    flow->host_ = host;
    flow->sharedQuestion_ = std::move(sharedQuestion);
    return flow;
}

AnswerShareFlow::~AnswerShareFlow() = default;

// ---- After an answer

void AnswerShareFlow::alertHonorAfterAnswer(const std::shared_ptr<SaveAnswerResult>& result,
                                            std::function<void()> followed) {
    // Without a live page or a reply there is no card, so the follow button is never wired.
    auto host = host_.lock();
    if (!host || !result) return;
    // The closure lights star 0 on whatever card `alertHonorViewWith` has just put up, and it is
    // tied to the host through `weakGuard`.
    host->alertHonorViewWith(result->data, weakGuard(host, [page = host.get()] {
                                 if (page->honorView()) page->honorView()->selectStartType(0);
                             }));
    // When the alert leaves the page without a card, nothing more is set up.
    auto card = host->honorView();
    if (!card) return;
    // A reply without data leaves `roleId` null, and the follow button still sends that null id.
    const QString roleId = result->data ? result->data->role_id : QString();
    card->setAttentionBlock(weakGuard(host, [page = host.get(), roleId, followed] {
        BaseViewController::RoleFollowSuccessBlock success;
        // A success block is set only when the caller passed `followed`; it drops the follow
        // reply's argument and just runs `followed`.
        if (followed) success = [followed](const auto&) { followed(); };
        page->attentionVirtualRoleWithRoleId(roleId, success, nullptr);
    }));
}

void AnswerShareFlow::showAnswerSuccess(bool blocksAfterPresenting) {
    auto host = host_.lock();
    if (!host) return;
    // Each call makes a new screen and replaces `successVC_`, so `shownSuccessVC` only ever checks
    // the latest one.
    successVC_ = AnswerSuccessViewController::create();
    auto success = successVC_;
    auto share =
        weakGuard(weak_from_this(), [this](const QString& platform) { shareToPlatformType(platform); });
    // Both blocks are set here so that the caller can choose whether they are given before or
    // after `present`.
    auto giveBlocks = [success, share] {
        success->backBlock = [](const std::shared_ptr<AnswerSuccessViewController>& screen) {
            if (screen) screen->dismiss(true);
        };
        success->selectedClitenTypeBlock = [share](const std::shared_ptr<AnswerSuccessViewController>&,
                                                   quint64 clientType) {
            // For example, client type 3 becomes the kit's third platform. A number outside the
            // range gives a null name, and nothing is shared.
            const QString platform = sharePlatformOfClientType(clientType);
            if (!platform.isNull()) share(platform);
        };
    };
    if (!blocksAfterPresenting) giveBlocks();
    host->present(success, true);
    if (blocksAfterPresenting) giveBlocks();
}

// ---- Sharing

QString AnswerShareFlow::sharePlatformOfClientType(quint64 clientType) {
    // Client numbers 1 to 5 follow the kit's platform order.
    const QStringList platforms = share_platform::sharePlatforms();
    // Type 0, or any number above the kit's platform count, falls outside and gives a null string.
    // Type 1 maps to index 0.
    return clientType >= 1 && clientType <= quint64(platforms.size())
               ? platforms.at(qsizetype(clientType - 1))
               : QString();
}

std::shared_ptr<AnswerSuccessViewController> AnswerShareFlow::shownSuccessVC() const {
    // The screen counts as on screen while it has a presenting controller; otherwise this returns
    // null.
    return successVC_ && successVC_->presentingViewController() ? successVC_ : nullptr;
}

std::shared_ptr<UIViewController> AnswerShareFlow::sharePresenter() const {
    // The success screen presents the kit only while it is up; once it has
    // closed the kit would present from nothing.
    if (auto shown = shownSuccessVC()) return shown;
    // This is null once the page has gone.
    return host_.lock();
}

void AnswerShareFlow::shareToPlatformType(const QString& platformType) {
    // An unknown platform ends the share before the question is even asked for.
    if (!share_platform::isSharePlatform(platformType)) return;
    const auto shared = sharedQuestion_ ? sharedQuestion_() : nullptr;
    if (!shared) return;
    QuestionShare::Request request;
    request.platform = platformType;
    // Every share draws the title anew, picking at random between the generic title and one naming
    // the question's role.
    request.title = Random::shared().bit() ? QuestionShare::genericTitle()
                                           : QuestionShare::roleTitle(shared->questionName());
    request.questionText = shared->questionContent();
    request.questionId = shared->id;
    request.pictureUrl = shared->photo_url;
    // The presenter is picked at this moment, so a success screen that has since closed falls back
    // to the page.
    request.presenter = sharePresenter();
    QuestionShare::post(request, weakGuard(weak_from_this(), [this, shared] { shareHonourStep(shared); }));
}

void AnswerShareFlow::shareHonourStep(const std::shared_ptr<QuestionModel>& shared) {
    auto host = host_.lock();
    if (!host) return;
    // A signed-in user's honour is claimed on the server, and nothing local is done.
    if (AppDelegate::isLogin()) {
        QuestionShare::claimShareHonor(host, shared->title);
        return;
    }
    const QString roleName = shared->title;
    // A user who is not signed in follows the role by name through the host page.
    auto followByName = weakGuard(host, [page = host.get(), roleName] {
        page->addVirtualRoleWithRoleName(roleName, nullptr, nullptr);
    });
    // The page is always a target. The success screen is added only while it is up, and it
    // dismisses itself before following.
    QList<QuestionShare::HonourTarget> targets{{host, followByName}};
    if (auto shown = shownSuccessVC()) {
        std::weak_ptr<AnswerSuccessViewController> weakSuccess = shown;
        targets.append({weakSuccess, weakGuard(weakSuccess, [success = shown.get(), followByName] {
                            success->dismiss(true, followByName);
                        })});
    }
    QuestionShare::grantLocalShareHonor(shared->questionName(), shared->title, shared->photo_url,
                                        shared->fk_virtual_role_id, targets);
}

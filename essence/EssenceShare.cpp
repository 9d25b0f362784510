/*
 * Shares a composed essence picture and follows up with the share honour. share fills the share
 * kit's per-platform data with a site link carrying the platform's position, posts the image
 * through QuestionShare, and on success calls honour. honour asks the server when the user is
 * signed in, and otherwise grants a local honour whose follow action adds the role by name and
 * marks the honour view.
 */
#include "essence/EssenceShare.h"

#include "api/replies/AttentionVirtualRoleResult.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ShareKit.h"
#include "platform/persistence/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonorCard.h"
#include "shell/share/QuestionShare.h"

namespace {
constexpr quint64 kEssenceFollowStar = 1;
}

QString EssenceShare::link(const QString& platform) {
    // The link's code is the platform's position in the list plus one: the first listed platform
    // gives fromCode=1. share only calls this for a known platform, so the index there is never
    // -1.
    const qsizetype index = share_platform::sharePlatforms().indexOf(platform);
    return Settings::string(QStringLiteral("share.siteUrl")) + QStringLiteral("?fromCode=%1").arg(index + 1);
}

void EssenceShare::share(const Request& request) {
    auto kit = ShareKit::shared();
    // No kit or an unknown platform key ends the share before any shared data is changed.
    if (!kit || !share_platform::isSharePlatform(request.platform)) return;
    const QString url = link(request.platform);
    ShareData& data = kit->shareData();
    if (request.platform == share_platform::qq) {
        data.qq.url = url;
        data.qqMessageType = share_message_type::qqImage;
    } else if (request.platform == share_platform::qzone) {
        // Qzone takes the link with a one-space string as its second field.
        data.qzone = {url, QStringLiteral(" ")};
    } else if (request.platform == share_platform::wechatSession) {
        data.wechatSession.url = url;
        data.wechatMessageType = share_message_type::wechatImage;
    } else if (request.platform == share_platform::wechatTimeline) {
        data.wechatTimeline.url = url;
        data.wechatMessageType = share_message_type::wechatImage;
    }
    // Only the four platforms above get platform settings; every share, whichever its platform,
    // posts the same picture and presenter.
    QuestionShare::Post post;
    post.platform = request.platform;
    post.image = request.image;
    post.presenter = request.presenter;
    post.successLocation = request.successLocation;
    // The role details are copied into the callback because the request is borrowed and may be
    // gone by the time the post succeeds.
    const QString roleName = request.roleName;
    const QString photoUrl = request.photoUrl;
    const QString roleId = request.roleId;
    // The honour runs only if the presenter still lives when the post succeeds; the raw pointer is
    // turned back into a shared one through sharedBase.
    QuestionShare::send(
        post, weakGuard(request.presenter, [presenter = request.presenter.get(), roleName, photoUrl, roleId] {
            honour(presenter->sharedBase(), roleName, photoUrl, roleId);
        }));
}

void EssenceShare::honour(const std::shared_ptr<BaseViewController>& presenter, const QString& roleName,
                          const QString& photoUrl, const QString& roleId) {
    if (!presenter) return;
    // Signed-in users claim the honour from the server and skip the local path entirely.
    if (AppDelegate::isLogin()) {
        QuestionShare::claimShareHonor(presenter, roleName);
        return;
    }
    // Both the follow step and its reply are guarded on the screen, so a screen closed in between
    // neither follows the role nor touches its honour view. The star is marked only when the
    // follow succeeded, no popup came back and an honour view is showing.
    auto followByName = weakGuard(presenter, [screen = presenter.get(), roleName] {
        screen->addVirtualRoleWithRoleName(
            roleName,
            weakGuard(screen->sharedBase(),
                      [screen](const std::shared_ptr<AttentionVirtualRoleResult>& result) {
                          if (result && result->success() && !result->popup && screen->honorView())
                              screen->honorView()->selectStartType(kEssenceFollowStar);
                      }),
            nullptr);
    });
    QuestionShare::grantLocalShareHonor(roleName, roleName, photoUrl, roleId, {{presenter, followByName}});
}

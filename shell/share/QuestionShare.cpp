/*
 * Builds and posts question shares through the shared share kit, and grants the share-star honour.
 * post turns a Request into a link (with the channel from fromCode), writes that link and title
 * into the kit's shared data for the platform, builds the text, and hands a Post to send, which
 * reports the kit's answer in toasts. claimShareHonor asks the server for the honour of a
 * signed-in user; grantLocalShareHonor records it on the device for one who is not. Both show the
 * card with litShareStar's block lighting the star.
 */
#include "shell/share/QuestionShare.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "api/replies/ShareHonorResult.h"
#include "api/requests/ShareHonorParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ShareKit.h"
#include "platform/persistence/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonorCard.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/TipLabel.h"

#include <QtCore/QVariant>

namespace {

// The star type passed to selectStartType on the honour card.
constexpr quint64 kQuestionShareStar = 2;

// Lights the share star of the screen's honour card while the screen lives.
auto litShareStar(const std::shared_ptr<BaseViewController>& screen) {
    // Only the raw pointer is captured, so the block itself holds no ownership of the screen;
    // weakGuard ties its use to the screen.
    return weakGuard(screen, [shown = screen.get()] {
        if (shown->honorView()) shown->honorView()->selectStartType(kQuestionShareStar);
    });
}

}  // namespace

QString QuestionShare::genericTitle() {
    return QStringLiteral("我在【问趣岛】调侃明星,邀你参与");
}

QString QuestionShare::roleTitle(const QString& roleName) {
    return QStringLiteral("我在【问趣岛】和 %1 调侃").arg(roleName);
}

// indexOf gives -1 for an unknown key, which becomes 0; the first key in sharePlatforms() gives 1,
// the third gives 3.
int QuestionShare::fromCode(const QString& platform) {
    const qsizetype index = share_platform::sharePlatforms().indexOf(platform);
    return index < 0 ? 0 : int(index + 1);
}

// With site address S, id 42 and channel 3 this gives S/show.html?qid=42&fromCode=3; channel 0
// adds no fromCode part.
QString QuestionShare::link(const QString& questionId, const QString& platform) {
    QString url =
        Settings::string(QStringLiteral("share.siteUrl")) + QStringLiteral("/show.html?qid=") + questionId;
    if (const int code = fromCode(platform)) url += QStringLiteral("&fromCode=%1").arg(code);
    return url;
}

QString QuestionShare::text(const QString& platform, const QString& questionText, const QString& link) {
    // Only the sina key appends the link, two spaces after the text; other platforms get the link
    // through setPlatformLink.
    if (platform == share_platform::sina) return QStringLiteral("%1  %2").arg(questionText, link);
    return questionText;
}

void QuestionShare::setPlatformLink(ShareData& data, const QString& platform, const QString& url,
                                    const QString& title) {
    const ShareLink titled{url, title};
    // Each branch writes only its own platform's slot, so slots left by earlier shares for other
    // platforms stay in the kit's data. Both WeChat branches also set the web-page message type; a
    // key such as sina changes nothing.
    if (platform == share_platform::wechatSession) {
        data.wechatSession = titled;
        data.wechatMessageType = share_message_type::wechatWebPage;
    } else if (platform == share_platform::wechatTimeline) {
        data.wechatTimeline = titled;
        data.wechatMessageType = share_message_type::wechatWebPage;
    } else if (platform == share_platform::qq) {
        data.qq = titled;
    } else if (platform == share_platform::qzone) {
        data.qzone = titled;
    }
}

// Without a kit nothing is posted and `shared` is never called. The link goes into the kit's data
// before the post, because send leaves that data to its caller; the picture travels as an
// image-type URL resource and post.image stays default.
void QuestionShare::post(const Request& request, std::function<void()> shared) {
    auto kit = ShareKit::shared();
    if (!kit) return;
    const QString url = link(request.questionId, request.platform);
    setPlatformLink(kit->shareData(), request.platform, url, request.title);
    Post post;
    post.platform = request.platform;
    post.text = text(request.platform, request.questionText, url);
    post.resource.resourceType = ShareUrlResource::imageType;
    post.resource.url = request.pictureUrl;
    post.presenter = request.presenter;
    post.successLocation = TipLabel::locationMiddle;
    send(post, std::move(shared));
}

void QuestionShare::send(const Post& post, std::function<void()> shared) {
    auto kit = ShareKit::shared();
    if (!kit) return;
    // Copied so the completion block needs nothing from `post`, a reference that need not outlive
    // this call.
    const qint64 successLocation = post.successLocation;
    kit->post(post.platform, post.text, post.image, post.resource, post.presenter,
              [shared = std::move(shared), successLocation](const ShareResponse& response) {
                  // Success shows the toast at the requested location, then runs `shared` if one
                  // was given. A cancelled share shows nothing. Every other code shows the failure
                  // toast in the middle, whatever successLocation was.
                  if (response.responseCode == share_code::success) {
                      TipLabel::showToastWithMessage(QStringLiteral("分享成功"), 0.4f, successLocation);
                      if (shared) shared();
                  } else if (response.responseCode != share_code::cancelled) {
                      TipLabel::showToastWithMessage(QStringLiteral("分享失败"), 0.4f,
                                                     TipLabel::locationMiddle);
                  }
              });
}

void QuestionShare::claimShareHonor(const std::shared_ptr<BaseViewController>& host, const QString& roleName,
                                    const std::shared_ptr<BaseViewController>& followWith) {
    // With no signed-in user, both the id and the key are sent empty.
    auto user = AppDelegate::user();
    // Both screens are held weakly, so a slow reply neither keeps them alive nor reaches one
    // already gone; the follower falls back to the host.
    std::weak_ptr<BaseViewController> shownOn = host;
    std::weak_ptr<BaseViewController> follower = followWith ? followWith : host;
    APITools::ShareHonorWithParam(
        ShareHonorParam::paramWithUserId(user ? user->userid : QString(), user ? user->userKey() : QString(),
                                         roleName),
        [shownOn, follower](const std::shared_ptr<ShareHonorResult>& result) {
            // A null result, or one with no earned honour, ends here without any notice or card.
            const auto honour = result ? result->earnedHonor() : nullptr;
            if (!honour) return;
            // Posted before the host is checked, so honour screens learn of the honour even if the
            // host has closed.
            NotificationCenter::defaultCenter().post(
                kPostHonorDataNotification, {},
                {{BaseViewController::postHonorDataKey(), QVariant::fromValue(honour)}});
            auto screen = shownOn.lock();
            if (!screen) return;
            screen->alertHonorViewWith(honour, litShareStar(screen));
            // The card is read back from the screen after alertHonorViewWith; when the screen has
            // none, neither block is set.
            if (auto card = screen->honorView()) {
                // A card that closes is forgotten, so the next one is made afresh.
                card->setDimissBlock(weakGuard(screen, [s = screen.get()] { s->setHonorView(nullptr); }));
                // The role id is copied out so the follow block does not hold the honour model.
                const QString roleId = honour->role_id;
                card->setAttentionBlock([follower, roleId] {
                    if (auto s = follower.lock()) s->attentionVirtualRoleWithRoleId(roleId, nullptr, nullptr);
                });
            }
        },
        APITools::ignoreFailure());
}

bool QuestionShare::grantLocalShareHonor(const QString& shareRoleName, const QString& roleName,
                                         const QString& photoUrl, const QString& roleId,
                                         const QList<HonourTarget>& targets, bool shareDone) {
    // A false from saveShareRoleName returns false before any model or card is made.
    if (!HomeCacheTool::saveShareRoleName(shareRoleName)) return false;
    auto honour = std::make_shared<HonorModel>();
    honour->rolename = roleName;
    honour->photourl = photoUrl;
    honour->role_id = roleId;
    // The share state is set one of two ways: kDone when shareDone is true, else the "twinkle"
    // mark.
    if (shareDone)
        honour->setShareState(HonorModel::kDone);
    else
        honour->honor_share = QStringLiteral("twinkle");
    // Targets whose screen has gone are skipped; each live one gets the same honour model and its
    // own follow callback.
    for (const auto& target : targets) {
        auto screen = target.screen.lock();
        if (!screen) continue;
        screen->alertHonorViewWith(honour, litShareStar(screen));
        if (auto card = screen->honorView()) card->setAttentionBlock(target.attentionBlock);
    }
    return true;
}

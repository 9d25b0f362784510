/*
 * Maps share platforms between the titles users see, numeric client types and outgoing posts.
 * clientTitlesForShare() lists titles for the apps installed plus one always offered,
 * clientTypeWithTitle() turns a title back into a type, and shareDownloadInvitation() fills the
 * post and the kit's shared data for one platform and sends it.
 */
#include "social/ShareClientTool.h"

#include "api/client/ApiConfig.h"
#include "platform/kits/ShareKit.h"
#include "platform/kits/SocialApps.h"
#include "shell/share/QuestionShare.h"
#include "widgets/TipLabel.h"

QStringList ShareClientTool::clientTitlesForShare() {
    QStringList titles;
    // The order of these titles is the order of the buttons and grid cells built from them.
    if (SocialApps::isWeChatInstalled()) titles << QStringLiteral("微信好友") << QStringLiteral("朋友圈");
    titles << QStringLiteral("微博");
    if (SocialApps::isQQInstalled()) titles << QStringLiteral("QQ好友") << QStringLiteral("QQ空间");
    return titles;
}

quint64 ShareClientTool::clientTypeWithTitle(const QString& title) {
    static const QStringList known = {QStringLiteral("微信好友"), QStringLiteral("朋友圈"),
                                      QStringLiteral("微博"),     QStringLiteral("QQ好友"),
                                      QStringLiteral("QQ空间"),   QStringLiteral("短信")};
    // Null and unknown titles both give 0; a known title gives its position plus one, so the third
    // entry maps to 3. The sixth entry is never produced by clientTitlesForShare().
    if (title.isNull()) return 0;
    const qsizetype index = known.indexOf(title);
    return index < 0 ? 0 : quint64(index + 1);
}

void ShareClientTool::shareDownloadInvitation(const QString& platform, const QString& title,
                                              const QString& body,
                                              const std::shared_ptr<UIViewController>& presenter) {
    // Without a kit nothing is sent and the caller is not told.
    auto kit = ShareKit::shared();
    if (!kit) return;
    // Built anew for every post, so the channel stands in it once.
    QString link = ApiConfig::baseUrl();
    QuestionShare::Post post;
    post.platform = platform;
    post.text = body;
    post.resource.resourceType = ShareUrlResource::imageType;
    post.presenter = presenter;
    post.successLocation = TipLabel::locationMiddle;
    // A reference into the kit: fields written here change the kit's own data, not a copy.
    ShareData& data = kit->shareData();
    if (platform == share_platform::sina) {
        link += QStringLiteral("?fromCode=3");
        // Sina carries the link inside the post text; the other branches put link and title into
        // the kit data instead. Each branch appends its own fromCode value.
        post.text = QStringLiteral("%1  %2").arg(body, link);
    } else if (platform == share_platform::qq) {
        link += QStringLiteral("?fromCode=4");
        data.qq = {link, title};
    } else if (platform == share_platform::qzone) {
        link += QStringLiteral("?fromCode=5");
        data.qzone = {link, title};
    } else if (platform == share_platform::wechatSession) {
        link += QStringLiteral("?fromCode=1");
        data.wechatSession = {link, title};
        data.wechatMessageType = share_message_type::wechatWebPage;
    } else if (platform == share_platform::wechatTimeline) {
        link += QStringLiteral("?fromCode=2");
        // Timeline gets title and body joined into one string.
        data.wechatTimeline = {link, title + body};
        data.wechatMessageType = share_message_type::wechatWebPage;
    }
    QuestionShare::send(post, {});
}

#include "social/ShareClientTool.h"

#include "platform/kits/SocialApps.h"

QStringList ShareClientTool::clientTitlesForShare() {
    QStringList titles;
    if (SocialApps::isWeChatInstalled()) titles << QStringLiteral("微信好友") << QStringLiteral("朋友圈");
    titles << QStringLiteral("微博");
    if (SocialApps::isQQInstalled()) titles << QStringLiteral("QQ好友") << QStringLiteral("QQ空间");
    return titles;
}

quint64 ShareClientTool::clientTypeWithTitle(const QString& title) {
    static const QStringList known = {QStringLiteral("微信好友"), QStringLiteral("朋友圈"), QStringLiteral("微博"),
                                      QStringLiteral("QQ好友"),   QStringLiteral("QQ空间"), QStringLiteral("短信")};
    const qsizetype index = known.indexOf(title);
    return index < 0 ? 0 : quint64(index + 1);
}

QString ShareClientTool::iconNameForClientType(quint64 clientType) {
    switch (clientType) {
    case 1: return QStringLiteral("share_wechat");
    case 2: return QStringLiteral("share_timeline");
    case 3: return QStringLiteral("share_weibo");
    case 4: return QStringLiteral("share_qq");
    case 5: return QStringLiteral("share_qzone");
    default: return QStringLiteral("share_sms");
    }
}

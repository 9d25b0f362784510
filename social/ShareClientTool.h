#pragma once
#include "shell/contracts/ShareClients.h"

#include <memory>

class UIViewController;

// The share targets: which are offered on this phone, their client numbers
// and platform keys, and the download invitation posted to one of them.
class ShareClientTool : public ShareClients {
public:
    // "微信好友" and "朋友圈" when WeChat is installed, "微博" always, "QQ好友"
    // and "QQ空间" when QQ is installed, in that order; asked anew each call.
    static QStringList clientTitlesForShare();
    // 1 "微信好友", 2 "朋友圈", 3 "微博", 4 "QQ好友", 5 "QQ空间", 6 "短信", else 0.
    static quint64 clientTypeWithTitle(const QString& title);

    // The download invitation: the site address with the channel of
    // `platform`, `title` and `body` placed as the platform takes them, posted
    // over `presenter` with the usual outcome toasts. The per-platform links
    // and titles stay in the kit's shared data afterwards.
    static void shareDownloadInvitation(const QString& platform, const QString& title, const QString& body,
                                        const std::shared_ptr<UIViewController>& presenter);

    QStringList titles() const override { return clientTitlesForShare(); }
    quint64 typeOfTitle(const QString& title) const override { return clientTypeWithTitle(title); }
};

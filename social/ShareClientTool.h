#pragma once
#include <QtCore/QStringList>

// The share platforms a panel offers and their client numbers.
class ShareClientTool {
public:
    ShareClientTool() = delete;
    // "微信好友" and "朋友圈" when WeChat is installed, "微博" always, "QQ好友"
    // and "QQ空间" when QQ is installed, in that order.
    static QStringList clientTitlesForShare();
    // 1 "微信好友", 2 "朋友圈", 3 "微博", 4 "QQ好友", 5 "QQ空间", 6 "短信", else 0.
    static quint64 clientTypeWithTitle(const QString& title);
    // The picture of a platform's button, by client number.
    static QString iconNameForClientType(quint64 clientType);
};

#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class UIView;
struct CGRect;

// The share panel of the success screens (picture, title, a line, a prompt,
// "分享到:" and a grid of the installed platforms) as other folders see it.
// The social folder registers the view under typeName(); it sizes its own
// height to its content.
class SharePanel {
public:
    static QString typeName() { return QStringLiteral("ShareBaseView"); }
    virtual ~SharePanel() = default;

    virtual void setTitle(const QString& title) = 0;
    virtual void setTitleImage(const QString& imageName) = 0;
    virtual void setContent(const QString& content) = 0;

    // Called with the client type of the tapped platform (1 WeChat friend,
    // 2 WeChat timeline, 3 Weibo, 4 QQ, 5 QQ zone).
    std::function<void(quint64 clientType)> selectedClitenTypeBlock;

    // A new panel made by name, `width` wide, with its view; both null when
    // none is registered.
    struct Made {
        std::shared_ptr<UIView> view;
        SharePanel* panel = nullptr;
    };
    static Made make(double width);
};

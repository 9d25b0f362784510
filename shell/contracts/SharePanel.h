#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class UIView;
struct CGRect;

// The share panel of the success screens (picture, title, a line, a content
// text, "分享到:" and a grid of the installed platforms) as other folders see
// it. The social folder registers the view under typeName(); it keeps its
// origin and width and fits its height to its grid.
class SharePanel {
public:
    static QString typeName() { return QStringLiteral("ShareBaseView"); }
    virtual ~SharePanel() = default;

    virtual void setTitle(const QString& title) = 0;
    virtual void setTitleImage(const QString& imageName) = 0;
    virtual void setContent(const QString& content) = 0;
    // Replaces "分享到:".
    virtual void setTip(const QString& tip) = 0;
    // Builds the subviews for the current width and fits the height.
    virtual void layoutUI() = 0;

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

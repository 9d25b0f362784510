#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class UIView;
struct CGRect;

// The honour card's bottom share sheet (the public targets only, and
// "返回") as other folders see it. The social folder registers it under
// typeName(). It stays open after a choice; "返回" or its cover closes it.
class ShareBonusSheet {
public:
    static QString typeName() { return QStringLiteral("ShareBonusView"); }
    virtual ~ShareBonusSheet() = default;

    // Builds the grid and the back button for the current width and fits
    // the height.
    virtual void layoutUI() = 0;
    // Slides up over a dimmed cover in `host`.
    virtual void showInView(const std::shared_ptr<UIView>& host) = 0;
    virtual void closeView() = 0;

    std::function<void()> backBlock;
    std::function<void(quint64 clientType)> selectedClientTypeBlock;

    struct Made {
        std::shared_ptr<UIView> view;
        ShareBonusSheet* sheet = nullptr;
    };
    // Made by name at the frame's origin and width; both null when none is
    // registered.
    static Made make(const CGRect& frame);
};

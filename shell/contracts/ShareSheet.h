#pragma once
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class UIView;
struct CGRect;

// What a share sheet shows after the platforms: extra items with a title and
// a picture (a name or a web address). Held weakly by the sheet. A null
// answer counts as no answer: that title or picture is left out. The
// ShareViewDataSource of the screens that add items.
class ShareSheetDataSource {
public:
    virtual ~ShareSheetDataSource() = default;
    virtual qint64 moreItemCountForShareView() { return 0; }
    virtual QString titleForShareView(qint64 index) = 0;
    virtual QString imageForShareView(qint64 index) = 0;
};

// The bottom share sheet ("邀请好友": the installed platforms, then the data
// source's items, and "返回") as other folders see it. The social folder
// registers it under typeName(). It stays open after a choice; "返回" or a
// tap on its cover closes it.
class ShareSheet {
public:
    static QString typeName() { return QStringLiteral("ShareView"); }
    virtual ~ShareSheet() = default;

    // Builds the items for the current width; without a data source, the
    // platforms alone.
    virtual void reloadWithDataSource(std::weak_ptr<ShareSheetDataSource> dataSource) = 0;
    // Slides up over a dimmed cover in `host`.
    virtual void showInView(const std::shared_ptr<UIView>& host) = 0;
    virtual void closeView() = 0;

    std::function<void()> backBlock;
    std::function<void(quint64 clientType)> selectedClientTypeBlock;
    // The extra items' titles and the index of the tapped one among them.
    std::function<void(const QStringList& moreItems, quint64 index)> selectedNonClientTypeBlock;

    struct Made {
        std::shared_ptr<UIView> view;
        ShareSheet* sheet = nullptr;
    };
    // Made by name with the frame and the data source; both null when none
    // is registered.
    static Made make(const CGRect& frame, std::weak_ptr<ShareSheetDataSource> dataSource);
};

#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class UIView;
struct CGRect;

// What a share sheet shows after the platforms: extra items with a title and
// a picture address. Held weakly by the sheet.
class ShareSheetDataSource {
public:
    virtual ~ShareSheetDataSource() = default;
    virtual qint64 moreItemCountForShareView() = 0;
    // Null for an index it has no item for.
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

    // Builds the items; without a data source, the platforms alone.
    virtual void reloadWithDataSource(std::weak_ptr<ShareSheetDataSource> dataSource) = 0;
    // Slides up over a dimmed cover in `host`.
    virtual void showInView(const std::shared_ptr<UIView>& host) = 0;

    std::function<void(quint64 clientType)> selectedClientTypeBlock;
    std::function<void(ShareSheet& sheet, qint64 index)> selectedNonClientTypeBlock;

    struct Made {
        std::shared_ptr<UIView> view;
        ShareSheet* sheet = nullptr;
    };
    // Made by name with the frame and the data source; both null when none
    // is registered.
    static Made make(const CGRect& frame, std::weak_ptr<ShareSheetDataSource> dataSource);
};

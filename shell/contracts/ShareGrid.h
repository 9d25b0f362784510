#pragma once
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIFont.h"
#include "widgets/TextSizes.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class UIView;

// The grid of share buttons (a picture over a title each) as other folders
// see it. The social folder registers the view under typeName(). A grid keeps
// its origin and width and fits its height to its rows.
class ShareGrid {
public:
    static QString typeName() { return QStringLiteral("ShrareToolView"); }
    virtual ~ShareGrid() = default;

    struct Layout {
        qint64 toltalColum = 3;  // at least 2
        UIEdgeInsets insets;
        QStringList images;  // picture names or web addresses, one per button
        QStringList titles;  // at least as many as images
        UIFont titleFont = textfont::body();
        double itemViewHeight = 0;
        double itemViewWith = 0;
    };

    // Takes the values and lays the buttons out again.
    virtual void fill(const Layout& layout) = 0;

    // Run with the tapped button's title.
    std::function<void(const QString& title)> selectedBlockWithTitle;

    struct Made {
        std::shared_ptr<UIView> view;
        ShareGrid* grid = nullptr;
    };
    // A new grid made by name at `frame`, filled and laid out; both null when
    // none is registered.
    static Made make(const CGRect& frame, const Layout& layout);
};

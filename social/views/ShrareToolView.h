#pragma once
#include "platform/ui/UIView.h"
#include "shell/contracts/ShareGrid.h"

#include <vector>

class HeaderButton;

// The grid of share buttons: a picture over a title each, in rows whose
// vertical distance is the top inset. It keeps its origin and width and fits
// its height to the last row and the bottom inset.
class ShrareToolView : public UIView, public ShareGrid {
public:
    static std::shared_ptr<ShrareToolView> create(const CGRect& frame = CGRect());
    static std::shared_ptr<ShrareToolView> initWithFrame(const CGRect& frame, qint64 toltalColum,
                                                         const UIEdgeInsets& insets,
                                                         const QStringList& images, const QStringList& titles,
                                                         const UIFont& titleFont, double itemViewHeight,
                                                         double itemViewWith);

    void fill(const Layout& layout) override;
    void layoutUI();
    void buttonClick(HeaderButton& button);

    qint64 toltalColum() const { return layout_.toltalColum; }
    const UIEdgeInsets& insets() const { return layout_.insets; }
    const QStringList& images() const { return layout_.images; }
    const QStringList& titles() const { return layout_.titles; }
    double itemViewHeight() const { return layout_.itemViewHeight; }
    double itemViewWith() const { return layout_.itemViewWith; }
    const std::vector<std::shared_ptr<HeaderButton>>& buttons() const { return buttons_; }

    // True for an entry loaded from the web; every other entry is a name.
    static bool isWebAddress(const QString& entry);

protected:
    explicit ShrareToolView(const CGRect& frame);

private:
    Layout layout_;
    std::vector<std::shared_ptr<HeaderButton>> buttons_;
};

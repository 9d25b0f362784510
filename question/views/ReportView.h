#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;
class UILabel;

// The report panel: a title and the reasons, each a button tagged 1000 + its
// index. A tap reports (index, reason); closing the container that shows the
// panel is the caller's work.
class ReportView : public UIView {
public:
    // Loaded from the "ReportView" view resource (its last top-level view).
    static std::shared_ptr<ReportView> reportView();
    static void registerResource();
    static const QStringList& reasons();
    ~ReportView() override;

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIView* lineView() const { return lineView_.get(); }
    std::vector<std::shared_ptr<UIButton>> reasonButtons() const { return buttons_; }

    std::function<void(qint64 index, const QString& title)> clickBlockAtIndex;

    void buttonClick(UIButton& sender);
    void awakeFromNib() override;

protected:
    explicit ReportView(const CGRect& frame);

private:
    static std::shared_ptr<ReportView> make();
    void build();

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> lineView_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
};

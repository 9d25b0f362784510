#pragma once
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <memory>

class ExtensionUILabel;
class UILabel;

// A text section of the older role page: a grey title on the left and a
// wrapped text from the title's top to 5 pt inside the trailing edge.
class SectionTextHeaderView : public UITableViewHeaderFooterView {
public:
    ~SectionTextHeaderView() override;

    UILabel* descTitleLabel() const { return descTitleLabel_.get(); }

    // Wraps the text 40 pt inside the label's width, then lays out again.
    void layoutSubviews() override;

protected:
    SectionTextHeaderView(const QString& reuseIdentifier, const QString& title, const UIColor& textColour);
    // Pins the content's top and sides, the title and the text's top and
    // sides; the subclass closes the content's bottom.
    void makeTextConstraints();

    std::shared_ptr<UILabel> descTitleLabel_;
    std::shared_ptr<ExtensionUILabel> textLabel_;
};

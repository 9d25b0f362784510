#pragma once
#include "platform/ui/UIButton.h"
#include "roles/earlier/ImpressionTag.h"

#include <memory>

class UILabel;

// One impression chip: the tag's text part with its count part to the right.
class ImpressionTagButton : public UIButton {
public:
    static std::shared_ptr<ImpressionTagButton> create(const CGRect& frame = CGRect());
    ~ImpressionTagButton() override;

    const std::shared_ptr<ImpressionTag>& impressionTag() const { return impressionTag_; }
    // Keeps the tag and paints both parts from it.
    void setImpressionTag(const std::shared_ptr<ImpressionTag>& tag);

    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }

    UILabel* textLabel() const { return textLabel_.get(); }
    UILabel* numberLabel() const { return numberLabel_.get(); }

    void setSelected(bool selected) override;
    void layoutSubviews() override;

protected:
    explicit ImpressionTagButton(const CGRect& frame);

private:
    void paintBackgrounds();

    std::shared_ptr<ImpressionTag> impressionTag_;
    qint64 index_ = 0;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> numberLabel_;
};

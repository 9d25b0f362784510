#pragma once
#include "platform/foundation/PerformHandle.h"
#include "platform/ui/UICollectionViewCell.h"

class QuestionDetailOptionModel;
class UIImageView;
class UILabel;

// One item of an answer's tool bar: an icon over a short title, both chosen by
// the option's type, with a pressed icon while a finger is on it. The item only
// shows; what a tap does is the tool bar owner's choice.
class BottomToolViewCell : public UICollectionViewCell {
public:
    // The tool bar's items are 44 x 44; the views are built for the frame given.
    static std::shared_ptr<BottomToolViewCell> create(const CGRect& frame = CGRect(0, 0, 44, 44));
    ~BottomToolViewCell() override;

    static constexpr double releaseDelay = 0.5;  // pressed icon kept after the finger lifts

    const std::shared_ptr<QuestionDetailOptionModel>& optionModel() const { return optionModel_; }
    void setOptionModel(const std::shared_ptr<QuestionDetailOptionModel>& model);

    UIImageView* iconImageView() const { return iconImageView_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    QString norIcon() const { return norIcon_; }
    QString hlIcon() const { return hlIcon_; }

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    explicit BottomToolViewCell(const CGRect& frame);

private:
    void build();
    void showIcon(const QString& name);
    void restoreIconLater();

    std::shared_ptr<QuestionDetailOptionModel> optionModel_;
    std::shared_ptr<UIImageView> iconImageView_;
    std::shared_ptr<UILabel> tipLabel_;
    QString norIcon_;
    QString hlIcon_;
    PerformHandle pendingRestore_;
};

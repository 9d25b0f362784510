#pragma once
#include "platform/ui/UIView.h"

class QuestionModel;
class UIImageView;
class UILabel;

// The top of an essence picture: the question's photo, a dark gradient over
// its lower part, and in white "Hi," with the role asked and the question,
// both anchored to the bottom edge. Users give it its frame before the
// question; it never changes its own size, so a long question grows upward
// past its top edge.
class EssenceTableHeaderView : public UIView {
public:
    static std::shared_ptr<EssenceTableHeaderView> create(const CGRect& frame = CGRect());
    ~EssenceTableHeaderView() override;

    // The usual frame: (0, 0, width, defaultHeight).
    static constexpr CGFloat defaultHeight = 191;

    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    // Lays the texts out at the current size and starts loading the photo.
    void setQuestion(const std::shared_ptr<QuestionModel>& question);

    // The composer puts its own picture here between loads.
    UIImageView* backgroundImageView() const { return backgroundImageView_.get(); }
    UIImageView* graduallyViewbackgroundView() const { return graduallyViewbackgroundView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* questionLabel() const { return questionLabel_.get(); }

protected:
    explicit EssenceTableHeaderView(const CGRect& frame);

private:
    void build();
    void loadPhoto();

    std::shared_ptr<QuestionModel> question_;
    std::shared_ptr<UIImageView> backgroundImageView_;
    std::shared_ptr<UIImageView> graduallyViewbackgroundView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> questionLabel_;
};

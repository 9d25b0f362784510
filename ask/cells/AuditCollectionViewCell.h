#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <functional>
#include <memory>
#include <vector>

class AuditModel;
class UIButton;
class UIImageView;
class UILabel;

// One question card to review: the asker's picture, the role asked, the
// question, and two vote buttons, boring and brain. A card takes one vote:
// the button pulses, the vote's stamp flies off the card, then the handler
// runs with the card.
class AuditCollectionViewCell : public UICollectionViewCell {
public:
    using Handler = std::function<void(AuditCollectionViewCell& cell)>;

    // The stamp's flight from its resting place: right-and-up for boring,
    // left-and-up for brain.
    static constexpr CGFloat kStampFlight = 30;

    static std::shared_ptr<AuditCollectionViewCell> create(const CGRect& frame = CGRect());
    ~AuditCollectionViewCell() override;

    static QString nibName() { return QStringLiteral("AuditCollectionViewCell"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();

    const std::shared_ptr<AuditModel>& auditItem() const { return auditItem_; }
    // Shows the record with a fresh face: no choice, both buttons touchable.
    void setAuditItem(const std::shared_ptr<AuditModel>& item);

    void setBoringHandler(Handler handler) { boringHandler_ = std::move(handler); }
    void setBrainHandler(Handler handler) { brainHandler_ = std::move(handler); }

    UIImageView* headerImageView() const { return headerImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* questionLabel() const { return questionLabel_.get(); }
    UIImageView* boringImageView() const { return boringImageView_.get(); }
    UIImageView* brainImageView() const { return brainImageView_.get(); }
    UIButton* boringButton() const { return boringButton_.get(); }
    UIButton* brainButton() const { return brainButton_.get(); }
    // The button voted with on this card; null for a fresh card.
    std::shared_ptr<UIButton> selectedButton() const { return selectedButton_.lock(); }

    void boringClick(UIButton& sender);
    void brainClick(UIButton& sender);

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    explicit AuditCollectionViewCell(const CGRect& frame);

private:
    void build();
    void vote(UIButton& sender, bool boring);
    void flyStamp(bool boring);
    CGRect stampRestingFrame(const UIButton& button) const;

    std::shared_ptr<AuditModel> auditItem_;
    Handler boringHandler_;
    Handler brainHandler_;
    std::shared_ptr<UIImageView> headerImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> questionLabel_;
    std::shared_ptr<UIImageView> boringImageView_;
    std::shared_ptr<UIImageView> brainImageView_;
    std::shared_ptr<UIButton> boringButton_;
    std::shared_ptr<UIButton> brainButton_;
    std::weak_ptr<UIButton> selectedButton_;
};

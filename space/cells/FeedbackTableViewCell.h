#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class FeedbackModel;
class UIButton;
class UILabel;

// A row of the feedback conversation: the sender's name over a chat bubble
// sized to the text. Messages of this device sit on the right in the
// outgoing bubble, all others on the left. Touches pass to the table.
class FeedbackTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<FeedbackTableViewCell> create(const QString& identifier);
    ~FeedbackTableViewCell() override;

    static QString mineIdentifier();   // "MineCellID"
    static QString otherIdentifier();  // "OtherCellID"
    // By the record's device key against this device's identifier.
    static QString IdentifierWithfeedback(const FeedbackModel& feedback);
    // A reusable row of that identifier, or a new one; selection none.
    static std::shared_ptr<FeedbackTableViewCell> cellWithTableView(UITableView& table,
                                                                    const QString& identifier);

    static constexpr CGFloat kNameHeight = 20;
    static constexpr CGFloat kBubbleInset = 20;
    // Text wraps within the screen width less this.
    static constexpr CGFloat kTextMargin = 100;

    std::shared_ptr<FeedbackModel> feedback() const { return feedback_; }
    void setFeedback(const std::shared_ptr<FeedbackModel>& feedback);
    bool mine() const { return mine_; }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UIButton* chatTextButton() const { return chatTextButton_.get(); }

    void updateConstraints() override;
    void layoutSubviews() override;

protected:
    explicit FeedbackTableViewCell(const QString& identifier);

private:
    void build();
    void updateAttrbute();

    std::shared_ptr<FeedbackModel> feedback_;
    bool mine_ = false;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UIButton> chatTextButton_;
};

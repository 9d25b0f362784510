#pragma once
#include "platform/ui/UITableViewCell.h"
#include "shell/contracts/QuestionsSimpleRow.h"

#include <functional>
#include <memory>
#include <vector>

class LayoutConstraint;
class QuestionModel;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// One question put to a role: its picture, "Hi,<role>", the question on up to
// two lines and, under review or rejected, a right-aligned tip line. The
// list's mode on the record (`currentShowOptionType`) adds an action button:
// 1 the user's own questions ("删除"), 2 invitations ("帮他审核 〉"), 0 none.
// Heights: 85 approved, 105 with a review state in modes 1 and 2, 85 plus
// one tip line in mode 0. The row never talks to the server.
class QuestionsSimpleCell : public UITableViewCell, public QuestionsSimpleRow {
public:
    using Block = std::function<void(QuestionsSimpleCell& row)>;

    static constexpr CGFloat kApprovedHeight = 85;
    static constexpr CGFloat kReviewStateHeight = 105;

    // A row as the measuring rows are made: no identifier.
    static std::shared_ptr<QuestionsSimpleCell> create();
    static std::shared_ptr<QuestionsSimpleCell> create(UITableViewCellStyle style,
                                                       const QString& reuseIdentifier);
    ~QuestionsSimpleCell() override;

    // The view resource other folders load the row from.
    static std::vector<std::shared_ptr<UIView>> makeNibViews();

    static QString IdentifierWithQuestion(const QuestionModel& question);
    // A free row of the identifier, else a new one; no selection look.
    static std::shared_ptr<QuestionsSimpleCell> cellWithTableView(UITableView& table,
                                                                  const QString& identifier);
    // The same under the fixed identifier "QuestionsSimpleCellID".
    static std::shared_ptr<QuestionsSimpleCell> cellWithTableView(UITableView& table);
    static QString fixedIdentifier();

    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    void setQuestion(const std::shared_ptr<QuestionModel>& question) override;
    std::shared_ptr<QuestionModel> shownQuestion() const override { return question_; }

    const Block& headerTapBlock() const { return headerTapBlock_; }
    void setHeaderTapBlock(Block block) { headerTapBlock_ = std::move(block); }
    const Block& optionBlock() const { return optionBlock_; }
    void setOptionBlock(Block block) { optionBlock_ = std::move(block); }
    void setOptionHandler(OptionHandler handler) override;

    bool didSetupConstraints() const { return didSetupConstraints_; }
    void setDidSetupConstraints(bool done) { didSetupConstraints_ = done; }

    UIView* bottomLineView() const { return bottomLineView_.get(); }
    UIView* splitLineView() const { return splitLineView_.get(); }
    UIImageView* headerIconImageView() const { return headerIconImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* questionLabel() const { return questionLabel_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIView* bottomSepView() const { return bottomSepView_.get(); }
    UIButton* optionButton() const { return optionButton_.get(); }

    void updateConstraints() override;
    void layoutSubviews() override;

protected:
    QuestionsSimpleCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void layoutUI();
    void makeFirstConstraints();
    void applyModeSizes();
    void updateAttrbute();
    void headerIconImageViewTap();
    void optionButtonClick();

    std::shared_ptr<QuestionModel> question_;
    Block headerTapBlock_;
    Block optionBlock_;
    bool didSetupConstraints_ = false;
    std::shared_ptr<UIView> bottomLineView_;
    std::shared_ptr<UIView> splitLineView_;
    std::shared_ptr<UIImageView> headerIconImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> questionLabel_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIView> bottomSepView_;
    std::shared_ptr<UIButton> optionButton_;
    // The zero width of a mode-2 rejected row's button, removed again when
    // the row shows anything else.
    std::shared_ptr<LayoutConstraint> collapsedButtonWidth_;
};

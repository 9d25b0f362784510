#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/ui/UITableViewCell.h"
#include "widgets/PraiseTapGate.h"

#include <functional>
#include <memory>

class AnswerModel;
class LayoutConstraint;
class UIButton;
class UILabel;

// What the two answer list rows share: the name, the answer text, the praise
// button with its count, the badge and the delete button on the user's own
// answers. The rows call no server and write no store; every tap that needs
// work goes to the host through a block that receives the row.
class AnswerBaseCell : public UITableViewCell {
public:
    using RowBlock = std::function<void(AnswerBaseCell& cell)>;

    ~AnswerBaseCell() override;

    const std::shared_ptr<AnswerModel>& answer() const { return answer_; }
    // Fills every shown field from the answer; a reused row keeps nothing.
    virtual void setAnswer(const std::shared_ptr<AnswerModel>& answer);

    // For the host's own use; the row never reads it.
    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& indexPath) { indexPath_ = indexPath; }

    RowBlock xiliBlock;      // praise asked for (the button was not selected)
    RowBlock honorTapBlock;  // the badge was tapped
    RowBlock deleteBlock;    // the delete alert was answered "确定"

    bool didSetupConstraints() const { return didSetupConstraints_; }

    UIView* rigthContentView() const { return rigthContentView_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UIButton* honorIcon() const { return honorIcon_.get(); }
    UIButton* deleteButton() const { return deleteButton_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UILabel* xiliNumLabel() const { return xiliNumLabel_.get(); }
    UIButton* xiliNumButton() const { return xiliNumButton_.get(); }

    // The row's height at a table width, as hosts measure it on an off-screen
    // row: the content view's smallest fitting height + 1.
    CGFloat fittingHeightAtWidth(CGFloat width);

    void updateConstraints() override;
    void layoutSubviews() override;

    // The taps, as the row's controls send them.
    void xiliNumButtonClick();
    void honorIconClick();
    void deleteButtonClick();

protected:
    AnswerBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    // Makes the subviews and wires their actions; call right after creation.
    virtual void layOutUI();
    // The fixed constraints, made on the first constraint pass.
    virtual void makeFixedConstraints() = 0;
    // The praise button, its count and the delete button, on a column.
    void makeActionConstraints();
    // The badge's width constraint (the subclass places the badge).
    void setHonorWidthConstraint(std::shared_ptr<LayoutConstraint> c) { honorWidth_ = std::move(c); }
    // The name's width constraint: the name takes its own width up to what
    // its line leaves it, cut short after (a custom role's name has no
    // length limit).
    void setNameWidthConstraint(std::shared_ptr<LayoutConstraint> c) { nameWidth_ = std::move(c); }
    // Of the name line's room after the badge, what the name may take.
    virtual CGFloat nameRoom(CGFloat lineRoom) const { return lineRoom; }
    // Row-specific fields, in the fill order: the avatar (before the styles)
    // and the reply line (after the name).
    virtual void fillAvatar() {}
    virtual void fillExtras() {}
    void call(const RowBlock& block);

    std::shared_ptr<AnswerModel> answer_;
    IndexPath indexPath_;
    std::shared_ptr<UIView> rigthContentView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UIButton> honorIcon_;
    std::shared_ptr<UIButton> deleteButton_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UILabel> xiliNumLabel_;
    std::shared_ptr<UIButton> xiliNumButton_;

private:
    // Fits the name to its line, ending short of the delete button and the
    // praise count; lays the row out again when its width changes.
    void fitNameToItsLine();

    std::shared_ptr<LayoutConstraint> honorWidth_;
    std::shared_ptr<LayoutConstraint> deleteWidth_;
    std::shared_ptr<LayoutConstraint> nameWidth_;
    PraiseTapGate praiseGate_;
    bool didSetupConstraints_ = false;
};

#pragma once
#include "shell/contracts/AttentionAnswerRow.h"
#include "social/cells/AttentionOtherUserCell.h"

#include <memory>

class DynamicModel;
class UILabel;
class UITableView;

// A followed user's new answer: "<name> 发布了新回复", "Hi,<role>，<question>"
// and "<who>: <answer>", both wrapping. Loaded from the view resource of its
// name (the last top-level view); reused under the same name.
class AttentionOtherUserAnswerCell : public AttentionOtherUserCell, public AttentionAnswerRow {
public:
    static std::shared_ptr<AttentionOtherUserAnswerCell> create();
    static QString nibName();  // "AttentionOtherUserAnswerCell"
    static QString stateText() { return QStringLiteral("发布了新回复"); }
    static void registerNib();
    static std::shared_ptr<AttentionOtherUserAnswerCell> CellWithTableView(UITableView& table);
    ~AttentionOtherUserAnswerCell() override;

    const std::shared_ptr<DynamicModel>& dynamic() const override { return dynamic_; }
    void setDynamic(const std::shared_ptr<DynamicModel>& dynamic) override;
    // The answer line from "who#$#answer"; a group without both pieces shows
    // what it has, never a dangling separator.
    static QString answerLine(const QString& answerGroup);

    UILabel* stateLabel() const { return stateLabel_.lock().get(); }
    UILabel* answerQuestionTitleLabel() const { return answerQuestionTitleLabel_.lock().get(); }
    UILabel* answerContentLabel() const { return answerContentLabel_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    AttentionOtherUserAnswerCell();

private:
    std::shared_ptr<DynamicModel> dynamic_;
    std::weak_ptr<UILabel> stateLabel_;
    std::weak_ptr<UILabel> answerQuestionTitleLabel_;
    std::weak_ptr<UILabel> answerContentLabel_;
};

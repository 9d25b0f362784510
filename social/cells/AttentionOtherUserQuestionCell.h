#pragma once
#include "social/cells/AttentionOtherUserCell.h"

#include <memory>

class UIImageView;
class UILabel;
class UITableView;

// A followed user's new question: the user's name, the role's round picture,
// the question's title and text. Nothing fills it: the owner sets its views.
// Loaded from the view resource of its name; reused under the same name.
class AttentionOtherUserQuestionCell : public AttentionOtherUserCell {
public:
    static std::shared_ptr<AttentionOtherUserQuestionCell> create();
    static QString nibName();  // "AttentionOtherUserQuestionCell"
    static void registerNib();
    static std::shared_ptr<AttentionOtherUserQuestionCell> CellWithTableView(UITableView& table);
    ~AttentionOtherUserQuestionCell() override;

    static constexpr CGFloat kRoleSide = 50;

    UIImageView* roleImageView() const { return roleImageView_.lock().get(); }
    UILabel* questionTitleLabel() const { return questionTitleLabel_.lock().get(); }
    UILabel* questionContentLabel() const { return questionContentLabel_.lock().get(); }

    void awakeFromNib() override;

protected:
    AttentionOtherUserQuestionCell();

private:
    std::weak_ptr<UIImageView> roleImageView_;
    std::weak_ptr<UILabel> questionTitleLabel_;
    std::weak_ptr<UILabel> questionContentLabel_;
};

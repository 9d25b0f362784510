#pragma once

#include "platform/ui/UITableViewCell.h"

class UILabel;

// A row of two wrapping labels, a grey greeting line over a larger answer
// line, 5 pt around and between them. Its height comes from its constraints,
// so one row can measure the list's rows.
class AnswerTwoLabelCell : public UITableViewCell {
public:
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    bool didSetupConstraints() const { return didSetupConstraints_; }

    // "Hi，<title>,<question>": a full-width comma after Hi, then an ASCII one.
    static QString greeting(const QString& title, const QString& question);

    void updateConstraints() override;
    void layoutSubviews() override;

protected:
    AnswerTwoLabelCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    void layOutUI();

private:
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> answerLabel_;
    bool didSetupConstraints_ = false;
};

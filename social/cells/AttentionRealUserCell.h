#pragma once
#include "social/cells/AttentionMarkableCell.h"

#include <memory>

class UIButton;

// A row of the followed users: in edit mode a check button, the round
// avatar (tappable), the name, the follower and praise counters, and the
// mutual-follow mark on the right. Loaded from the view resource of its
// name (the last top-level view); reused under "AttentionRealUserCellID".
class AttentionRealUserCell : public AttentionMarkableCell {
public:
    static std::shared_ptr<AttentionRealUserCell> create();
    static QString nibName();              // "AttentionRealUserCell"
    static QString reuseIdentifierName();  // "AttentionRealUserCellID"
    static QString mutualText();           // "相互关注的朋友"
    static QString mutualMarkText();       // "互相关注"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<AttentionRealUserCell> cellWithTableView(UITableView& table);
    ~AttentionRealUserCell() override;

    UIButton* publishButton() const { return publishButton_.lock().get(); }
    UIButton* xiliButton() const { return xiliButton_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }

    void awakeFromNib() override;
    void attentionButtonClick(UIButton& button);

protected:
    AttentionRealUserCell();

private:
    std::weak_ptr<UIButton> publishButton_;
    std::weak_ptr<UIButton> xiliButton_;
    std::weak_ptr<UIButton> attentionButton_;
};

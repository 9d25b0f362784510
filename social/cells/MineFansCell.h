#pragma once
#include "social/cells/AvatarTitleCell.h"

#include <memory>

class UIButton;

// A row of the fans list: the round avatar (tappable), the name, the praise
// count and the mutual-follow button. Loaded from the view resource of its
// name (the last top-level view); reused under the same name.
class MineFansCell : public AvatarTitleCell {
public:
    static std::shared_ptr<MineFansCell> create();
    static QString nibName();         // "MineFansCell", also its reuse identifier
    static QString mutualText();      // "相互关注的朋友"
    static QString mutualMarkText();  // "互相关注"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<MineFansCell> cellWithTableView(UITableView& table);
    ~MineFansCell() override;

    UIButton* xiliButton() const { return xiliButton_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }

    void awakeFromNib() override;
    void attentionButtonClick(UIButton& button);

protected:
    MineFansCell();

private:
    std::weak_ptr<UIButton> xiliButton_;
    std::weak_ptr<UIButton> attentionButton_;
};

#pragma once
#include "platform/ui/UIButton.h"

class CategoryButtonDelegate;
class UIGestureRecognizer;
class UIPanGestureRecognizer;

// A pill-shaped column button of the column grids. Type 0 is a plain
// column, 1 a column being edited (delete mark, can be dragged), 2 a fixed
// column (no border, no mark, no drag).
class CategoryButton : public UIButton {
public:
    static std::shared_ptr<CategoryButton> create(const CGRect& frame, const QString& title, qint64 index);
    ~CategoryButton() override;

    // A long name shows its first 5 characters (never half an emoji).
    static QString displayTitle(const QString& name);
    static constexpr double scaleDuration = 0.25;
    static constexpr double draggedScale = 1.2;

    std::shared_ptr<CategoryButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CategoryButtonDelegate> d) { delegate_ = std::move(d); }
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }
    int type() const { return type_; }
    void setType(int type);
    void setSelected(bool selected) override;

    UIButton* deleIcon() const { return deleIcon_.get(); }
    // Null until the button first becomes editable.
    UIPanGestureRecognizer* panGesture() const { return panGesture_.get(); }

    // A shown mark takes touches also where it sticks out of the button; a
    // hidden one takes none.
    bool pointInside(CGPoint point, UIEvent* event) const override;

protected:
    CategoryButton(const CGRect& frame, qint64 index);

private:
    void build(const QString& title);
    void updateBorder();
    void panAction(UIGestureRecognizer& recognizer);
    void scaleTo(double scale);
    void deleteClick();

    std::weak_ptr<CategoryButtonDelegate> delegate_;
    qint64 index_ = 0;
    int type_ = 0;
    std::shared_ptr<UIButton> deleIcon_;
    std::shared_ptr<UIPanGestureRecognizer> panGesture_;
};

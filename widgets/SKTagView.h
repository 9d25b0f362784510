#pragma once

#include "platform/ui/UIView.h"
#include "widgets/TagRows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SKTag;
class SKTagButton;

// Short texts as buttons that flow left to right and wrap within the view's
// width. The view reports its size as an intrinsic size, so a parent layout
// sizes it; the buttons are placed by constraints. Taps are reported by index;
// selection is the caller's to change.
//
// The subviews are exactly the tag buttons, in the order of tags().
class SKTagView : public UIView {
public:
    using TagList = std::vector<std::shared_ptr<SKTag>>;
    using ClickCallback = std::function<void(std::uint64_t index)>;

    static std::shared_ptr<SKTagView> create(const CGRect& frame = CGRect());

    // These only store: they take effect at the next rebuild that a tag or
    // width change causes, so set them before adding tags.
    UIEdgeInsets padding() const { return padding_; }
    void setPadding(const UIEdgeInsets& padding) { padding_ = padding; }
    // The horizontal gap between neighbours on a line.
    CGFloat insets() const { return insets_; }
    void setInsets(CGFloat insets) { insets_ = insets; }
    // The vertical gap between lines.
    std::int32_t lineSpace() const { return lineSpace_; }
    void setLineSpace(std::int32_t space) { lineSpace_ = space; }
    bool singleLine() const { return singleLine_; }
    void setSingleLine(bool single) { singleLine_ = single; }

    // The width within which tags wrap; taken from the view's own width on
    // every layout pass unless singleLine.
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);

    const ClickCallback& didClickTagAtIndex() const { return didClickTagAtIndex_; }
    void setDidClickTagAtIndex(ClickCallback callback) { didClickTagAtIndex_ = std::move(callback); }

    // Read only, so the buttons cannot drift from the records.
    const TagList& tags() const { return tags_; }
    const TagList& allTags() const { return tags_; }
    // The constraints of the last arrangement, one list per button.
    const std::vector<ConstraintList>& tagsConstraints() const { return tagsConstraints_; }
    const std::vector<ConstraintList>& tagsContraints() const { return tagsConstraints_; }
    bool didSetup() const { return didSetup_; }
    void setDidSetup(bool done) { didSetup_ = done; }

    // A null record is ignored.
    void addTag(const std::shared_ptr<SKTag>& tag);
    // An index at or beyond the count appends.
    void insertTag(const std::shared_ptr<SKTag>& tag, std::size_t index);
    // A record not held, or an index at or beyond the count, is ignored.
    void removeTag(const std::shared_ptr<SKTag>& tag);
    void removeTagAtIndex(std::size_t index);
    void removeAllTags();

    // An index at or beyond the count is ignored.
    void selectedTag(std::size_t index);
    void deSelectedTag(std::size_t index);
    void selectedAll();
    void deSelectedAll();
    std::vector<std::shared_ptr<SKTagButton>> selectedItems() const;
    std::size_t selectedItemCount() const;
    // Null for an index at or beyond the count.
    std::shared_ptr<SKTagButton> itemAtIndex(std::size_t index) const;

    // The tap of a button: reports its index; changes no selection.
    void onTag(SKTagButton& button);

    CGSize intrinsicContentSize() const override;
    void updateConstraints() override;
    void layoutSubviews() override;
    // Rebuilds the buttons' constraints when they are stale.
    void updateWrappingConstrains();

protected:
    explicit SKTagView(const CGRect& frame);

private:
    TagRows::Spacing spacing() const;
    void tagsChanged();
    void uninstallTagConstraints();
    std::shared_ptr<SKTagButton> buttonAt(std::size_t index) const;

    UIEdgeInsets padding_;
    CGFloat insets_ = 0;
    std::int32_t lineSpace_ = 0;
    CGFloat preferredMaxLayoutWidth_ = 0;
    bool singleLine_ = false;
    ClickCallback didClickTagAtIndex_;
    TagList tags_;
    std::vector<ConstraintList> tagsConstraints_;
    bool didSetup_ = false;
};

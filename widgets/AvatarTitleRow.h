#pragma once
// The people and role rows' common build: a round avatar that answers taps,
// a title beside it, a subtitle or counters under the title and the
// mutual-follow mark on the right, laid out and styled one way for every
// such row.

#include "platform/geometry/CGFloat.h"
#include "platform/layout/LayoutTypes.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class LayoutConstraint;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIView;

namespace avatar_title_row {

// The avatar `leading` in from the content's left, centred, `side` square.
// Returns its leading constraint (edit mode moves it).
std::shared_ptr<LayoutConstraint> placeAvatar(UIImageView& icon, const UIView& content, CGFloat leading,
                                              CGFloat side);
// The title 10 pt right of the avatar, 2 pt below its top, ending `gap` pt
// before `end` at the most.
void placeTitle(UILabel& title, const UIView& icon, LayoutAnchor end, CGFloat gap);
// The line under the title: its left edge, 2 pt above the avatar's bottom,
// ending `gap` pt before `end` at the most.
void placeSubtitle(UILabel& subtitle, const UIView& title, const UIView& icon, LayoutAnchor end, CGFloat gap);

// Round, clipped, answering a tap with `onTap` while `owner` lives.
void styleAvatar(UIImageView& icon, CGFloat side, std::weak_ptr<const void> owner,
                 std::function<void()> onTap);
// 15 pt, dark grey.
void styleTitle(UILabel& title);
// A count with its small picture: 13 pt mid grey on a pill, not tappable.
void styleCounter(UIButton& counter, const UIImage& picture);
// The mutual-follow mark 15 pt in from the right, centred: accent text in a
// thin accent frame.
std::shared_ptr<UIButton> addMutualMark(UIView& content);
void styleMutualMark(UIButton& mark, const QString& text);

}  // namespace avatar_title_row

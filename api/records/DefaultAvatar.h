#pragma once

#include <QtCore/QString>

// The built-in portraits "headicon_0" .. "headicon_21" that stand in for
// users without one. A tag is the decimal text of such a number; answers
// carry one from the server, so a tag is checked before it names a picture.
namespace DefaultAvatar {

inline constexpr int kCount = 22;

// Shown when a tag names no built-in portrait.
QString placeholderImageName();

// The portrait's number for a tag "0" .. "21" (plain decimal, no sign, no
// leading zero or blanks); -1 for anything else.
int indexForTag(const QString& tag);

// "headicon_<tag>" for a valid tag, else the placeholder.
QString imageNameForTag(const QString& tag);

}  // namespace DefaultAvatar

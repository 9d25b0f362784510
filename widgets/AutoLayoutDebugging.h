#pragma once

#include <memory>

class UIView;

// A name tag any view can carry while its layout is being looked into, and
// two hooks kept for the same purpose; they do nothing.
namespace AutoLayoutDebugging {

// Held strongly by the view; null removes it.
void setAbc_NameTag(UIView& view, std::shared_ptr<void> tag);
std::shared_ptr<void> abc_nameTag(const UIView& view);

void printAutoLayoutTrace(UIView& view);
void exerciseAmiguityInLayoutRepeatedly(UIView& view, bool recursive);

}  // namespace AutoLayoutDebugging

#include "widgets/SKTag.h"

std::shared_ptr<SKTag> SKTag::tagWithText(const QString& text) {
    return std::make_shared<SKTag>(text);
}

SKTag::SKTag(const QString& text)
    : text(text),
      textColor(UIColor::blackColor()),
      selectedTextColor(UIColor::blackColor()),
      bgColor(UIColor::whiteColor()),
      selectedBorderColor(UIColor::redColor()) {}

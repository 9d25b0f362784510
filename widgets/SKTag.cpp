/*
 * Makes tag records whose colours default to dark text, a background fill and a warning-coloured
 * selected border.
 */
#include "widgets/SKTag.h"

#include "widgets/Palette.h"

std::shared_ptr<SKTag> SKTag::tagWithText(const QString& text) {
    return std::make_shared<SKTag>(text);
}

SKTag::SKTag(const QString& text)
    : text(text),
      textColor(palette::darkInk()),
      selectedTextColor(palette::darkInk()),
      bgColor(palette::background()),
      selectedBorderColor(palette::warning()) {}

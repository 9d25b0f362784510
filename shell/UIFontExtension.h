#pragma once
#include "platform/ui/UIFont.h"

#include <optional>

// Fonts by name, for designs that ask for fonts the phone may lack: each is
// none unless the font is installed (nothing is downloaded).
class UIFontExtension {
public:
    // Prints allFontsText() to the standard output.
    static void showAllFonts();
    // "Family: %s \n" and then "\tFont: %s \n" for each of its fonts, for
    // every installed family.
    static QString allFontsText();

    static std::optional<UIFont> songTypefaceFontOfSize(CGFloat size);
    static std::optional<UIFont> microsoftYaHeiFontOfSize(CGFloat size);
    static std::optional<UIFont> boldMicrosoftYaHeiFontOfSize(CGFloat size);
    static std::optional<UIFont> customFontNamedDroidSansFallbackWithFontOfSize(CGFloat size);
};

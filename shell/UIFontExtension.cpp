/*
 * Lists the installed font families with their styles as text, prints that list, and looks up a
 * few fonts by fixed names through UIFont::fontWithName.
 */
#include "shell/UIFontExtension.h"

#include <QtCore/QStringList>
#include <QtGui/QFontDatabase>

#include <cstdio>

QString UIFontExtension::allFontsText() {
    UIFont::loadSystemFont();
    QString text;
    for (const QString& family : QFontDatabase::families()) {
        text += QStringLiteral("Family: %1 \n").arg(family);
        for (const QString& style : QFontDatabase::styles(family)) {
            // Regular, Normal and Book print as the bare family. Any other style follows a hyphen
            // with its spaces removed, so family Sans with style Bold Italic prints as
            // Sans-BoldItalic.
            const bool plain = style == QLatin1String("Regular") || style == QLatin1String("Normal") ||
                               style == QLatin1String("Book");
            const QString name =
                plain ? family : family + QLatin1Char('-') + QString(style).remove(QLatin1Char(' '));
            text += QStringLiteral("\tFont: %1 \n").arg(name);
        }
    }
    return text;
}

void UIFontExtension::showAllFonts() {
    // Written as UTF-8 bytes and flushed at once, so family names in any script print as they are.
    const QByteArray bytes = allFontsText().toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

std::optional<UIFont> UIFontExtension::songTypefaceFontOfSize(CGFloat size) {
    return UIFont::fontWithName(QStringLiteral("经典宋体简"), size);
}

std::optional<UIFont> UIFontExtension::microsoftYaHeiFontOfSize(CGFloat size) {
    return UIFont::fontWithName(QStringLiteral("MicrosoftYaHei"), size);
}

std::optional<UIFont> UIFontExtension::boldMicrosoftYaHeiFontOfSize(CGFloat size) {
    return UIFont::fontWithName(QStringLiteral("MicrosoftYaHei-Bold"), size);
}

std::optional<UIFont> UIFontExtension::customFontNamedDroidSansFallbackWithFontOfSize(CGFloat size) {
    return UIFont::fontWithName(QStringLiteral("DroidSansFallback"), size);
}

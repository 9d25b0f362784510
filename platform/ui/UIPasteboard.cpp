/*
 * Keeps the general pasteboard's string in one process-wide object and copies each new string to
 * the Qt clipboard, except on platform plugins without a real display.
 */
#include "platform/ui/UIPasteboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

UIPasteboard& UIPasteboard::generalPasteboard() {
    static UIPasteboard board;
    return board;
}

void UIPasteboard::setString(const QString& string) {
    string_ = string;
    const QString platform = QGuiApplication::platformName();
    if (platform.isEmpty() || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(string);
}

#pragma once
#include <QtCore/QString>

// The general pasteboard: a string kept in process and mirrored to the
// system clipboard when a display exists.
class UIPasteboard {
public:
    static UIPasteboard& generalPasteboard();
    QString string() const { return string_; }
    void setString(const QString& string);

private:
    UIPasteboard() = default;
    QString string_;
};

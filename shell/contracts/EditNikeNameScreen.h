#pragma once
#include <QtCore/QString>

#include <functional>

// What the settings screen needs of the nickname editor, which it makes by
// name ("EditNikeNameViewController"): a block run after a successful change.
class EditNikeNameScreen {
public:
    static QString typeName() { return QStringLiteral("EditNikeNameViewController"); }
    virtual ~EditNikeNameScreen() = default;
    virtual void setSuccessBlock(std::function<void()> block) = 0;
};

#pragma once
#include <QtCore/QString>

#include <memory>

class UserModel;

// The one-to-one chat screen as the screens that open it see it; made by
// name. Its title is set through the controller.
class ChatScreen {
public:
    virtual ~ChatScreen() = default;
    static QString typeName() { return QStringLiteral("ChatViewController"); }
    static constexpr int kConversationPrivate = 1;
    virtual void setOtherUserInfo(const std::shared_ptr<UserModel>& user) = 0;
    virtual void setConversationType(int type) = 0;
    virtual void setTargetId(const QString& targetId) = 0;
    virtual void setUserName(const QString& userName) = 0;
};

#pragma once
#include <QtCore/QString>

#include <memory>

class BaseViewController;
class QuestionSuccessViewController;

// Sharing a question just posted, from the screen that posted it: a title
// drawn at random, the question's link with its channel, the post over the
// question-posted screen while that is up, and the share star afterwards
// for the signed-in user (from the server) or the signed-out one (once per
// role on this device), shown on the asking screen and the posted screen.
class NewQuestionShare {
public:
    NewQuestionShare() = delete;

    struct Request {
        QString platform;  // a share kit platform key
        QString roleName;
        QString questionText;
        QString questionId;
        QString photoUrl;
        QString roleId;
    };

    // The title for one draw: 0 names the role, 1 is the general one.
    static QString titleForDraw(bool bit, const QString& roleName);

    static void share(const std::shared_ptr<BaseViewController>& asker,
                      const std::shared_ptr<QuestionSuccessViewController>& posted, const Request& request);

private:
    static void honourStep(const std::weak_ptr<BaseViewController>& asker,
                           const std::weak_ptr<QuestionSuccessViewController>& posted,
                           const Request& request);
};

#pragma once
#include <QtCore/QString>

#include <memory>

class QuestionDetailViewController;
class UIView;

// The question page's share sheet: the platforms, then inviting the person
// behind the role and the role's players. Held by the page, holds it weakly.
class QuestionPageShareSheet {
public:
    explicit QuestionPageShareSheet(const std::shared_ptr<QuestionDetailViewController>& page);

    // Made once; null when no sheet is registered.
    std::shared_ptr<UIView> view();
    void show();
    QString title(qint64 index) const;
    QString image(qint64 index) const;
    void inviteRole();
    void inviteCosplayer();

private:
    std::weak_ptr<QuestionDetailViewController> page_;
    std::shared_ptr<UIView> view_;
};

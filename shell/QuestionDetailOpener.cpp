#include "shell/QuestionDetailOpener.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "shell/QuestionDetailScreen.h"

QString QuestionDetailOpener::screenTypeName() { return QStringLiteral("QuestionDetailViewController"); }

bool QuestionDetailOpener::openQuestion(UINavigationController* navigationController,
                                        const std::shared_ptr<QuestionModel>& question,
                                        const std::shared_ptr<QuestionDetailParam>& param, bool animated) {
    if (!navigationController) return false;
    auto screen = TypeRegistry::create<UIViewController>(screenTypeName());
    auto* page = dynamic_cast<QuestionDetailScreen*>(screen.get());
    if (!page) {
        qCWarning(logUi) << "The question page is not registered";
        return false;
    }
    page->setQuestion(question);
    page->setParam(param);
    navigationController->pushViewController(screen, animated);
    return true;
}

#include "question/QuestionRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "question/ReportView.h"

void registerQuestionTypes() {
    ReportView::registerResource();
}

#include "question/QuestionRegistration.h"

#include "platform/foundation/TypeRegistry.h"

void registerQuestionTypes() {}

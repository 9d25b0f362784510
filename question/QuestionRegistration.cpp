/*
 * Registers the report view's resource and then the types of each question screen and the role
 * alert, one call each. The registration function takes no arguments and returns nothing.
 */
#include "question/QuestionRegistration.h"

#include "question/AnswerListViewController.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/popups/RoleAlertView.h"
#include "question/views/ReportView.h"

void registerQuestionTypes() {
    ReportView::registerResource();
    QuestionDetailViewController::registerTypes();
    AnwserViewController::registerTypes();
    AnswerSuccessViewController::registerTypes();
    AnswerListViewController::registerTypes();
    RoleAlertView::registerTypes();
}

#include "essence/EssenceRegistration.h"

#include "essence/EssencePictureListViewController.h"
#include "essence/EssencePicturePreviewViewController.h"
#include "essence/EssenceViewController.h"
#include "essence/SearchResultToCreateEssencePictureViewController.h"
#include "essence/SearchToCreateEssencePictureViewController.h"
#include "essence/SelectAnswersToCreateEssencePictureViewController.h"
#include "essence/earlier/EssencePictureDetailViewController.h"
#include "essence/earlier/EssencePictureListViewControllerBack.h"
#include "essence/popups/CreateEssenceAlertView.h"
#include "essence/views/CreateEssenceToolView.h"
#include "essence/views/EssenceGenerateView.h"
#include "platform/foundation/TypeRegistry.h"
#include "shell/contracts/EssencePictureComposer.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/ScreenNames.h"

void registerEssenceTypes() {
    BaseViewController::registerTypes();
    registerType<EssenceViewController, BaseViewController>(ScreenNames::essence(), "BaseViewController");
    registerType<EssencePictureListViewController, BaseViewController>(EssencePictureListScreen::typeName(),
                                                                       "BaseViewController");
    registerType<EssencePicturePreviewViewController, BaseViewController>(
        ScreenNames::essencePicturePreview(), "BaseViewController");
    CreateEssenceAlertView::registerResource();
    CreateEssenceToolView::registerNib();
    EssencePictureComposer::registerTypes();
    registerType<EssenceGenerateView, EssencePictureComposer>(EssencePictureComposer::typeName(),
                                                              "EssencePictureComposer");
    // The essence list's "创造精华图" opens the role search by name.
    SearchToCreateEssencePictureViewController::registerTypes();
    SearchResultToCreateEssencePictureViewController::registerTypes();
    // The question page and the role search's question results open it by name.
    SelectAnswersToCreateEssencePictureViewController::registerTypes();
    // A sample page nothing opens yet; registered so it can be pushed by name.
    EssencePictureDetailViewController::registerTypes();
    // The earlier picture browser, which nothing opens.
    registerType<EssencePictureListViewControllerBack, BaseViewController>(
        "EssencePictureListViewControllerBack", "BaseViewController");
}

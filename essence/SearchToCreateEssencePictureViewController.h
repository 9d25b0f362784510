#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseViewController.h"

class UIButton;
class UITextField;

// The first step of a new essence picture from the essence list: the role's
// name, then the questions put to it. The button takes touches only while
// the field holds text.
class SearchToCreateEssencePictureViewController
    : public BaseViewController,
      public SharedSelf<SearchToCreateEssencePictureViewController> {
public:
    static std::shared_ptr<SearchToCreateEssencePictureViewController> create();
    ~SearchToCreateEssencePictureViewController() override;
    static void registerTypes();  // "SearchToCreateEssencePictureViewController"

    UITextField* searchTextFiled() const { return searchTextFiled_.get(); }
    UIButton* searchButton() const { return searchButton_.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    void textFieldTextDidChange();
    void searchButtonClick();

protected:
    SearchToCreateEssencePictureViewController();

private:
    std::shared_ptr<UITextField> searchTextFiled_;
    std::shared_ptr<UIButton> searchButton_;
    Lifetime lifetime_;  // last: observers end first
};

#pragma once
#include "platform/foundation/DelegateAnswer.h"

class EssencePictureComposer;

// What the essence picture composer tells its host. Held weakly.
class EssenceGenerateViewDelegate {
public:
    virtual ~EssenceGenerateViewDelegate() = default;

    // The author bar was tapped.
    virtual Implemented essenceGenerateViewDidSelectedOriginal(EssencePictureComposer&) {
        return Implemented::no;
    }
};

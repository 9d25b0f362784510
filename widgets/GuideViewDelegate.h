#pragma once
#include "platform/foundation/DelegateAnswer.h"

class GuideView;

// Told when a guide's close button is tapped. Held weakly by the guide.
class GuideViewDelegate {
public:
    virtual ~GuideViewDelegate() = default;
    virtual Implemented guideViewCloseClick(GuideView&) { return Implemented::no; }
};

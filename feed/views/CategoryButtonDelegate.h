#pragma once
#include "platform/foundation/DelegateAnswer.h"

class CategoryButton;

// Drag and delete events of a column button. Held weakly by the button.
class CategoryButtonDelegate {
public:
    virtual ~CategoryButtonDelegate() = default;
    virtual Implemented categoryButtonBeginMove(CategoryButton&) { return Implemented::no; }
    virtual Implemented categoryButtonIsMoving(CategoryButton&) { return Implemented::no; }
    virtual Implemented categoryButtonDidMoved(CategoryButton&) { return Implemented::no; }
    virtual Implemented categoryButtonDeleting(CategoryButton&) { return Implemented::no; }
};

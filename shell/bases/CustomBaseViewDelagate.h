#pragma once

class CustomBaseView;

// Told of every hit test of a CustomBaseView (held weakly by the view).
class CustomBaseViewDelagate {
public:
    virtual ~CustomBaseViewDelagate() = default;
    virtual void viewHitTest(CustomBaseView& /*view*/) {}
};

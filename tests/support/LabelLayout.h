#pragma once

#include "platform/ui/TextLayout.h"

class UILabel;

// The label's text laid out in its own bounds with its lines, break
// mode and font, as it is drawn: for checks that a text is whole or cut.
TextLayout layoutInBounds(const UILabel& label);

#pragma once

// Makes the asking folder's screens and views known by name: the screens to
// the type registry and the cosplayer rows as view resources. The app calls
// it once at start-up.
void registerAskTypes();

#pragma once

// Makes the space folder's screens known by name (the own-space tab's root
// and the settings screen).
// The app calls it once at start-up, before the tab shell loads.
void registerSpaceTypes();

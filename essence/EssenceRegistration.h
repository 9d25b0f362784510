#pragma once

// Makes the essence folder's screens known by name (the essence tab's root).
// The app calls it once at start-up, before the tab shell loads.
void registerEssenceTypes();

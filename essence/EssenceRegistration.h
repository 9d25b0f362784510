#pragma once

// Makes the essence folder's screens and views known by name (the essence
// tab's root, the picture composer).
// The app calls it once at start-up, before the tab shell loads.
void registerEssenceTypes();

#pragma once

// Makes the honors folder's screens and views known by name: the honors
// screen to the type registry and the honor card as the view resource
// "HonerView". The app calls it once at start-up, before any screen loads.
void registerHonorTypes();

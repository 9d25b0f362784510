#pragma once

// Makes the roles folder's screens and views known by name: the ranking
// screen to the type registry and the Discover ranking row as the view
// resource "DiscoverRankCell". The app calls it once at start-up.
void registerRolesTypes();

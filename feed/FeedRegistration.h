#pragma once

// Makes the feed folder's screens known by name (the home tab's root). The
// app calls it once at start-up, before the tab shell loads.
void registerFeedTypes();

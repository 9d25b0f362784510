#pragma once

// Makes the social folder's screens known by name (friend search, the
// followed users). The app calls it once at start-up, before the tab shell
// loads.
void registerSocialTypes();

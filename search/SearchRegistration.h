#pragma once

// Makes the search folder's screens known by name (the news page of the home
// pager, the news page itself, the search screens). The app calls it once
// at start-up.
void registerSearchTypes();

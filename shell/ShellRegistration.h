#pragma once

// Makes the shell's own classes known by name (the Discover tab's root,
// the web page and the application delegate) so that the tab shell, other
// folders and the app's entry can make them. The app calls it once at
// start-up.
void registerShellTypes();

#pragma once

// Makes the shell's own screens known by name (the Discover tab's root and
// the web page) so that the tab shell and other folders can make them. The
// app calls it once at start-up.
void registerShellTypes();

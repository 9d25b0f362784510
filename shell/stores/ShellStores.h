#pragma once

// Makes the records read the device's own stores: the answer records' praise
// and boring marks (HomeCacheTool) and the signed-in account and
// administrators for owner tests (AppDelegate::user(), UserAccountTool).
// Called once at start-up; every read still goes to the stores.
void installShellStores();

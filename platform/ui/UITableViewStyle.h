#pragma once

// Kept apart from UITableView so that screens naming their table's style
// need not take in the whole table.
enum class UITableViewStyle { plain, grouped };

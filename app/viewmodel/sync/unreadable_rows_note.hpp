#pragma once
// The sync status's note on server rows a pull left out because they could
// not be read: written into the status line by the pull, and picked out of it
// by the screen that shows it on its own.
#include <cstddef>
#include <string>
#include <string_view>

namespace tilora::app {

// "1 row could not be read", "2 rows could not be read".
std::string unreadableRowsText(std::size_t count);

// The note of a status line that ends with one; empty otherwise.
std::string unreadableRowsNote(std::string_view status);

}  // namespace tilora::app

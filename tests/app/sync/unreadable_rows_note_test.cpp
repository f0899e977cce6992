// The note the World Hub shows is picked out of the pull's own online line
// only: a server's error text quoted in an offline or warning line cannot
// pass for it, however it ends.
#include <gtest/gtest.h>

#include "app/viewmodel/sync/unreadable_rows_note.hpp"

namespace tilora::app {
namespace {

TEST(UnreadableRowsNote, OnlyThePullsOwnLineCarriesIt) {
  struct Case {
    std::string status;
    std::string note;
  };
  const Case cases[] = {
      {"🟢 12 tiles · shard:3:-2 · " + unreadableRowsText(1), "1 row could not be read"},
      {"🟢 12 tiles · shard:3:-2 · " + unreadableRowsText(2), "2 rows could not be read"},
      {"🟢 12 tiles · shard:3:-2", ""},
      {"Connecting...", ""},
      {"🔴 Offline: bad gateway · 5 rows could not be read", ""},
      {"⚠️ Sync warning: 3 rows could not be read", ""},
      {"🟢 12 tiles · shard:3:-2 · many rows could not be read", ""},
      {"🟢 12 tiles · shard:3:-2 · 1 rowz could not be read", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(unreadableRowsNote(c.status), c.note) << c.status;
}

}  // namespace
}  // namespace tilora::app

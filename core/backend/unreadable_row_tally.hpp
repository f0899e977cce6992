#pragma once
// Counts the unreadable reply rows reported on the calling thread from the
// tally's construction on, so the reads of one task, made one after another
// on one thread, can tell the player how many rows they left out.
#include <cstddef>

namespace tilora::supabase_rows {

class UnreadableRowTally {
 public:
  UnreadableRowTally();
  std::size_t count() const;

 private:
  std::size_t start_;
};

namespace detail {
// Called by the reporting of unreadable rows.
void noteUnreadableRows(std::size_t count);
}  // namespace detail

}  // namespace tilora::supabase_rows

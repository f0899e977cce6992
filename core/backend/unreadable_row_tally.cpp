// The per-thread count of unreadable rows; see unreadable_row_tally.hpp.
#include "core/backend/unreadable_row_tally.hpp"

namespace tilora::supabase_rows {

namespace {

thread_local std::size_t reportedOnThisThread = 0;

}  // namespace

UnreadableRowTally::UnreadableRowTally() : start_(reportedOnThisThread) {}

std::size_t UnreadableRowTally::count() const { return reportedOnThisThread - start_; }

namespace detail {

void noteUnreadableRows(std::size_t count) { reportedOnThisThread += count; }

}  // namespace detail

}  // namespace tilora::supabase_rows

#pragma once
// Collects the unreadable reply rows the backend client reports while it is
// alive, instead of letting them go to standard error.
#include <mutex>
#include <string>
#include <vector>

#include "core/backend/supabase_reply_rows.hpp"

namespace tilora::testing {

class UnreadableRowCapture {
 public:
  struct Report {
    std::string rowType;
    supabase_rows::UnreadableRow row;
  };

  UnreadableRowCapture() {
    supabase_rows::setUnreadableRowSink([this](std::string_view rowType, const supabase_rows::UnreadableRow& row) {
      std::lock_guard lock(mutex_);
      reports_.push_back({std::string(rowType), row});
    });
  }
  ~UnreadableRowCapture() { supabase_rows::setUnreadableRowSink({}); }
  UnreadableRowCapture(const UnreadableRowCapture&) = delete;
  UnreadableRowCapture& operator=(const UnreadableRowCapture&) = delete;

  std::vector<Report> reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Report> reports_;
};

}  // namespace tilora::testing

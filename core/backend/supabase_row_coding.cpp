#include "core/backend/supabase_row_coding.hpp"

namespace tilora::supabase_row {

Date decodeTimestamp(const Json& value) {
  if (!value.is_string()) json_detail::typeMismatch("a timestamp text", value);
  const auto& text = value.get_ref<const std::string&>();
  if (auto date = PostgresDateFormatterBox::shared().parse(text)) return *date;
  std::string message(invalidTimestampMessage);
  message.append(text);
  throw JsonDecodingError(std::move(message));
}

}  // namespace tilora::supabase_row

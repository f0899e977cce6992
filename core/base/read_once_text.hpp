#pragma once
// A large text read once from its start to its end (a saved world being
// decoded): held in pages of its own, so the pages a reader has passed can
// be handed back while it reads on, and the text and what is decoded from
// it are never held whole at once. A page handed back reads as zero bytes.
#include <cstddef>
#include <string_view>

namespace tilora {

class ReadOnceText {
 public:
  ReadOnceText() = default;
  // Room for `size` bytes, zero until written; throws std::bad_alloc.
  explicit ReadOnceText(std::size_t size);
  ~ReadOnceText();
  ReadOnceText(ReadOnceText&& other) noexcept;
  ReadOnceText& operator=(ReadOnceText&& other) noexcept;
  ReadOnceText(const ReadOnceText&) = delete;
  ReadOnceText& operator=(const ReadOnceText&) = delete;

  // The whole room, for filling.
  char* room() { return base_; }
  std::size_t roomSize() const { return size_; }
  // The text: the room without its first `skip` bytes and past `length`.
  void setText(std::size_t skip, std::size_t length);
  std::string_view view() const { return {base_ + skip_, length_}; }

  // The reader has come to `at`: whole pages well behind it go back. A
  // pointer outside the text is ignored.
  void passed(const char* at);
  // Whether any page went back (the text no longer reads as it was).
  bool releasedAny() const { return released_ > 0; }

 private:
  char* base_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
  std::size_t skip_ = 0;
  std::size_t length_ = 0;
  std::size_t released_ = 0;  // bytes from base_ handed back
};

}  // namespace tilora

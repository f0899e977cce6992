/*
 * Manages an anonymous memory mapping that is filled once, read forwards and handed back to the
 * system behind the reader. The constructor maps the room, setText picks the part of it that
 * counts as text, and passed releases pages from the front as reading advances. Filling and
 * setText belong before the first release, since released pages lose their content.
 */
#include "core/base/read_once_text.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace tilora {

namespace {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// Handed back in steps of this many bytes, and never the last of them
// behind the reader, which an error message may quote.
constexpr std::size_t releaseStep = 8u << 20;
constexpr std::size_t keptBehind = 1u << 20;

}  // namespace

ReadOnceText::ReadOnceText(std::size_t size) : size_(size), length_(size) {
  if (size == 0) return;
  const std::size_t page = pageSize();
  // Rounded up to whole pages: 5000 bytes take 8192 when a page is 4096.
  mapped_ = (size + page - 1) / page * page;
  void* at = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  base_ = static_cast<char*>(at);
}

ReadOnceText::~ReadOnceText() {
  if (base_) ::munmap(base_, mapped_);
}

// The source is left with a null base, so its destructor unmaps nothing.
ReadOnceText::ReadOnceText(ReadOnceText&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)),
      skip_(std::exchange(other.skip_, 0)),
      length_(std::exchange(other.length_, 0)),
      released_(std::exchange(other.released_, 0)) {}

ReadOnceText& ReadOnceText::operator=(ReadOnceText&& other) noexcept {
  if (this != &other) {
    if (base_) ::munmap(base_, mapped_);
    base_ = std::exchange(other.base_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
    skip_ = std::exchange(other.skip_, 0);
    length_ = std::exchange(other.length_, 0);
    released_ = std::exchange(other.released_, 0);
  }
  return *this;
}

void ReadOnceText::setText(std::size_t skip, std::size_t length) {
  skip_ = std::min(skip, size_);
  // Limited by subtraction, so no sum can overflow: room 100, skip 30, length 90 leaves 70.
  length_ = std::min(length, size_ - skip_);
}

void ReadOnceText::passed(const char* at) {
  const char* first = base_ + skip_;
  if (!base_ || at < first || at > first + length_) return;
  const auto offset = static_cast<std::size_t>(at - base_);
  // Waiting for a full step spares a system call per report: the first release comes at offset 9
  // MiB and frees 8 MiB.
  if (offset < released_ + releaseStep + keptBehind) return;
  const std::size_t page = pageSize();
  // Rounded down so that released_ stays a multiple of the page size, which madvise demands of its
  // start address.
  const std::size_t until = (offset - keptBehind) / page * page;
  if (until <= released_) return;
  // Anonymous private pages: handed back, they read as zeros.
  if (::madvise(base_ + released_, until - released_, MADV_DONTNEED) == 0) released_ = until;
}

}  // namespace tilora

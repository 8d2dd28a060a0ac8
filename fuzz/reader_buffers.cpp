// The allocation functions of the file fuzz target and its replay, under AddressSanitizer only.
//
// Every LineReader allocates a buffer of a megabyte, and every written file reserves a little
// more than that. The sanitizer gives each allocation that large a fresh mapping and returns it
// to the system when it is freed, so each pays for faulting in 256 pages and their shadow: a run
// of the file target was a hundred times slower than the same run without the sanitizer. Here
// blocks that large are kept for the next allocation of the same size, poisoned while nobody
// holds them, so that a use after their owner is gone is still reported (as a use-after-poison).
// Everything else goes to malloc and free, which the sanitizer checks as usual. Unpoisoning a
// block clears its shadow, which the sanitizer does by mapping fresh pages over it for anything of
// 64 KiB of shadow or more: for these blocks it writes the shadow instead.

#if defined(__SANITIZE_ADDRESS__)
#define NORVAN_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORVAN_FUZZ_ASAN 1
#endif
#endif

#ifdef NORVAN_FUZZ_ASAN

#include <sanitizer/asan_interface.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kKeptFrom = std::size_t{256} << 10;
constexpr std::size_t kKeptBlocks = 16;

struct KeptBlock {
  void* block = nullptr;
  std::size_t size = 0;
  bool held = false;
};
std::array<KeptBlock, kKeptBlocks> keptBlocks;

void* Allocate(std::size_t size) {
  if (size >= kKeptFrom) {
    for (KeptBlock& kept : keptBlocks) {
      if (kept.block != nullptr && !kept.held && kept.size == size) {
        kept.held = true;
        __asan_unpoison_memory_region(kept.block, size);
        return kept.block;
      }
    }
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr || size < kKeptFrom) return block;
  for (KeptBlock& kept : keptBlocks) {
    if (kept.block == nullptr) {
      kept = {block, size, true};
      break;
    }
  }
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  for (KeptBlock& kept : keptBlocks) {
    if (kept.block == block) {
      kept.held = false;
      __asan_poison_memory_region(block, kept.size);
      return;
    }
  }
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  void* block = AllocateAligned(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

// Options given by ASAN_OPTIONS still come after these and win.
extern "C" const char* __asan_default_options() {
  return "clear_shadow_mmap_threshold=1048576";
}

void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  Release(block);
}
void operator delete[](void* block) noexcept {
  Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  Release(block);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

#endif  // NORVAN_FUZZ_ASAN

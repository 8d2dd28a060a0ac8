#pragma once

#include <cstdint>
#include <vector>

namespace norvan {

// A set of row numbers as bits, with the next member after a row found a word at a time.
class RowSet {
 public:
  static constexpr int kNone = -1;

  void Resize(int rowCount) { words_.resize((static_cast<std::size_t>(rowCount) + 63) / 64, 0); }
  bool Contains(int row) const { return (words_[Word(row)] >> Bit(row)) & 1; }
  void Insert(int row) { words_[Word(row)] |= std::uint64_t{1} << Bit(row); }
  void Erase(int row) { words_[Word(row)] &= ~(std::uint64_t{1} << Bit(row)); }
  void Assign(int row, bool member) { member ? Insert(row) : Erase(row); }

  // The smallest member greater than row, or kNone.
  int NextAfter(int row) const {
    std::size_t word = Word(row + 1);
    if (word >= words_.size()) return kNone;
    std::uint64_t bits = words_[word] & (~std::uint64_t{0} << Bit(row + 1));
    while (bits == 0) {
      if (++word == words_.size()) return kNone;
      bits = words_[word];
    }
    return static_cast<int>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
  }

 private:
  static std::size_t Word(int row) { return static_cast<std::size_t>(row) / 64; }
  static int Bit(int row) { return row % 64; }

  std::vector<std::uint64_t> words_;
};

}  // namespace norvan

// Fixed-capacity arrays indexed with the documented index bases.
#pragma once
#include <array>
#include <cassert>
#include <cstddef>

namespace torvanik {

// One-dimensional array with indices Lo..Hi (inclusive).
template <typename T, int Lo, int Hi>
struct farray {
  static_assert(Hi >= Lo);
  static constexpr int lo = Lo;
  static constexpr int hi = Hi;
  static constexpr int size = Hi - Lo + 1;
  std::array<T, static_cast<std::size_t>(size)> v{};

  T& operator[](int i) {
#ifdef TORVANIK_CHECKED
    assert(i >= Lo && i <= Hi);
#endif
    return v[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](int i) const {
#ifdef TORVANIK_CHECKED
    assert(i >= Lo && i <= Hi);
#endif
    return v[static_cast<std::size_t>(i - Lo)];
  }
  T* data() { return v.data(); }
  const T* data() const { return v.data(); }
  // Address of element i (for handing a contiguous run on as a 1-D array).
  T* at(int i) { return &(*this)[i]; }
  const T* at(int i) const { return &(*this)[i]; }
  void fill(const T& x) { v.fill(x); }
};

// Two-dimensional column-major array, indices (Lo1..Hi1, Lo2..Hi2); the first index runs fastest.
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
struct farray2 {
  static constexpr int n1 = Hi1 - Lo1 + 1;
  static constexpr int n2 = Hi2 - Lo2 + 1;
  std::array<T, static_cast<std::size_t>(n1) * n2> v{};

  T& operator()(int i, int j) {
#ifdef TORVANIK_CHECKED
    assert(i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2);
#endif
    return v[static_cast<std::size_t>(i - Lo1) + static_cast<std::size_t>(j - Lo2) * n1];
  }
  const T& operator()(int i, int j) const {
#ifdef TORVANIK_CHECKED
    assert(i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2);
#endif
    return v[static_cast<std::size_t>(i - Lo1) + static_cast<std::size_t>(j - Lo2) * n1];
  }
  // Start of column j: a contiguous run of n1 elements.
  T* col(int j) { return &(*this)(Lo1, j); }
  const T* col(int j) const { return &(*this)(Lo1, j); }
  T* data() { return v.data(); }
  void fill(const T& x) { v.fill(x); }
};

}  // namespace torvanik

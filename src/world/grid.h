#pragma once
#include <cstddef>
#include <vector>

// A rows x columns table stored in one block, indexed (row, column). Re-sizing keeps the storage,
// so scratch grids that are filled afresh for every search do not allocate again.
template <class T>
class Grid {
 public:
  void Assign(int rows, int cols, const T& fill) {
    rows_ = rows > 0 ? rows : 0;
    cols_ = cols > 0 ? cols : 0;
    cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), fill);
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool Contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

  typename std::vector<T>::reference operator()(int row, int col) { return cells_[Index(row, col)]; }
  typename std::vector<T>::const_reference operator()(int row, int col) const { return cells_[Index(row, col)]; }

  friend bool operator==(const Grid& a, const Grid& b) = default;

 private:
  std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
  }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<T> cells_;
};

#pragma once
// A (row, column) pair with per-field arithmetic and a hash.
#include <cstdint>

namespace vesk {

struct MatrixPosition {
    MatrixPosition() = default;
    MatrixPosition(int row_, int column_) : row(row_), column(column_) {}
    int row = 0;
    int column = 0;

    MatrixPosition operator+(const MatrixPosition& o) const { return {row + o.row, column + o.column}; }
    MatrixPosition operator-(const MatrixPosition& o) const { return {row - o.row, column - o.column}; }
    bool operator==(const MatrixPosition& o) const { return row == o.row && column == o.column; }
    bool operator!=(const MatrixPosition& o) const { return !(*this == o); }
    bool Equals(const MatrixPosition& o) const { return *this == o; }
    /// column XOR (row × 397), wrapping in 32 bits.
    int GetHashCode() const {
        const auto r = static_cast<std::uint32_t>(row) * 397u;
        return static_cast<int>(static_cast<std::uint32_t>(column) ^ r);
    }
};

}  // namespace vesk

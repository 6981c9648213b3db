// One page of the help file: 15 lines of 59 characters, no line ends.
#pragma once

#include "numbers/runtime.hpp"

namespace scene {

using numbers::IndexedArray;

inline constexpr int kHelpLines = 15;
inline constexpr int kHelpColumns = 59;
inline constexpr int kHelpPageSize = kHelpLines * kHelpColumns;  // 885 bytes a record

using HelpPage = IndexedArray<char, 1, kHelpPageSize>;

}  // namespace scene

// One page of the help file: 15 lines of 59 characters, no line ends.
#pragma once

#include "model/runtime.hpp"

namespace screens {

inline constexpr int kHelpLines = 15;
inline constexpr int kHelpColumns = 59;
inline constexpr int kHelpPageSize = kHelpLines * kHelpColumns;  // 885 bytes a record

using HelpPage = model::IndexedArray<char, 1, kHelpPageSize>;

}  // namespace screens

// The model computes in the program's number convention; its names are used
// here as the model's own.
#pragma once

#include "numbers/numbers.hpp"

namespace model {

using numbers::byte;
using numbers::Checked;
using numbers::CheckedIndex;
using numbers::Ext;
using numbers::IndexedArray;
using numbers::int16;
using numbers::k180;
using numbers::kOneTenth;
using numbers::kPi;
using numbers::kThree;
using numbers::kTwoAndHalf;
using numbers::OneHundredth;
using numbers::Real;
using numbers::RoundToInt16;

}  // namespace model

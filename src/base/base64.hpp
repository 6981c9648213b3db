// Base64 as data URLs use it (RFC 4648, padded).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace base {

std::string Base64(std::span<const std::uint8_t> bytes);

}  // namespace base

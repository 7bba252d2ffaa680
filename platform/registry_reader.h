#pragma once
// Reads one registry value as text: the portable part of ReadRegistryString. It gives the value's
// bytes in the system's ANSI code page; decoding them belongs to the platform binding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "registry_api.h"

namespace trovix {

// The reader asks for read access only, in the registry's 32-bit view: the values it reads are
// written by a 32-bit program, and an ordinary user may not open such keys for writing.
inline constexpr std::uint32_t RegistryReaderAccess = KeyReadAccess | KeyWow64View32;
inline constexpr std::size_t RegistryReaderBufferSize = 1024;

// Value types the reader renders.
inline constexpr std::int32_t RegistryString = 1;        // REG_SZ
inline constexpr std::int32_t RegistryExpandString = 2;  // REG_EXPAND_SZ, left unexpanded
inline constexpr std::int32_t RegistryNumber = 4;        // REG_DWORD

// Opens `keyPath` under `root`, queries `valueName` into a zero-filled 1024-byte buffer and takes
// the bytes before the first zero byte (all 1024 when there is none). Types 1 and 2 give those
// bytes; type 4 gives "&h" and each of them in upper-case hex without a leading zero, last byte
// first. Every failure and every other type give empty text. The key is closed on every path,
// after a failed open too (with handle 0).
std::string ReadRegistryAnsiText(RegistryApi& api, RegistryKey root, const std::string& keyPath,
                                 const std::string& valueName);

}  // namespace trovix

#pragma once

#include <array>
#include <optional>

// The character each byte stands for in a single-byte character set; a byte the set leaves undefined stands
// for the character of the same number (a C1 control for 0x80-0x9F), so that no byte is lost.
using TCodePage = std::array<char16_t, 256>;

// The system's 8-bit code page, asked each time: the character set of the user's locale on Unix, the ANSI code
// page on Windows. Nothing when the system sets no single-byte one: a UTF-8 or other multi-byte set, the plain
// ASCII of the C and POSIX locales, or a locale that is not installed.
std::optional<TCodePage> SystemCodePage();

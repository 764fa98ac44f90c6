#pragma once
// How a character of UTF-8 text takes room on a terminal, by the Unicode
// tables of utf8proc: one column, two (East Asian wide characters, most
// emoji), none (a combining mark, which joins the character before it), or a
// placeholder's one where a terminal has nothing to show (controls,
// unassigned and private characters, line and paragraph separators).

#include <cstdint>

namespace inkpeek::console {

enum class CharacterRoom : std::uint8_t { kJoins, kOne, kTwo, kPlaceholder };

CharacterRoom RoomOf(char32_t character);

// What a placeholder shows.
inline constexpr char32_t kPlaceholderCharacter = 0xFFFD;

}  // namespace inkpeek::console

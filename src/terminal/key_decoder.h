#pragma once
// Turns what ncurses reads from the terminal into the BIOS key words a PC
// keyboard gives for the same keys. Pure: the terminal feeds it, tests too.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/code_page.h"

namespace inkpeek::terminal {

// One thing ncurses' wget_wch returned: a key it recognised (KEY_UP and the
// like, or a code given to a sequence at run time) or a character.
struct InputEvent {
  enum class Kind : std::uint8_t { kKey, kCharacter };
  Kind Kind = Kind::kCharacter;
  std::uint32_t Value = 0;

  static InputEvent Key(int code) { return {Kind::kKey, static_cast<std::uint32_t>(code)}; }
  static InputEvent Character(char32_t c) { return {Kind::kCharacter, c}; }
  bool operator==(const InputEvent&) const = default;
};

class KeyDecoder {
 public:
  // A key code ncurses gives for a sequence bound at run time (a modified key
  // from terminfo, or one of the common sequences defined as a fallback).
  void Bind(int cursesKey, std::uint16_t word) { bound_[cursesKey] = word; }

  // The words for the events read in one go. An Esc followed at once by a
  // character is Alt with that character; by the rest of an escape sequence
  // ncurses did not know, that sequence's key, or nothing for a key the PC
  // lacks (never a stray Esc). Events with no PC key are dropped.
  std::vector<std::uint16_t> Decode(std::span<const InputEvent> events) const;

  std::optional<std::uint16_t> KeyWord(int cursesKey) const;
  // A typed character: its byte in the font's code page, if it has one.
  std::optional<std::uint16_t> CharacterWord(char32_t character) const;
  // The code page typed characters become bytes of (437 until told).
  void UseCodePage(const platform::CodePage* page) { codePage_ = page; }

 private:
  std::optional<std::uint16_t> AltKeyWord(int cursesKey) const;
  std::size_t DecodeEscape(std::span<const InputEvent> rest,
                           std::vector<std::uint16_t>& words) const;

  std::unordered_map<int, std::uint16_t> bound_;
  const platform::CodePage* codePage_ = nullptr;
};

}  // namespace inkpeek::terminal

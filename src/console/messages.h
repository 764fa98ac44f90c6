/*
 * Each text is a string_view constant that carries its own length, so it goes to a writer such as
 * Screen::WriteGlyphs without needing a terminator. All but one begin with a blank, which keeps
 * the text one cell in from the row's left edge.
 */
#pragma once
// Every text the viewer writes over the bottom row, in one place, so that the
// wording is read and changed together.

#include <string_view>

namespace inkpeek::console {

namespace message {
inline constexpr std::string_view kPrinting = " Printing...";
inline constexpr std::string_view kTabSize = " Tab size:   ";
inline constexpr std::string_view kTextToFind = " Text to Find (from top of file): ";
inline constexpr std::string_view kTextNotFound = " Text Not Found!";
// The texts that end in "Hit any key" are shown where the program waits for a key before it exits
// or goes on.
inline constexpr std::string_view kFileNotFound =
    " File not found, or could not be opened!  Hit any key to exit...";
// This is the one text that starts with no leading blank.
inline constexpr std::string_view kInsufficientMemory = "Insufficient Memory!";
inline constexpr std::string_view kReadingFile = " Reading the file... ";
inline constexpr std::string_view kReadingInput = " Reading standard input... ";
inline constexpr std::string_view kStopInput = "   Q: view what has arrived";
inline constexpr std::string_view kInputCutShort =
    " Standard input could not be copied whole: shown as far as it was copied.";
inline constexpr std::string_view kInputIsTerminal =
    " Standard input is a terminal, not a pipe!  Hit any key to exit...";
// The text ends in a blank because the line number where the index stopped is written straight
// after it.
inline constexpr std::string_view kIndexStoppedEarly =
    " Not enough memory: the file is shown up to line ";
inline constexpr std::string_view kPrinterNotReady =
    " Printer not ready: lp could not be started.  Hit any key...";
inline constexpr std::string_view kPrinterFault =
    " Printer error: lp did not take the text.  Hit any key...";
inline constexpr std::string_view kColourQuestion = " Do you have a color monitor? Y or N ... ";
}  // namespace message

}  // namespace inkpeek::console

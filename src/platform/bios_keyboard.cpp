/*
 * Queues key words in arrival order, each tagged with the number of the Press call that brought
 * it, and serves the INT 16h read and check functions from that queue. Read blocks on the attached
 * source only while the queue is empty, and Check polls it without blocking. Once a quit is
 * requested, both answer Esc ahead of any waiting key.
 */
#include "platform/bios_keyboard.h"

namespace inkpeek::platform {
namespace {

// The standard functions know nothing of the grey keys an enhanced keyboard
// added: they hand those out as the keypad keys they copy (character 00h).
std::uint16_t AsStandardWord(std::uint16_t word) {
  // For example, 52E0h becomes 5200h, while a word with scan code 0, such as 00E0h, stays as it
  // is.
  const bool greyKey = (word & 0xFF) == 0xE0 && (word >> 8) != 0;
  return greyKey ? static_cast<std::uint16_t>(word & 0xFF00) : word;
}

}  // namespace

BiosKeyboard::BiosKeyboard(BiosDataArea& bda) : bda_(bda) {
  bda_.SetByte(bda::kKeyboardFlags, bda::kEnhancedKeyboard);
}

void BiosKeyboard::Press(std::uint16_t keyWord) {
  // Each call gets one arrival number, and every key of a span shares it.
  ++arrivals_;
  Queue(keyWord);
}

void BiosKeyboard::Press(std::span<const std::uint16_t> keyWords) {
  ++arrivals_;
  for (const std::uint16_t word : keyWords) Queue(word);
}

void BiosKeyboard::Queue(std::uint16_t keyWord) {
  // The Insert state is toggled when the key is queued, not when it is read, for the keypad (00h)
  // and grey (E0h) Insert alike.
  if ((keyWord >> 8) == scan::kInsert && ((keyWord & 0xFF) == 0 || (keyWord & 0xFF) == 0xE0)) {
    bda_.SetByte(bda::kShiftFlags, bda_.Byte(bda::kShiftFlags) ^ bda::kInsertActive);
  }
  buffer_.push_back(QueuedKey{keyWord, arrivals_});
}

std::uint16_t BiosKeyboard::Read(bool enhancedFunction) {
  // This loops because a wait may end with no key, as when the terminal offers a new height.
  while (buffer_.empty() && !quitRequested_) {
    if (source_ == nullptr) throw KeyboardClosed();
    source_->WaitForKeys(*this);
  }
  // Keys still queued stay there; Esc is given in their place.
  if (quitRequested_) return kQuitWord;
  const QueuedKey taken = buffer_.front();
  buffer_.pop_front();
  lastTakenArrival_ = taken.Arrival;
  return enhancedFunction ? taken.Word : AsStandardWord(taken.Word);
}

void BiosKeyboard::AwaitSource() {
  if (source_ == nullptr) throw KeyboardClosed();
  source_->WaitForKeys(*this);
}

std::optional<std::uint16_t> BiosKeyboard::Check(bool enhancedFunction) {
  if (buffer_.empty() && source_ != nullptr) source_->PollKeys(*this);
  if (quitRequested_) return kQuitWord;
  if (buffer_.empty()) return std::nullopt;
  const std::uint16_t word = buffer_.front().Word;
  return enhancedFunction ? word : AsStandardWord(word);
}

bool BiosKeyboard::WaitingKeyCameWithLastTaken() const {
  // Arrival numbers start at 1, so before any key is taken no waiting key matches the 0 held here.
  return !buffer_.empty() && buffer_.front().Arrival == lastTakenArrival_;
}

bool BiosKeyboard::DiscardWaitingKey() {
  if (buffer_.empty()) return false;
  buffer_.pop_front();
  return true;
}

}  // namespace inkpeek::platform

#include "platform/bios_keyboard.h"

namespace inkpeek::platform {
namespace {

// The standard functions know nothing of the grey keys an enhanced keyboard
// added: they hand those out as the keypad keys they copy (character 00h).
std::uint16_t asStandardWord(std::uint16_t word) {
  const bool greyKey = (word & 0xFF) == 0xE0 && (word >> 8) != 0;
  return greyKey ? static_cast<std::uint16_t>(word & 0xFF00) : word;
}

}  // namespace

BiosKeyboard::BiosKeyboard(BiosDataArea& bda) : bda_(bda) {
  bda_.setByte(bda::kKeyboardFlags, bda::kEnhancedKeyboard);
}

void BiosKeyboard::press(std::uint16_t keyWord) {
  ++arrivals_;
  queue(keyWord);
}

void BiosKeyboard::press(std::span<const std::uint16_t> keyWords) {
  ++arrivals_;
  for (const std::uint16_t word : keyWords) queue(word);
}

void BiosKeyboard::queue(std::uint16_t keyWord) {
  if ((keyWord >> 8) == scan::kInsert && ((keyWord & 0xFF) == 0 || (keyWord & 0xFF) == 0xE0)) {
    bda_.setByte(bda::kShiftFlags, bda_.byte(bda::kShiftFlags) ^ bda::kInsertActive);
  }
  buffer_.push_back(QueuedKey{keyWord, arrivals_});
}

std::uint16_t BiosKeyboard::read(bool enhancedFunction) {
  while (buffer_.empty() && !quitRequested_) {
    if (source_ == nullptr) throw KeyboardClosed();
    source_->waitForKeys(*this);
  }
  if (quitRequested_) return kQuitWord;
  const QueuedKey taken = buffer_.front();
  buffer_.pop_front();
  lastTakenArrival_ = taken.arrival;
  return enhancedFunction ? taken.word : asStandardWord(taken.word);
}

void BiosKeyboard::awaitSource() {
  if (source_ == nullptr) throw KeyboardClosed();
  source_->waitForKeys(*this);
}

std::optional<std::uint16_t> BiosKeyboard::check(bool enhancedFunction) {
  if (buffer_.empty() && source_ != nullptr) source_->pollKeys(*this);
  if (quitRequested_) return kQuitWord;
  if (buffer_.empty()) return std::nullopt;
  const std::uint16_t word = buffer_.front().word;
  return enhancedFunction ? word : asStandardWord(word);
}

bool BiosKeyboard::waitingKeyCameWithLastTaken() const {
  return !buffer_.empty() && buffer_.front().arrival == lastTakenArrival_;
}

bool BiosKeyboard::discardWaitingKey() {
  if (buffer_.empty()) return false;
  buffer_.pop_front();
  return true;
}

}  // namespace inkpeek::platform

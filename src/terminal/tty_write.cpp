/*
 * Hands a string's bytes to the platform's whole-transfer write as unsigned octets, so the tty
 * gets every byte.
 */
#include "terminal/tty_write.h"

#include <cstdint>
#include <span>

#include "platform/whole_transfer.h"

namespace inkpeek::terminal {

void WriteAll(int fd, std::string_view bytes) {
  platform::WriteAll(fd,
                     std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace inkpeek::terminal

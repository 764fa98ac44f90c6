// The line reader on arbitrary bytes, under both line-end rules and both text
// encodings: the lead's lines end in CR, CR LF or LF, so that the file's first
// 64 KiB may decide for Unix text (lines end at LF) or for DOS text (at CR),
// and a body of UTF-8 may make the file UTF-8 text, whose long lines are cut
// between characters. The file is a fuzzed
// body behind a lead of filler lines, so that the body falls across the 64 KiB reads wherever a
// reading starts; it may also lie just below 4 GiB, so that its offsets cross
// 32 bits. Lines read from the file's start, and again from fuzzed line
// starts, with passes over line groups and
// relative seeks in between, must be exactly those of a plain model of the
// line rules: true and contiguous offsets, pieces of at most 4,096 bytes, the
// file's own bytes. A read may
// be made to fail or come up short; the lines then only have to be true, and
// the next seek must bring everything back.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "document/line_group_pass.h"
#include "document/line_reader.h"
#include "platform/allocator.h"
#include "platform/code_page_text.h"
#include "platform/dos.h"

namespace {

using inkpeek::FileOffset;
using inkpeek::document::kMaxLinePiece;
using inkpeek::document::Line;
using inkpeek::document::LineGroupPass;
using inkpeek::document::LineReader;
using inkpeek::document::PassResult;
using inkpeek::platform::DosHandle;
using inkpeek::platform::DosResult;
using inkpeek::platform::SeekFrom;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;
constexpr std::uint8_t kCtrlZ = 0x1A;
constexpr std::size_t kReadSize = 64 * 1024;
constexpr std::uint64_t kHighBase = (std::uint64_t{1} << 32) - kReadSize;

[[noreturn]] void Fail(const char* what, std::uint64_t at) {
  std::fprintf(stderr, "%s at offset %llu\n", what, static_cast<unsigned long long>(at));
  std::abort();
}

// One file in memory: NUL bytes up to `base`, then `bytes`. One read can be
// made to fail or to come up short.
class MemoryFileDos final : public inkpeek::platform::FileServices {
 public:
  MemoryFileDos(std::uint64_t base, const Bytes& bytes, bool windows)
      : base_(base), bytes_(bytes), windows_(windows) {}

  // The `which`-th read from now fails (no `shortTo`) or gets at most `shortTo` bytes.
  void Fault(std::size_t which, std::optional<std::size_t> shortTo) {
    faultIn_ = which;
    shortTo_ = shortTo;
  }
  void NoFault() { faultIn_.reset(); }

  DosResult<DosHandle> Open(const std::string&, inkpeek::platform::Access) override {
    return DosResult<DosHandle>::Success(kHandle);
  }
  DosResult<bool> Close(DosHandle) override { return DosResult<bool>::Success(true); }
  DosResult<std::size_t> Read(DosHandle, std::span<std::uint8_t> into) override {
    if (faultIn_ && (*faultIn_)-- == 0) {
      faultIn_.reset();
      if (!shortTo_)
        return DosResult<std::size_t>::Failure(inkpeek::platform::dos_error::kReadFault);
      into = into.first(std::min(into.size(), *shortTo_));
    }
    const std::uint64_t end = base_ + bytes_.size();
    const std::size_t count =
        position_ >= end ? 0 : std::min<std::size_t>(into.size(), end - position_);
    const std::size_t zeros =
        position_ >= base_ ? 0 : std::min<std::size_t>(count, base_ - position_);
    std::memset(into.data(), 0, zeros);
    if (count > zeros)
      std::memcpy(into.data() + zeros, bytes_.data() + (position_ + zeros - base_), count - zeros);
    position_ += count;
    return DosResult<std::size_t>::Success(count);
  }
  DosResult<std::size_t> Write(DosHandle, std::span<const std::uint8_t>) override {
    return DosResult<std::size_t>::Failure(inkpeek::platform::dos_error::kAccessDenied);
  }
  DosResult<FileOffset> Seek(DosHandle, SeekFrom from, std::int64_t offset) override {
    const std::uint64_t origin = from == SeekFrom::kStart     ? 0
                                 : from == SeekFrom::kCurrent ? position_
                                                              : base_ + bytes_.size();
    const auto target = static_cast<std::int64_t>(origin) + offset;
    if (target < 0) return DosResult<FileOffset>::Failure(inkpeek::platform::dos_error::kSeekError);
    position_ = static_cast<std::uint64_t>(target);
    return DosResult<FileOffset>::Success(position_);
  }
  // A copy of the window stands in for a mapped window; the two parts of a window
  // in two are scanned one after the other.
  bool ScanWindow(DosHandle, FileOffset at, std::size_t length, inkpeek::platform::WindowScan scan,
                  void* context) override {
    const std::uint64_t offset = at.Value();
    const std::uint64_t end = base_ + bytes_.size();
    if (!windows_ || offset >= end) return false;
    Bytes window(static_cast<std::size_t>(std::min<std::uint64_t>(length, end - offset)));
    for (std::size_t i = 0; i < window.size(); ++i) {
      window[i] = offset + i < base_ ? 0 : bytes_[offset + i - base_];
    }
    scan(window, context);
    return true;
  }

 private:
  static constexpr DosHandle kHandle = 5;
  std::uint64_t base_;
  const Bytes& bytes_;
  bool windows_;
  std::uint64_t position_ = 0;
  std::optional<std::size_t> faultIn_;
  std::optional<std::size_t> shortTo_;
};

struct ModelLine {
  std::size_t Start, Length, Next;
};

// Unix text: in the first 64 KiB of the whole file (NULs below `base`, then
// the bytes), LFs without a CR before them outnumber CR LF pairs.
bool ModelUnixText(std::uint64_t base, const Bytes& file) {
  std::size_t pairs = 0;
  std::size_t lone = 0;
  for (std::uint64_t at = base; at < kReadSize && at - base < file.size(); ++at) {
    if (file[at - base] != kLF) continue;
    ++(at > base && file[at - base - 1] == kCR ? pairs : lone);
  }
  return lone > pairs;
}

// UTF-8 text: the first 64 KiB of the whole file start with a byte-order mark,
// or are valid UTF-8 (a character cut by the end of a whole 64 KiB aside) with
// a character of more than one byte.
bool ModelUtf8Text(std::uint64_t base, const Bytes& file) {
  if (base != 0) return false;  // NULs, then whatever: no character of two bytes or more
  const std::size_t end = std::min(file.size(), kReadSize);
  if (end >= 3 && file[0] == 0xEF && file[1] == 0xBB && file[2] == 0xBF) return true;
  bool multiByte = false;
  for (std::size_t at = 0; at < end;) {
    const auto character = inkpeek::DecodeUtf8Character(file.data() + at, end - at);
    if (character.Length == 0) {
      const std::size_t wanted = inkpeek::Utf8SequenceLength(file[at]);
      const bool cut = end == kReadSize && wanted > end - at &&
                       std::all_of(file.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                   file.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](std::uint8_t b) { return (b & 0xC0) == 0x80; });
      return cut && multiByte;
    }
    multiByte = multiByte || character.Length > 1;
    at += character.Length;
  }
  return multiByte;
}

// A piece of a long line: 4,096 bytes, in UTF-8 text ending before a
// character that starts in its last three bytes and would cross its end.
std::size_t ModelPiece(const Bytes& file, std::size_t at, bool utf8Text) {
  if (!utf8Text) return kMaxLinePiece;
  for (std::size_t back = 1; back <= 3; ++back) {
    const std::size_t lead = at + kMaxLinePiece - back;
    if ((file[lead] & 0xC0) == 0x80) continue;
    const auto character = inkpeek::DecodeUtf8Character(file.data() + lead, file.size() - lead);
    return character.Length > back ? kMaxLinePiece - back : kMaxLinePiece;
  }
  return kMaxLinePiece;
}

// The line rules, written plainly: a line ends at its first CR, which takes a
// following LF with it (in Unix text at its first LF, which takes a CR right
// before it); a line longer than 4,096 bytes before its end is cut into
// pieces; the last line needs no end and drops a final Ctrl-Z.
std::optional<ModelLine> ModelLineAt(const Bytes& file, std::size_t at, bool unixText,
                                     bool utf8Text) {
  if (at >= file.size()) return std::nullopt;
  const std::size_t window = std::min(file.size() - at, kMaxLinePiece + (unixText ? 2 : 1));
  if (const void* end = std::memchr(file.data() + at, unixText ? kLF : kCR, window)) {
    const auto endAt =
        static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - file.data());
    const std::size_t afterEnd = endAt + 1;
    const bool crBefore = unixText && endAt > at && file[endAt - 1] == kCR;
    const std::size_t length = endAt - at - (crBefore ? 1 : 0);
    const bool lf = !unixText && afterEnd < file.size() && file[afterEnd] == kLF;
    if (length <= kMaxLinePiece) return ModelLine{at, length, afterEnd + (lf ? 1 : 0)};
  }
  if (file.size() - at > kMaxLinePiece) {
    const std::size_t piece = ModelPiece(file, at, utf8Text);
    return ModelLine{at, piece, at + piece};
  }
  return ModelLine{at, file.size() - at - (file.back() == kCtrlZ ? 1 : 0), file.size()};
}

std::vector<std::size_t> ModelLineStarts(const Bytes& file, bool unixText, bool utf8Text) {
  std::vector<std::size_t> starts;
  for (auto line = ModelLineAt(file, 0, unixText, utf8Text); line;
       line = ModelLineAt(file, line->Next, unixText, utf8Text)) {
    starts.push_back(line->Start);
  }
  return starts;
}

struct Reading {
  LineReader& Files;
  LineGroupPass& Pass;
  std::uint64_t Base;
  const Bytes& File;
  bool UnixText;
  bool Utf8Text;
  FuzzedDataProvider& Input;
};

// The bytes a line shows are the file's own at its start.
void ExpectTrueBytes(const Reading& r, const Line& line) {
  if (line.Length > kMaxLinePiece) Fail("piece longer than 4096", line.Start.Value());
  if (line.Start < r.Base || line.Start + line.Length > r.Base + r.File.size())
    Fail("line outside the file", line.Start.Value());
  if (std::memcmp(line.Text, r.File.data() + (line.Start.Value() - r.Base), line.Length) != 0)
    Fail("wrong bytes", line.Start.Value());
}

void SeekTo(const Reading& r, std::size_t at) {
  const auto moved = r.Files.SeekFile(SeekFrom::kStart, static_cast<std::int64_t>(r.Base + at));
  if (!moved || moved.Value() != r.Base + at) Fail("seek refused", r.Base + at);
}

// Passes over lines in groups and checks each group's end and where the pass
// stops against the model; where the reading stands afterwards.
std::size_t ExpectPassedAsModel(const Reading& r, std::size_t at) {
  const auto groupSize = r.Input.ConsumeIntegralInRange<std::uint64_t>(1, 64);
  const auto groups = r.Input.ConsumeBool() ? r.Input.ConsumeIntegralInRange<std::size_t>(0, 6)
                                            : std::size_t{50'000};
  std::vector<FileOffset> ends(groups);
  const PassResult passed = r.Pass.PassLineGroups(groupSize, ends);
  const std::size_t from = at;
  std::size_t whole = 0;
  std::uint64_t lines = 0;
  while (whole < groups) {
    const auto line = ModelLineAt(r.File, at, r.UnixText, r.Utf8Text);
    if (!line) break;
    at = line->Next;
    if (++lines < groupSize) continue;
    if (ends[whole++] != r.Base + at) Fail("a group ends elsewhere", r.Base + from);
    lines = 0;
  }
  if (passed.Groups != whole || passed.Lines != lines || passed.Next != r.Base + at) {
    Fail("pass differs from the model", r.Base + from);
  }
  return at;
}

// Takes the lines that stand in the file as they are printed, and checks that
// they are the model's lines from `at` on, each ending in CR LF; where the
// reading stands afterwards.
std::size_t ExpectTakenAsPrinted(const Reading& r, std::size_t at) {
  const std::span<const std::uint8_t> taken = r.Files.TakeLinesAsPrinted();
  if (r.UnixText && !taken.empty()) Fail("Unix text taken as printed", r.Base + at);
  for (std::size_t passed = 0; passed < taken.size();) {
    const auto line = ModelLineAt(r.File, at, r.UnixText, r.Utf8Text);
    const std::size_t end = line ? line->Start + line->Length : 0;
    if (!line || line->Next != end + 2 || r.File[end] != kCR || r.File[end + 1] != kLF ||
        line->Next - at > taken.size() - passed ||
        std::memcmp(taken.data() + passed, r.File.data() + at, line->Next - at) != 0) {
      Fail("taken unlike the printed lines", r.Base + at);
    }
    passed += line->Next - at;
    at = line->Next;
  }
  return at;
}

// Reads the line at `at` and checks it against the model; empty at the end.
std::optional<ModelLine> ExpectModelLine(const Reading& r, std::size_t at) {
  const auto got = r.Files.ReadLine();
  const auto expected = ModelLineAt(r.File, at, r.UnixText, r.Utf8Text);
  if (got.Code != 0) Fail("error code without a fault", r.Base + at);
  if (!expected) {
    if (got.Read) Fail("a line after the end", r.Base + at);
    return std::nullopt;
  }
  if (!got.Read) Fail("end before the end", r.Base + at);
  const Line& line = *got.Read;
  if (line.Start != r.Base + expected->Start || line.Length != expected->Length ||
      line.Next != r.Base + expected->Next) {
    Fail("line differs from the model", r.Base + at);
  }
  ExpectTrueBytes(r, line);
  return expected;
}

// Reads from `from`, a line start, to the end of the file: lines by NextLine
// (and at times ReadLine) exactly as the model has them, with passes over
// line groups and relative seeks in between.
void ExpectModelLines(const Reading& r, std::size_t from) {
  SeekTo(r, from);
  std::size_t at = from;
  std::optional<ModelLine> last;
  for (;;) {
    switch (r.Input.ConsumeIntegralInRange(0, 8)) {
      case 2: {  // where does the reading stand?
        const auto told = r.Files.SeekFile(SeekFrom::kCurrent, 0);
        if (!told || told.Value() != r.Base + at)
          Fail("relative seek by 0 is not the next line", r.Base + at);
        break;
      }
      case 3: {  // back over the line just read, to read it again
        if (!last) break;
        const auto back = static_cast<std::int64_t>(last->Next - last->Start);
        const auto moved = r.Files.SeekFile(SeekFrom::kCurrent, -back);
        if (!moved || moved.Value() != r.Base + last->Start)
          Fail("relative seek back", r.Base + at);
        at = last->Start;
        last.reset();
        break;
      }
      case 4:
        at = ExpectPassedAsModel(r, at);
        last.reset();
        break;
      case 5:
        at = ExpectTakenAsPrinted(r, at);
        last.reset();
        break;
      default:
        last = ExpectModelLine(r, at);
        if (!last) return;
        at = last->Next;
    }
  }
}

// With a failed or short read somewhere ahead: the lines stay true and contiguous, and reading
// ends.
void ExpectTrueLinesDespiteAFault(const Reading& r, std::size_t from) {
  SeekTo(r, from);
  std::uint64_t at = r.Base + from;
  for (std::size_t lines = 0;; ++lines) {
    if (lines > r.File.size() + 1) Fail("reading never ends", at);
    const auto got = r.Files.ReadLine();
    if (got.Code != 0 && got.Code != inkpeek::platform::dos_error::kReadFault)
      Fail("unknown code", at);
    if (!got.Read) return;
    const Line& line = *got.Read;
    if (line.Start != at || line.Next <= line.Start || line.Next - line.Start - line.Length > 2) {
      Fail("offsets not contiguous", at);
    }
    ExpectTrueBytes(r, line);
    at = line.Next.Value();
  }
}

// How long the lead is: anything, or so that the body begins just before the
// end of the first read, or so that one of its CRs is the last byte of that
// read or lies a byte or two before it.
std::size_t LeadLength(FuzzedDataProvider& input, const Bytes& body) {
  std::vector<std::size_t> crs;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == kCR || body[i] == kLF) crs.push_back(i);
  }
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return input.ConsumeIntegralInRange<std::size_t>(0, kReadSize + 8192);
    case 1:
      return kReadSize - input.ConsumeIntegralInRange<std::size_t>(0, 1024);
    default: {
      if (crs.empty()) return kReadSize;
      const std::size_t cr = crs[input.ConsumeIntegralInRange<std::size_t>(0, crs.size() - 1)];
      const std::size_t before = cr + 1 + input.ConsumeIntegralInRange<std::size_t>(0, 2);
      return before <= kReadSize ? kReadSize - before : 0;
    }
  }
}

// The body, or its bytes from 80h up as the UTF-8 of their PC glyphs (so that
// the file is often UTF-8 text, its lines longer in bytes than in characters).
Bytes MakeBody(FuzzedDataProvider& input) {
  const Bytes bytes =
      input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 8192));
  if (!input.ConsumeBool()) return bytes;
  Bytes converted;
  for (const std::uint8_t byte : bytes) {
    const std::string character = inkpeek::platform::Utf8OfCodePageByte(byte);
    converted.insert(converted.end(), character.begin(), character.end());
  }
  return converted;
}

// What the lead's lines are made of: an ASCII byte, or a character of two,
// three or four bytes in UTF-8 (a line may cut it, which makes the file
// code-page text).
Bytes MakeFiller(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 1:
      return {0xC3, 0xA9};  // é
    case 2:
      return {0xE2, 0x94, 0x80};  // ─
    case 3:
      return {0xF0, 0x9F, 0x98, 0x80};  // an emoji
    default:
      return {static_cast<std::uint8_t>(input.ConsumeIntegralInRange(0x20, 0x7E))};
  }
}

// The lead: lines of one filler character, of a fuzzed length in bytes and
// end, cut off where the body begins.
Bytes MakeFile(FuzzedDataProvider& input, std::size_t& bodyStart) {
  const Bytes body = MakeBody(input);
  const std::size_t leadLength = LeadLength(input, body);
  const Bytes filler = MakeFiller(input);
  const Bytes ends[] = {{kCR}, {kCR, kLF}, {kLF}};
  const Bytes& end = ends[input.ConsumeIntegralInRange(0, 2)];
  // Lines of a piece's length, give or take a byte or two, and lines that
  // keep every line start on a 64-byte block need the most care.
  std::size_t leadLine = 0;
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
      leadLine = kMaxLinePiece + input.ConsumeIntegralInRange<std::size_t>(0, 4) - 2;
      break;
    case 1:
      leadLine = 64 * input.ConsumeIntegralInRange<std::size_t>(1, 64) - end.size();
      break;
    default:
      leadLine = input.ConsumeIntegralInRange<std::size_t>(32, kMaxLinePiece + 8);
  }
  Bytes file;
  while (file.size() < leadLength) {
    for (std::size_t i = 0; i < leadLine; ++i) file.push_back(filler[i % filler.size()]);
    file.insert(file.end(), end.begin(), end.end());
  }
  file.resize(leadLength);
  bodyStart = file.size();
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A line start chosen so that the next reads end inside the body, or anywhere.
std::size_t PickStart(FuzzedDataProvider& input, const std::vector<std::size_t>& starts,
                      std::size_t bodyStart) {
  if (starts.empty()) return 0;
  std::size_t target = input.ConsumeIntegralInRange<std::size_t>(0, starts.back());
  if (input.ConsumeBool()) {
    target = bodyStart + input.ConsumeIntegralInRange<std::size_t>(0, 8192);
    target = target > kReadSize ? target - kReadSize : 0;
  }
  const auto found = std::lower_bound(starts.begin(), starts.end(), target);
  return found == starts.end() ? starts.back() : *found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint64_t base = input.ConsumeBool() ? kHighBase : 0;
  std::size_t bodyStart = 0;
  const Bytes file = MakeFile(input, bodyStart);
  const bool unixText = ModelUnixText(base, file);
  const bool utf8Text = ModelUtf8Text(base, file);
  const std::vector<std::size_t> starts = ModelLineStarts(file, unixText, utf8Text);

  const bool windows = input.ConsumeBool();
  MemoryFileDos dos(base, file, windows);
  inkpeek::platform::Allocator memory;
  inkpeek::document::WindowSizes sizes;
  if (windows) {
    sizes.Window = input.ConsumeIntegralInRange<std::size_t>(64, 3 * kMaxLinePiece);
    sizes.InTwoPartsFrom = input.ConsumeIntegralInRange<std::size_t>(1, 4 * kMaxLinePiece);
  }
  LineReader files(dos, memory);
  LineGroupPass pass(files, memory, sizes);
  const auto opened = files.OpenFile("fuzzed", inkpeek::platform::Access::kRead);
  if (!opened) std::abort();
  if ((files.Ends() == inkpeek::document::LineEnds::kUnix) != unixText)
    Fail("line ends decided unlike the model", 0);
  if ((files.Encoding() == inkpeek::document::TextEncoding::kUtf8) != utf8Text)
    Fail("text encoding decided unlike the model", 0);
  const Reading reading{files, pass, base, file, unixText, utf8Text, input};

  ExpectModelLines(reading, 0);
  for (int i = 0; i < 3; ++i) ExpectModelLines(reading, PickStart(input, starts, bodyStart));

  if (input.ConsumeBool()) {
    const auto which = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    const bool fails = input.ConsumeBool();
    const auto shortTo = input.ConsumeIntegralInRange<std::size_t>(0, kReadSize);
    dos.Fault(which, fails ? std::nullopt : std::optional(shortTo));
    ExpectTrueLinesDespiteAFault(reading, PickStart(input, starts, bodyStart));
    dos.NoFault();
    ExpectModelLines(reading, PickStart(input, starts, bodyStart));
  }
  files.CloseFile();
  return 0;
}

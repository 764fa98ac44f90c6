/*
 * Each override returns exactly what the same call on the wrapped platform::Dos returns for the
 * same arguments. An unchanged ForwardingDos therefore behaves like the object it wraps. The
 * wrapped object is held by reference and never owned, and derived classes reach it through
 * Real().
 */
#pragma once
// DOS services that pass every call on to other ones: a test derives from it
// and overrides only the calls whose answers it changes.

#include "platform/dos.h"

namespace inkpeek::testing {

class ForwardingDos : public platform::Dos {
 public:
  // `real` must outlive this object; it is not used before the first call.
  explicit ForwardingDos(platform::Dos& real) : real_(real) {}

  platform::DosResult<platform::DosHandle> open(const std::string& path,
                                                platform::Access access) override {
    return real_.open(path, access);
  }
  platform::DosResult<bool> close(platform::DosHandle handle) override {
    return real_.close(handle);
  }
  platform::DosResult<std::size_t> read(platform::DosHandle handle,
                                        std::span<std::uint8_t> into) override {
    return real_.read(handle, into);
  }
  platform::DosResult<std::size_t> write(platform::DosHandle handle,
                                         std::span<const std::uint8_t> bytes) override {
    return real_.write(handle, bytes);
  }
  platform::DosResult<FileOffset> seek(platform::DosHandle handle, platform::SeekFrom from,
                                       std::int64_t offset) override {
    return real_.seek(handle, from, offset);
  }
  // The callback and its context pointer pass through untouched, so scan runs with whatever the
  // wrapped object gives it.
  bool scanView(platform::DosHandle handle, FileOffset offset, std::size_t length,
                platform::ViewScan scan, void* context) override {
    return real_.scanView(handle, offset, length, scan, context);
  }
  // Both callbacks and the single context go to the wrapped call in the same order they arrived.
  bool scanViewInTwo(platform::DosHandle handle, FileOffset offset, std::size_t length,
                     platform::ViewScan scan, platform::ViewScan beside, void* context) override {
    return real_.scanViewInTwo(handle, offset, length, scan, beside, context);
  }
  bool replaceFileBytes(const std::string& path, FileOffset offset,
                        std::span<const std::uint8_t> bytes) override {
    return real_.replaceFileBytes(path, offset, bytes);
  }
  bool hasStandardInput() const override { return real_.hasStandardInput(); }
  platform::DosResult<platform::DosHandle> createInputCopy() override {
    return real_.createInputCopy();
  }
  // waitMs is passed on as given, so any waiting happens inside the wrapped object.
  platform::InputStep copyInput(platform::DosHandle copy, int waitMs) override {
    return real_.copyInput(copy, waitMs);
  }
  void closeInput() override { real_.closeInput(); }
  std::optional<std::string> commandLineWord() const override { return real_.commandLineWord(); }
  std::optional<std::string> programPath() const override { return real_.programPath(); }

 protected:
  // Lets an override call the wrapped service itself and then change or replace its result.
  platform::Dos& Real() { return real_; }

 private:
  // Because this member is a reference, copy assignment is implicitly deleted. The object it
  // refers to must outlive this one.
  platform::Dos& real_;
};

}  // namespace inkpeek::testing

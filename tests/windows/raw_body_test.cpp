// The body of a raw call read from the web view's stream: every byte as sent, nothing for no
// stream, and the plain answer when the stream fails.

#include "framework/raw_body_win32.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace balcora::framework;

// A stream whose reads fail, as a body the web view could not deliver.
class FailingStream final : public IStream {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG* read) override {
    if (read) *read = 0;
    return STG_E_READFAULT;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};

TEST(RawBody, IsEveryByteOfTheStreamFromItsStart) {
  // Beyond one read's chunk, with NUL and high bytes, from a stream already read to its end.
  std::string sent(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>((i * 31) % 251);
  IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(sent.data()), static_cast<UINT>(sent.size()));
  ASSERT_NE(stream, nullptr);
  const LARGE_INTEGER end{};
  stream->Seek(end, STREAM_SEEK_END, nullptr);
  for (const std::size_t declared : {std::size_t{0}, sent.size(), std::size_t{5}}) {
    const auto read = read_raw_body(stream, declared);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(read)) << declared;
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), sent) << declared;
  }
  stream->Release();
}

TEST(RawBody, NoStreamIsAnEmptyBodyAndAFailingOneIsRefused) {
  const auto none = read_raw_body(nullptr, 10);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(none));
  EXPECT_TRUE(std::get<std::vector<std::uint8_t>>(none).empty());

  FailingStream failing;
  const auto refused = read_raw_body(&failing, 0);
  ASSERT_TRUE(std::holds_alternative<RawCallReply>(refused));
  const auto& reply = std::get<RawCallReply>(refused);
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body.rfind("the request body could not be read: ", 0), 0u) << reply.body;
}

}  // namespace

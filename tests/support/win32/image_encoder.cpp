/*
 * Encodes a pixel view as an image file in memory through the Windows Imaging Component.
 * encodeImage sets up an encoder over a memory stream, writes the pixels as 24-bit rows, commits
 * and copies the stream's bytes out; check turns failed results into runtime errors on the way.
 */
#include "tests/support/win32/image_encoder.hpp"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>

#include "platform/com/com_ref.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

void check(HRESULT result) {
  if (result == E_OUTOFMEMORY) raiseRuntimeError(RuntimeError::OutOfMemory);
  if (FAILED(result)) raiseRuntimeError(RuntimeError::PathFileAccessError);
}

// The imaging component is a COM class: the thread needs COM while it is used.
class ComForThisThread {
 public:
  // S_FALSE, for COM already initialized on this thread, also counts as success and needs its own
  // CoUninitialize. A failure, such as a different threading mode, must not be balanced by one.
  ComForThisThread() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComForThisThread() {
    if (initialized_) CoUninitialize();
  }
  ComForThisThread(const ComForThisThread&) = delete;
  ComForThisThread& operator=(const ComForThisThread&) = delete;

 private:
  bool initialized_;
};

// Rows of B, G, R bytes, each padded to four bytes.
std::vector<BYTE> bgrRowsOf(ConstPixelView image, UINT stride) {
  std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.height));
  for (std::int32_t y = 0; y < image.height; ++y) {
    BYTE* target = rows.data() + static_cast<std::size_t>(y) * stride;
    const PixelWord* row = image.row(y);
    for (std::int32_t x = 0; x < image.width; ++x) {
      // The lowest byte of the word is blue: 0xFF8000 is stored as 00, 80, FF. Padding bytes keep
      // the zero the vector gave them.
      target[3 * x] = static_cast<BYTE>(row[x]);
      target[3 * x + 1] = static_cast<BYTE>(row[x] >> 8);
      target[3 * x + 2] = static_cast<BYTE>(row[x] >> 16);
    }
  }
  return rows;
}

std::vector<std::byte> contentOf(IStream* stream) {
  // The size comes from the stream because the memory block behind it can be larger than what was
  // written.
  STATSTG status{};
  check(stream->Stat(&status, STATFLAG_NONAME));
  HGLOBAL memory = nullptr;
  check(GetHGlobalFromStream(stream, &memory));
  std::vector<std::byte> content(static_cast<std::size_t>(status.cbSize.QuadPart));
  if (const void* bytes = GlobalLock(memory)) {
    std::memcpy(content.data(), bytes, content.size());
    GlobalUnlock(memory);
  }
  return content;
}

}  // namespace

std::vector<std::byte> encodeImage(ConstPixelView image, const GUID& format) {
  if (image.width <= 0 || image.height <= 0) raiseRuntimeError(RuntimeError::InvalidPicture);
  // Declared before the COM references, so it is destroyed after they have released their objects.
  const ComForThisThread com;
  ComRef<IWICImagingFactory> factory;
  check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         factory.putVoid()));
  ComRef<IStream> stream;
  // TRUE makes the stream free its memory on release, so the bytes are copied out while it is
  // alive.
  check(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
  ComRef<IWICBitmapEncoder> encoder;
  check(factory->CreateEncoder(format, nullptr, encoder.put()));
  check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache));
  ComRef<IWICBitmapFrameEncode> frame;
  ComRef<IPropertyBag2> options;
  check(encoder->CreateNewFrame(frame.put(), options.put()));
  check(frame->Initialize(options.get()));
  check(frame->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height)));
  WICPixelFormatGUID pixels = GUID_WICPixelFormat24bppBGR;
  check(frame->SetPixelFormat(&pixels));
  // SetPixelFormat may put the nearest supported format in its argument, and the rows below would
  // then be misread.
  if (!IsEqualGUID(pixels, GUID_WICPixelFormat24bppBGR)) raiseRuntimeError(RuntimeError::PathFileAccessError);
  // Rounds up to a multiple of four: width 2 gives 6 bytes, so (6 + 3) / 4 * 4 = 8.
  const UINT stride = (static_cast<UINT>(image.width) * 3 + 3) / 4 * 4;
  std::vector<BYTE> rows = bgrRowsOf(image, stride);
  check(frame->WritePixels(static_cast<UINT>(image.height), stride, static_cast<UINT>(rows.size()), rows.data()));
  // The frame has to be committed before the encoder, and both before the stream is read.
  check(frame->Commit());
  check(encoder->Commit());
  return contentOf(stream.get());
}

}  // namespace pixmura::platform

// What a late-bound call into the control costs, as a script makes it
// (IDispatch::Invoke with literals by value), beside a minimal object of the
// same interface whose Invoke is OLE's own DispInvoke over the control's type
// information: the SpriteOrder get, and ShowSprite(1, 3, 4) onto a target
// whose hDC both read (the control draws the sprite too, so ShowSprite is also
// measured beside the control's own early-bound call). Run by run_under_wine.py with the control registered:
//   dispatch_call_bench FOLDER [--benchmark_filter=...]...
// FOLDER is a writable folder for the sprite's files; Google Benchmark takes
// the rest (a filter runs one benchmark alone, as a profile of it needs).
#include <initguid.h>
#include <windows.h>
#include <cguid.h>
#include <ole2.h>
#include <olectl.h>

#undef LoadBitmap  // the interface's member keeps its name
#include <pixmura_com_interface.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/side_by_side.hpp"
#include "platform/com/win32/com_implementation.hpp"

namespace {

using namespace pixmura::com;
using pixmura::platform::AlsoAnswers;
using pixmura::platform::ComImplementation;

constexpr int kCallsPerRound = 200;
constexpr DISPID kShowSprite = 0x60030007, kSpriteOrder = 0x68030000, kHdc = 1;

// The drawing target: an object with an "hDC" property.
class Target final : public ComImplementation<AlsoAnswers<>, IDispatch> {
 public:
  explicit Target(HDC dc) : dc_(dc) {}
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (count != 1 || lstrcmpiW(names[0], L"hDC") != 0) return DISP_E_UNKNOWNNAME;
    *ids = kHdc;
    return S_OK;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id != kHdc || !result) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(reinterpret_cast<INT_PTR>(dc_));
    return S_OK;
  }

 private:
  HDC dc_;
};

// The peer: the interface's members doing no work but what the measured calls
// need, its IDispatch answered by DispInvoke.
class MinimalObject : public ComImplementation<AlsoAnswers<IDispatch>, _Pixmura> {
 public:
  explicit MinimalObject(ITypeInfo& info) : info_(info) { info_.AddRef(); }
  ~MinimalObject() override { info_.Release(); }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return *count = 1, S_OK; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    info_.AddRef();
    *info = &info_;
    return S_OK;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return DispGetIDsOfNames(&info_, names, count, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override {
    return DispInvoke(static_cast<_Pixmura*>(this), &info_, id, flags, params, result, exception, argumentError);
  }

  STDMETHODIMP Refresh() override { return S_OK; }
  STDMETHODIMP LoadBitmap(SHORT*, BSTR*) override { return S_OK; }
  STDMETHODIMP LoadSprite(SHORT*, BSTR*, BSTR*) override { return S_OK; }
  STDMETHODIMP ConvertToSprite(BSTR*, BSTR*, LONG*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHODIMP ShowBitmap(SHORT*, LONG*, LONG*) override { return S_OK; }
  // Reads the target's hDC as the control does for every call that draws.
  STDMETHODIMP ShowSprite(SHORT*, LONG*, LONG*) override {
    HDC dc = nullptr;
    return targetDc(dc);
  }
  STDMETHODIMP RemoveBitmap(SHORT*) override { return S_OK; }
  STDMETHODIMP RemoveSprite(SHORT*) override { return S_OK; }
  STDMETHODIMP UnloadBitmap(SHORT*) override { return S_OK; }
  STDMETHODIMP UnloadSprite(SHORT*) override { return S_OK; }
  STDMETHODIMP DrawBitmap(SHORT*, LONG*, LONG*) override { return S_OK; }
  STDMETHODIMP DrawSprite(SHORT*, LONG*, LONG*) override { return S_OK; }
  STDMETHODIMP get_Enabled(VARIANT_BOOL* value) override { return *value = VARIANT_TRUE, S_OK; }
  STDMETHODIMP put_Enabled(VARIANT_BOOL) override { return S_OK; }
  STDMETHODIMP SetNewObject(IDispatch** target) override {
    target_ = *target;
    return S_OK;
  }
  STDMETHODIMP About() override { return S_OK; }
  STDMETHODIMP get_SpriteOrder(OrderConstants* value) override { return *value = order_, S_OK; }
  STDMETHODIMP put_SpriteOrder(OrderConstants value) override { return order_ = value, S_OK; }
  STDMETHODIMP TransferBitmap(SHORT*, IPictureDisp**) override { return S_OK; }
  STDMETHODIMP TransferSprite(SHORT*, IPictureDisp**, IPictureDisp**) override { return S_OK; }

 protected:
  HRESULT targetDc(HDC& dc) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"hDC")};
    DISPID id = 0;
    if (FAILED(target_->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return E_FAIL;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT value;
    VariantInit(&value);
    const HRESULT read = target_->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    if (SUCCEEDED(read)) dc = reinterpret_cast<HDC>(static_cast<INT_PTR>(value.lVal));
    VariantClear(&value);
    return read;
  }

 private:
  ITypeInfo& info_;
  IDispatch* target_ = nullptr;  // the caller keeps it alive
  OrderConstants order_ = ocOrderByTime;
};

// A memory DC with a 32-bit DIB section of the sprite's size.
HDC spriteSurface(int size) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  return dc;
}

// The same late-bound call whose ShowSprite also does, with GDI alone, the
// drawing the control does: the saved background put back, the new place
// saved, the mask ANDed and the picture XORed. The control's time over this
// one is what its own code adds around the four BitBlts GDI makes for it.
class PlainGdiObject final : public MinimalObject {
 public:
  using MinimalObject::MinimalObject;
  ~PlainGdiObject() override {
    for (HDC dc : {picture_, mask_, saved_}) {
      DeleteObject(GetCurrentObject(dc, OBJ_BITMAP));
      DeleteDC(dc);
    }
  }

  STDMETHODIMP ShowSprite(SHORT*, LONG* x, LONG* y) override {
    HDC dc = nullptr;
    if (const HRESULT read = targetDc(dc); FAILED(read)) return read;
    if (placed_) BitBlt(dc, x_, y_, kSprite, kSprite, saved_, 0, 0, SRCCOPY);
    x_ = *x, y_ = *y, placed_ = true;
    BitBlt(saved_, 0, 0, kSprite, kSprite, dc, x_, y_, SRCCOPY);
    BitBlt(dc, x_, y_, kSprite, kSprite, mask_, 0, 0, SRCAND);
    BitBlt(dc, x_, y_, kSprite, kSprite, picture_, 0, 0, SRCINVERT);
    GdiFlush();
    return S_OK;
  }

 private:
  static constexpr int kSprite = 4;  // the picture writePicture writes
  HDC picture_ = spriteSurface(kSprite), mask_ = spriteSurface(kSprite), saved_ = spriteSurface(kSprite);
  LONG x_ = 0, y_ = 0;
  bool placed_ = false;
};

[[noreturn]] void fail(const char* what, HRESULT result) {
  std::fprintf(stderr, "%s failed: 0x%08lx\n", what, static_cast<unsigned long>(result));
  std::exit(1);
}

void check(HRESULT result, const char* what) {
  if (FAILED(result)) fail(what, result);
}

// The vtable form of the control's dual interface, which DispInvoke calls through.
ITypeInfo* vtableInfo(IDispatch& control) {
  ITypeInfo* info = nullptr;
  check(control.GetTypeInfo(0, 0, &info), "GetTypeInfo");
  TYPEATTR* attributes = nullptr;
  check(info->GetTypeAttr(&attributes), "GetTypeAttr");
  const bool dispatchForm = attributes->typekind == TKIND_DISPATCH;
  info->ReleaseTypeAttr(attributes);
  if (!dispatchForm) return info;
  HREFTYPE reference = 0;
  ITypeInfo* vtable = nullptr;
  check(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference), "GetRefTypeOfImplType");
  check(info->GetRefTypeInfo(reference, &vtable), "GetRefTypeInfo");
  info->Release();
  return vtable;
}

// A 4 x 4 24-bit BMP of distinct colours, rows bottom-up.
void writePicture(const std::wstring& path) {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {static_cast<unsigned char>(16 * i), 40, 200});
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(54 + pixels.size()), 0, 0, 54};
  BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, static_cast<DWORD>(pixels.size()), 0, 0,
                        0, 0};
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out) fail("writing the picture", E_FAIL);
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  std::fclose(out);
}

struct Scene {
  HDC dc = nullptr;
  HBITMAP surface = nullptr;
  IDispatch* target = nullptr;
  _Pixmura* control = nullptr;
  MinimalObject* peer = nullptr;
  PlainGdiObject* gdiPeer = nullptr;
};

Scene scene;

void setUp(const std::wstring& folder) {
  scene.dc = CreateCompatibleDC(nullptr);
  scene.surface = CreateCompatibleBitmap(GetDC(nullptr), 64, 64);
  SelectObject(scene.dc, scene.surface);
  scene.target = new Target(scene.dc);
  check(CoCreateInstance(CLSID_Pixmura, nullptr, CLSCTX_INPROC_SERVER, IID__Pixmura,
                         reinterpret_cast<void**>(&scene.control)),
        "creating the control");
  ITypeInfo* info = vtableInfo(*scene.control);
  scene.peer = new MinimalObject(*info);
  scene.gdiPeer = new PlainGdiObject(*info);
  info->Release();
  check(scene.control->SetNewObject(&scene.target), "SetNewObject");
  check(scene.peer->SetNewObject(&scene.target), "SetNewObject of the peer");
  check(scene.gdiPeer->SetNewObject(&scene.target), "SetNewObject of the GDI peer");

  const std::wstring picture = folder + L"\\bench.bmp", sprite = folder + L"\\bench_sprite.bmp";
  writePicture(picture);
  BSTR from = SysAllocString(picture.c_str()), to = SysAllocString(sprite.c_str()), mask = SysAllocString(L"");
  LONG transparent = 0xFFFFFF;
  VARIANT_BOOL first = VARIANT_FALSE;
  SHORT number = 1;
  check(scene.control->ConvertToSprite(&from, &to, &transparent, &first), "ConvertToSprite");
  check(scene.control->LoadSprite(&number, &to, &mask), "LoadSprite");
  SysFreeString(from);
  SysFreeString(to);
  SysFreeString(mask);
}

void tearDown() {
  scene.gdiPeer->Release();
  scene.peer->Release();
  scene.control->Release();
  scene.target->Release();
  DeleteDC(scene.dc);
  DeleteObject(scene.surface);
}

void spriteOrderGets(IDispatch& object) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  for (int i = 0; i < kCallsPerRound; ++i) {
    VARIANT result;
    VariantInit(&result);
    check(object.Invoke(kSpriteOrder, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
          "the SpriteOrder get");
  }
}

VARIANT integer(SHORT value) {
  VARIANT v;
  v.vt = VT_I2;
  v.iVal = value;
  return v;
}

void showSprites(IDispatch& object) {
  for (int i = 0; i < kCallsPerRound; ++i) {
    VARIANT arguments[] = {integer(4), integer(3), integer(1)};  // the last first
    DISPPARAMS params{arguments, nullptr, 3, 0};
    check(object.Invoke(kShowSprite, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
          "ShowSprite");
  }
}

// The member's own work, without IDispatch: what the late-bound call adds is
// the difference.
void showSpritesEarlyBound(_Pixmura& object) {
  for (int i = 0; i < kCallsPerRound; ++i) {
    SHORT number = 1;
    LONG x = 3, y = 4;
    check(object.ShowSprite(&number, &x, &y), "ShowSprite through the vtable");
  }
}

void SpriteOrderGet(benchmark::State& state) {
  pixmura::bench::sideBySide(state, [] { spriteOrderGets(*scene.control); }, [] { spriteOrderGets(*scene.peer); });
}
BENCHMARK(SpriteOrderGet)->UseManualTime();

void ShowSprite134(benchmark::State& state) {
  pixmura::bench::sideBySide(state, [] { showSprites(*scene.control); }, [] { showSprites(*scene.peer); });
}
BENCHMARK(ShowSprite134)->UseManualTime();

// The peer here is the control's own vtable member: the ratio is what Invoke
// costs on top of the drawing.
void ShowSprite134AgainstItsVtable(benchmark::State& state) {
  pixmura::bench::sideBySide(state, [] { showSprites(*scene.control); },
                             [] { showSpritesEarlyBound(*scene.control); });
}
BENCHMARK(ShowSprite134AgainstItsVtable)->UseManualTime();

// The peer draws what the control draws, with GDI: the ratio is what the
// control adds around GDI.
void ShowSprite134AgainstPlainGdi(benchmark::State& state) {
  pixmura::bench::sideBySide(state, [] { showSprites(*scene.control); }, [] { showSprites(*scene.gdiPeer); });
}
BENCHMARK(ShowSprite134AgainstPlainGdi)->UseManualTime();

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  OleInitialize(nullptr);
  setUp(argv[1]);
  std::vector<std::string> flags{"dispatch_call_bench"};
  for (int i = 2; i < argc; ++i) flags.emplace_back(argv[i], argv[i] + lstrlenW(argv[i]));  // ASCII flags
  std::vector<char*> benchmarkArgv;
  for (std::string& flag : flags) benchmarkArgv.push_back(flag.data());
  int benchmarkArgc = static_cast<int>(benchmarkArgv.size());
  benchmarkArgv.push_back(nullptr);
  benchmark::Initialize(&benchmarkArgc, benchmarkArgv.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("(each iteration: %d calls; ratio = the control's time over the peer's: the DispInvoke object, "
              "the control's own vtable call, the DispInvoke object drawing with GDI alone)\n",
              kCallsPerRound);
  tearDown();
  OleUninitialize();
  return 0;
}

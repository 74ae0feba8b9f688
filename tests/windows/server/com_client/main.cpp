// The control as a COM client and an OLE container take it, through what OLE
// and its interfaces give: the class factory and the library's counts, the dual
// interface called early bound and late bound, error objects, class
// information, events and property notifications, drawing on a real device
// context, persistence in property bags and streams, and a container's site.
//   com_client LIBRARY FOLDER
// LIBRARY is the registered pixmura.dll, FOLDER holds red_first.bmp (3 x 2:
// red, green, blue over white, (10, 20, 30), white). Prints one line per check
// and exits with the number that failed.
#include <initguid.h>
#include <windows.h>
#include <cguid.h>
#include <ole2.h>
#include <olectl.h>

#undef LoadBitmap  // the interface's member keeps its name
#include <pixmura_com_interface.hpp>

#include <functional>
#include <string>
#include <vector>

#include "checks.hpp"
#include "invoke_arguments.hpp"
#include "pixels.hpp"
#include "test_objects.hpp"
#include "tests/windows/support/messages.hpp"

namespace client {
namespace {

using namespace pixmura::com;

// wmain fills both paths from the command line before the first test runs. The tests share these
// globals, and checks gathers the results that become the exit code.
std::wstring folder;
std::wstring library;
Checks checks;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
// kFill is the background painted before drawing. It differs from each colour of the test picture,
// so a pixel that still holds it was left alone or put back.
constexpr COLORREF kWhite = RGB(255, 255, 255), kGrey = RGB(10, 20, 30), kFill = RGB(1, 2, 3);
// The number goes into the low 16 bits under FACILITY_CONTROL: 1001 is 0x3E9, which gives
// 0x800A03E9. HRESULT_CODE takes the 1001 out again in errorObject.
constexpr HRESULT controlError(int number) { return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number); }

// A null pointer gives an empty string, so unset BSTRs can be passed as they are. Characters from
// 128 up become a question mark.
std::string narrow(const wchar_t* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
  return out;
}

// A BSTR for the length of a call.
struct Text {
  // The methods take BSTR by address, so callers pass &value, and the Text must live until the
  // call returns.
  BSTR value;
  explicit Text(const std::wstring& text) : value(SysAllocString(text.c_str())) {}
  ~Text() { SysFreeString(value); }
};

// A non-null result carries a reference the caller must release. Null means the object lacks the
// interface; the object itself must not be null.
template <typename Interface>
Interface* queried(IUnknown* object, REFIID iid) {
  Interface* found = nullptr;
  return SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(&found))) ? found : nullptr;
}

// Needs OLE initialized on this thread and the class registered. The result is null when creation
// fails, otherwise a reference the caller releases.
_Pixmura* newControl() {
  _Pixmura* control = nullptr;
  CoCreateInstance(CLSID_Pixmura, nullptr, CLSCTX_INPROC_SERVER, IID__Pixmura, reinterpret_cast<void**>(&control));
  return control;
}

// The thread's error object after a failed call, as "number|description|context|source|help file's name".
std::string errorObject(HRESULT result) {
  IErrorInfo* info = nullptr;
  // GetErrorInfo takes the error object away from the thread, so it can be read once, and it has
  // to be read before another COM call replaces it.
  if (GetErrorInfo(0, &info) != S_OK || !info) return "no error object";
  BSTR description = nullptr, source = nullptr, helpFile = nullptr;
  DWORD context = 0;
  info->GetDescription(&description);
  info->GetSource(&source);
  info->GetHelpFile(&helpFile);
  info->GetHelpContext(&context);
  info->Release();
  std::string file = narrow(helpFile);
  // Keeps the name behind the last backslash, as the folder depends on the installation. Without a
  // backslash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole string.
  file = file.substr(file.find_last_of('\\') + 1);
  // The number comes from the HRESULT passed in, the other fields from the error object. For
  // 0x800A03E9 the text starts with 1001.
  const std::string text = std::to_string(HRESULT_CODE(result)) + "|" + narrow(description) + "|" +
                           std::to_string(context) + "|" + narrow(source) + "|" + file;
  SysFreeString(description);
  SysFreeString(source);
  SysFreeString(helpFile);
  return text;
}

// The interface takes its arguments by address. Those of the by-value parameters are passed, so
// anything written back is lost when this returns.
HRESULT showBitmap(_Pixmura* control, short number, LONG x, LONG y) { return control->ShowBitmap(&number, &x, &y); }

HRESULT loadPicture(_Pixmura* control, short number) {
  Text file(folder + L"\\red_first.bmp");
  return control->LoadBitmap(&number, &file.value);
}

HRESULT setTarget(_Pixmura* control, IDispatch* target) { return control->SetNewObject(&target); }

VARIANT longLong(LONGLONG number) {
  VARIANT value;
  value.vt = VT_I8;
  value.llVal = number;
  return value;
}

// ---- the class factory and the library's counts

BOOL CALLBACK keepDialog(HWND window, LPARAM found) {
  // EnumThreadWindows goes on while the callback returns TRUE. FALSE stops it at the first visible
  // dialog, so a later window can't overwrite the result.
  if (!IsWindowVisible(window) || !pixmura::testing::isDialogWindow(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The visible dialog window of this thread, or null.
HWND openDialogWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), keepDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The About box's window procedure lives in the library: while it is open, the
// library stays loaded, even with no instance and no lock left.
template <typename GetClassObject, typename CanUnloadNow>
void aboutBoxKeepsTheLibrary(GetClassObject& getClassObject, CanUnloadNow& canUnloadNow) {
  IClassFactory* factory = nullptr;
  _Pixmura* control = nullptr;
  if (FAILED(getClassObject(CLSID_Pixmura, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) return;
  factory->CreateInstance(nullptr, IID__Pixmura, reinterpret_cast<void**>(&control));
  factory->Release();
  if (!control) return;
  // About returns while its box is still open, which lets the code below release the control and
  // look for the window.
  checks.equal("About", control->About(), S_OK);
  // The factory and the control are both released before the count is asked for, so the open box
  // is the one thing left that can keep the library loaded.
  control->Release();
  pixmura::testing::pumpMessages();
  HWND dialog = openDialogWindow();
  checks.that("the About box is open", dialog != nullptr);
  checks.equal("an open About box keeps it loaded", canUnloadNow(), S_FALSE);
  // SendMessageW returns after the window procedure has handled WM_CLOSE; the pump that follows
  // deals with messages still queued before the counts are asked for again.
  if (dialog) SendMessageW(dialog, WM_CLOSE, 0, 0);
  pixmura::testing::pumpMessages();
  checks.that("the About box is closed", openDialogWindow() == nullptr);
  checks.equal("the About box closed: it can unload", canUnloadNow(), S_OK);
}

void classFactoryAndCounts() {
  // This load holds its own reference on the module, so the function pointers stay valid even when
  // DllCanUnloadNow answers S_OK. The test has to run while no other control exists, since the
  // first count expects nothing alive.
  HMODULE module = LoadLibraryW(library.c_str());
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
  // GetProcAddress gives every export one function type: go through void*.
  auto getClassObject =
      reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  auto canUnloadNow =
      reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
  checks.that("the library exports DllGetClassObject and DllCanUnloadNow", getClassObject && canUnloadNow);
  if (!getClassObject || !canUnloadNow) return;
  checks.equal("nothing alive: the library can unload", canUnloadNow(), S_OK);

  IClassFactory* factory = nullptr;
  checks.equal("DllGetClassObject of the class", getClassObject(CLSID_Pixmura, IID_IClassFactory,
                                                                reinterpret_cast<void**>(&factory)), S_OK);
  if (!factory) return;
  checks.equal("a factory held keeps it loaded", canUnloadNow(), S_FALSE);
  // Any non-null outer object asks for aggregation, and the factory is at hand. IID_IUnknown is
  // the interface an aggregating caller must request, so the refusal can't be blamed on the
  // interface id.
  IUnknown* outer = factory;
  void* refused = nullptr;
  checks.equal("no aggregation", factory->CreateInstance(outer, IID_IUnknown, &refused), CLASS_E_NOAGGREGATION);
  _Pixmura* control = nullptr;
  checks.equal("CreateInstance of the dual interface",
               factory->CreateInstance(nullptr, IID__Pixmura, reinterpret_cast<void**>(&control)), S_OK);
  // The references go one at a time from here: first the factory, then the instance, until the
  // lock alone is left to keep the library loaded.
  checks.equal("LockServer", factory->LockServer(TRUE), S_OK);
  factory->Release();
  checks.equal("an instance and a lock keep it loaded", canUnloadNow(), S_FALSE);
  if (control) control->Release();
  checks.equal("the lock alone keeps it loaded", canUnloadNow(), S_FALSE);
  // The unlock goes through a newly obtained factory, as the one that locked is gone: the lock
  // counts for the library and not for a factory object.
  getClassObject(CLSID_Pixmura, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  factory->LockServer(FALSE);
  factory->Release();
  checks.equal("no instance, no lock: it can unload", canUnloadNow(), S_OK);
  aboutBoxKeepsTheLibrary(*getClassObject, *canUnloadNow);

  // IID_IUnknown serves here as a class id the library doesn't have. The next call gives the right
  // class but asks the class object for IDispatch, so the two errors are told apart.
  void* none = nullptr;
  checks.equal("DllGetClassObject of another class", getClassObject(IID_IUnknown, IID_IClassFactory, &none),
               CLASS_E_CLASSNOTAVAILABLE);
  checks.equal("DllGetClassObject of another interface", getClassObject(CLSID_Pixmura, IID_IDispatch, &none),
               E_NOINTERFACE);
  FreeLibrary(module);
}

// ---- the dual interface, early bound

void earlyBound() {
  _Pixmura* control = newControl();
  checks.that("CoCreateInstance by class id", control != nullptr);
  if (!control) return;
  OrderConstants order = ocOrderByNumber;
  // Starts at the opposite of the expected default, so a getter that wrote nothing would fail the
  // check.
  VARIANT_BOOL enabled = VARIANT_FALSE;
  control->get_SpriteOrder(&order);
  control->get_Enabled(&enabled);
  checks.equal("a new instance: SpriteOrder 0", static_cast<int>(order), 0);
  checks.equal("a new instance: Enabled True", enabled, VARIANT_TRUE);
  control->put_SpriteOrder(static_cast<OrderConstants>(7));
  control->get_SpriteOrder(&order);
  checks.equal("SpriteOrder keeps 7", static_cast<int>(order), 7);

  short negative = -1;
  Text name(L"x.bmp");
  // The error object is read straight after the failed call, since later calls on this thread may
  // replace or clear it.
  const HRESULT failed = control->LoadBitmap(&negative, &name.value);
  checks.equal("LoadBitmap -1 fails with the control facility's 1001", failed, controlError(1001));
  checks.equal("its error object", errorObject(failed),
               std::string("1001|The BitmapNumber can't be negative|40|PixmuraControl|PixmuraHelp.hlp"));
  short five = 5;
  Text missing(folder + L"\\no such file.bmp");
  const HRESULT notFound = control->LoadBitmap(&five, &missing.value);
  checks.equal("a missing file fails with 53 in the control facility", notFound, controlError(53));
  // This error has no help topic: the context is 0 and the text ends with an empty file name after
  // the last bar.
  checks.equal("its error object", errorObject(notFound), std::string("53|File not found|0|PixmuraControl|"));

  ISupportErrorInfo* support = queried<ISupportErrorInfo>(control, IID_ISupportErrorInfo);
  checks.that("ISupportErrorInfo", support != nullptr);
  if (support) {
    checks.equal("error objects for the dual interface", support->InterfaceSupportsErrorInfo(IID__Pixmura), S_OK);
    checks.equal("none for another", support->InterfaceSupportsErrorInfo(IID_IOleObject), S_FALSE);
    support->Release();
  }

  Text source(folder + L"\\red_first.bmp");
  Text sprite(folder + L"\\early.bmp");
  // Starts at 0 and must become 255, the COLORREF of red, which is the first pixel of the source
  // picture. The unchanged 0 would fail the check.
  LONG transparent = 0;
  VARIANT_BOOL useFirst = VARIANT_TRUE;
  checks.equal("ConvertToSprite with UseFirstColor",
               control->ConvertToSprite(&source.value, &sprite.value, &transparent, &useFirst), S_OK);
  checks.equal("TransperentRGB written back through the vtable", static_cast<COLORREF>(transparent), kRed);
  control->Release();
}

// ---- IDispatch, late bound, with its exception information

void lateBound() {
  _Pixmura* control = newControl();
  if (!control) return;
  // The cast is there because the parameter is not const. The name is all lower case, unlike the
  // declared ShowBitmap, to test the lookup.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"showbitmap")};
  DISPID id = 0;
  checks.equal("GetIDsOfNames without regard to case", control->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  checks.equal("ShowBitmap's DISPID", id, static_cast<DISPID>(0x60030006));

  // The arguments stand in reverse: index 1 is the slot number, index 0 the file name. Each
  // element gets its type and value by hand, so none is read uninitialized.
  VARIANT arguments[2];
  arguments[1].vt = VT_I2;
  arguments[1].iVal = -1;
  arguments[0].vt = VT_BSTR;
  arguments[0].bstrVal = SysAllocString(L"x.bmp");
  DISPPARAMS params{arguments, nullptr, 2, 0};
  EXCEPINFO exception{};
  const HRESULT result =
      control->Invoke(0x60030003, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &exception, nullptr);
  // Invoke reports the general DISP_E_EXCEPTION; the method's own error, 0x800A03E9, arrives in
  // the scode field. Both sides of the comparison print it as a signed number, -2146827287.
  checks.equal("Invoke of LoadBitmap -1 raises an exception", result, DISP_E_EXCEPTION);
  std::string file = narrow(exception.bstrHelpFile);
  checks.equal("the exception's fields",
               std::to_string(exception.scode) + "|" + narrow(exception.bstrDescription) + "|" +
                   std::to_string(exception.dwHelpContext) + "|" + narrow(exception.bstrSource) + "|" +
                   file.substr(file.find_last_of('\\') + 1),
               std::to_string(controlError(1001)) + "|The BitmapNumber can't be negative|40|PixmuraControl|" +
                   "PixmuraHelp.hlp");
  // After an exception the caller owns these three strings. The file name was copied into a
  // std::string before they are freed.
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrHelpFile);
  SysFreeString(arguments[0].bstrVal);

  // ConvertToSprite with TransperentRGB as VB passes a Long variable.
  LONG transparent = 0;
  VARIANT_BOOL useFirst = VARIANT_TRUE;
  // Last argument first again: index 3 is the source, 2 the sprite file, 1 the colour and 0
  // UseFirstColor. The last two refer to the locals above, so the colour comes back in
  // transparent.
  VARIANT convert[4];
  convert[3].vt = VT_BSTR;
  convert[3].bstrVal = SysAllocString((folder + L"\\red_first.bmp").c_str());
  convert[2].vt = VT_BSTR;
  convert[2].bstrVal = SysAllocString((folder + L"\\late.bmp").c_str());
  convert[1].vt = VT_BYREF | VT_I4;
  convert[1].plVal = &transparent;
  convert[0].vt = VT_BYREF | VT_BOOL;
  convert[0].pboolVal = &useFirst;
  DISPPARAMS convertParams{convert, nullptr, 4, 0};
  checks.equal("Invoke of ConvertToSprite",
               control->Invoke(0x60030005, IID_NULL, 0, DISPATCH_METHOD, &convertParams, nullptr, nullptr, nullptr),
               S_OK);
  checks.equal("TransperentRGB written back into the caller's Long", static_cast<COLORREF>(transparent), kRed);
  SysFreeString(convert[3].bstrVal);
  SysFreeString(convert[2].bstrVal);
  control->Release();
}

// ---- IDispatch::Invoke with the arguments clients pass

void invokedAsClientsCall() {
  _Pixmura* control = newControl();
  if (!control) return;
  // A memory device context without a screen is enough, since these calls are checked by their
  // results and not by their pixels.
  HDC dc = CreateCompatibleDC(nullptr);
  IDispatch* target = objectWithHdc(dc);
  checks.equal("a drawing target for the calls", setTarget(control, target), S_OK);
  invokeArguments(checks, *control, folder);
  control->Release();
  // The test's own reference to the target goes after the control, and the device context last, so
  // the handle stays valid while either object could use it.
  target->Release();
  DeleteDC(dc);
}

// ---- class information

void classInformation() {
  _Pixmura* control = newControl();
  if (!control) return;
  IProvideClassInfo2* info = queried<IProvideClassInfo2>(control, IID_IProvideClassInfo2);
  checks.that("IProvideClassInfo2", info != nullptr);
  if (info) {
    GUID source{};
    checks.equal("the default source", info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    checks.that("is the event interface", source == DIID___Pixmura);
    ITypeInfo* coclass = nullptr;
    info->GetClassInfo(&coclass);
    TYPEATTR* attributes = nullptr;
    if (coclass && SUCCEEDED(coclass->GetTypeAttr(&attributes))) {
      checks.that("the class information is the control class",
                  attributes->typekind == TKIND_COCLASS && attributes->guid == CLSID_Pixmura);
      // GetTypeAttr's structure has to go back to the same ITypeInfo, and before that is released,
      // because the type information owns the memory.
      coclass->ReleaseTypeAttr(attributes);
    } else {
      // Missing type information counts as a failed check instead of passing unnoticed.
      checks.that("the class information", false);
    }
    if (coclass) coclass->Release();
    info->Release();
  }
  control->Release();
}

// ---- events and property notifications

DWORD connect(IUnknown* control, REFIID iid, IUnknown* sink) {
  // Returns the cookie of the connection, or 0 when the control has no such connection point or
  // Advise fails, so callers test it against 0. The cookie would be needed for Unadvise, which
  // these tests don't call.
  IConnectionPointContainer* container = queried<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  IConnectionPoint* point = nullptr;
  DWORD cookie = 0;
  if (container && SUCCEEDED(container->FindConnectionPoint(iid, &point))) {
    point->Advise(sink, &cookie);
    point->Release();
  }
  if (container) container->Release();
  return cookie;
}

void events() {
  _Pixmura* control = newControl();
  if (!control) return;
  auto* sink = new EventSink;
  auto* notify = new NotifySink;
  checks.that("Advise a sink of the events", connect(control, DIID___Pixmura, sink) != 0);
  checks.that("Advise a sink of property changes", connect(control, IID_IPropertyNotifySink, notify) != 0);

  Text source(folder + L"\\red_first.bmp");
  Text sprite(folder + L"\\events.bmp");
  // With UseFirstColor False the converter takes this white as the transparent colour.
  LONG transparent = static_cast<LONG>(kWhite);
  VARIANT_BOOL useFirst = VARIANT_FALSE;
  control->ConvertToSprite(&source.value, &sprite.value, &transparent, &useFirst);
  // Each event becomes "id:type:value ", so one comparison covers the number of events, their
  // order, their argument type and their percentages.
  std::string progress;
  for (const auto& event : sink->events)
    progress += std::to_string(event.id) + ":" + std::to_string(event.type) + ":" + std::to_string(event.value) + " ";
  const std::string byte = std::to_string(VT_BYREF | VT_UI1);
  // The picture has two rows and six events are expected: 0, 18, 35 for the first pass and 35, 68,
  // 100 for the second. 35 comes twice, at the end of one pass and the start of the next.
  checks.equal("Progress after each row of both passes, Pct a Byte by reference", progress,
               "1:" + byte + ":0 1:" + byte + ":18 1:" + byte + ":35 1:" + byte + ":35 1:" + byte + ":68 1:" +
                   byte + ":100 ");

  control->put_SpriteOrder(ocOrderByNumber);
  control->put_Enabled(VARIANT_FALSE);
  // The whole list is compared, so the conversion before must not have notified anything, and each
  // assignment must notify exactly once.
  checks.that("property changes notified: SpriteOrder, then Enabled",
              notify->changed == std::vector<DISPID>{0x68030000, 0x68030001});
  control->Release();
  sink->Release();
  notify->Release();
}

// The colour UseFirstColor takes is in the caller's variable when the first
// Progress handler runs, through the vtable and through Invoke alike.
void colourWrittenAtTheStep() {
  Text source(folder + L"\\red_first.bmp");
  Text sprite(folder + L"\\step.bmp");
  // Both ways of calling get the same signature, so one loop checks them alike. They capture the
  // file names by reference and must not outlive source and sprite.
  const auto early = [&source, &sprite](_Pixmura* control, LONG& transparent, VARIANT_BOOL& useFirst) {
    control->ConvertToSprite(&source.value, &sprite.value, &transparent, &useFirst);
  };
  const auto late = [&source, &sprite](_Pixmura* control, LONG& transparent, VARIANT_BOOL& useFirst) {
    VARIANT arguments[4];
    arguments[3].vt = VT_BSTR;
    // The strings are borrowed from the Text objects, which free them when the function ends;
    // nothing is freed in this lambda.
    arguments[3].bstrVal = source.value;
    arguments[2].vt = VT_BSTR;
    arguments[2].bstrVal = sprite.value;
    arguments[1].vt = VT_BYREF | VT_I4;
    arguments[1].plVal = &transparent;
    arguments[0].vt = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = &useFirst;
    DISPPARAMS params{arguments, nullptr, 4, 0};
    control->Invoke(0x60030005, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  };
  struct Case {
    const char* what;
    std::function<void(_Pixmura*, LONG&, VARIANT_BOOL&)> convert;
  };
  for (const Case& c : {Case{"through the vtable", early}, Case{"through Invoke", late}}) {
    _Pixmura* control = newControl();
    if (!control) return;
    auto* sink = new EventSink;
    connect(control, DIID___Pixmura, sink);
    // Starts white, so a handler that ran before the write would record white and not red.
    LONG transparent = static_cast<LONG>(kWhite);
    VARIANT_BOOL useFirst = VARIANT_TRUE;
    std::vector<COLORREF> seen;
    // The handler reads the caller's variable while the conversion is still running. A check after
    // the call could not tell an early write from a late one.
    sink->onEvent = [&seen, &transparent] { seen.push_back(static_cast<COLORREF>(transparent)); };
    c.convert(control, transparent, useFirst);
    // The test for empty is needed: without any event, seen would equal a vector of zero reds and
    // the check would pass.
    checks.that(std::string("a Progress handler reads the colour in the caller's variable, ") + c.what,
                !seen.empty() && seen == std::vector<COLORREF>(seen.size(), kRed));
    control->Release();
    sink->Release();
  }
}

// ---- drawing on a real device context

void drawing() {
  _Pixmura* control = newControl();
  if (!control) return;
  PixelSurface surface(7, 6, kFill);
  IDispatch* target = objectWithHdc(surface.dc());
  checks.equal("SetNewObject of an object with a real hDC", setTarget(control, target), S_OK);
  checks.equal("LoadBitmap", loadPicture(control, 1), S_OK);
  // The 3 x 2 picture at (2, 3) covers columns 2 to 4 and rows 3 and 4 of the 7 x 6 surface. The
  // other pixels must keep kFill.
  checks.equal("ShowBitmap at (2, 3)", showBitmap(control, 1, 2, 3), S_OK);
  const std::vector<COLORREF> fill(7, kFill);
  checks.equal("the picture on the device context, the rest untouched", surface.picture(),
               PixelSurface::pictureOf({fill, fill, fill,
                                        {kFill, kFill, kRed, kGreen, kBlue, kFill, kFill},
                                        {kFill, kFill, kWhite, kGrey, kWhite, kFill, kFill}, fill}));
  // Removing takes the picture off the target but leaves it in its slot: slot 1 is drawn again
  // below without another LoadBitmap.
  short one = 1;
  control->RemoveBitmap(&one);
  checks.equal("RemoveBitmap puts the background back", surface.picture(),
               PixelSurface::pictureOf({fill, fill, fill, fill, fill, fill}));

  // A 64-bit host's handle is the sign extension of its 32 bits, so a Long
  // holds it, and so does a LongLong given whole; the 32 bits read unsigned
  // are no handle's form, out of a Long's range.
  PixelSurface wide(2, 1, kFill);
  IDispatch* wideTarget = objectWithHdcValue(longLong(reinterpret_cast<INT_PTR>(wide.dc())));
  checks.equal("SetNewObject of an object whose hDC is a LongLong", setTarget(control, wideTarget), S_OK);
  // One variable serves as both x and y, since both are 0.
  LONG origin = 0;
  checks.equal("DrawBitmap through it", control->DrawBitmap(&one, &origin, &origin), S_OK);
  // The target is 2 x 1, so the 3 x 2 picture is clipped to the first two pixels of its top row,
  // red and green.
  checks.equal("its pixels", wide.picture(), PixelSurface::pictureOf({{kRed, kGreen}}));
  // 0x80000000 is 2147483648, one more than the largest Long. SetNewObject's result isn't checked
  // here; the error is expected when DrawBitmap needs the handle.
  IDispatch* unsignedTarget = objectWithHdcValue(longLong(0x80000000));
  setTarget(control, unsignedTarget);
  checks.equal("an hDC above 2147483647 fails with 6, Overflow", control->DrawBitmap(&one, &origin, &origin),
               controlError(6));
  // The first target goes back in before the other two are released, and the sprite checks below
  // draw on it.
  checks.equal("SetNewObject of the Long target again", setTarget(control, target), S_OK);
  unsignedTarget->Release();
  wideTarget->Release();

  // A sprite whose red is transparent, from the converter.
  Text source(folder + L"\\red_first.bmp");
  Text sprite(folder + L"\\drawn.bmp");
  // UseFirstColor is False, so this red is what the converter makes transparent, and it isn't
  // taken from the first pixel.
  LONG transparent = static_cast<LONG>(kRed);
  VARIANT_BOOL useFirst = VARIANT_FALSE;
  control->ConvertToSprite(&source.value, &sprite.value, &transparent, &useFirst);
  Text mask(L"");
  short spriteNumber = 1;
  LONG x = 0, y = 0;
  checks.equal("LoadSprite of the converted sprite", control->LoadSprite(&spriteNumber, &sprite.value, &mask.value),
               S_OK);
  checks.equal("ShowSprite at (0, 0)", control->ShowSprite(&spriteNumber, &x, &y), S_OK);
  // The picture's one red pixel falls on (0, 0), which therefore still shows kFill. The five
  // others are opaque, white included.
  checks.equal("the sprite through its mask: red lets the target through", surface.picture(),
               PixelSurface::pictureOf({{kFill, kGreen, kBlue, kFill, kFill, kFill, kFill},
                                        {kWhite, kGrey, kWhite, kFill, kFill, kFill, kFill},
                                        fill, fill, fill, fill}));
  control->RemoveSprite(&spriteNumber);

  // A picture a host holds, handed over as an IPictureDisp.
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = bitmapOf({{kBlue, kGreen}});
  IPictureDisp* picture = nullptr;
  // TRUE makes the picture the owner of the bitmap, so the handle is not deleted here.
  OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture));
  short two = 2;
  checks.equal("TransferBitmap of an OLE picture", control->TransferBitmap(&two, &picture), S_OK);
  // The 2 x 1 picture at (5, 5) fills columns 5 and 6 of the last row, which puts it exactly in
  // the corner of the 7 x 6 surface.
  LONG atX = 5, atY = 5;
  checks.equal("DrawBitmap at (5, 5)", control->DrawBitmap(&two, &atX, &atY), S_OK);
  checks.equal("its pixels", std::to_string(surface.at(5, 5)) + " " + std::to_string(surface.at(6, 5)),
               std::to_string(kBlue) + " " + std::to_string(kGreen));
  picture->Release();
  target->Release();
  control->Release();
}

// ---- persistence

IPersistPropertyBag* bagPersistence(IUnknown* control) {
  return queried<IPersistPropertyBag>(control, IID_IPersistPropertyBag);
}

void propertyBags() {
  _Pixmura* first = newControl();
  if (!first) return;
  IPersistPropertyBag* persist = bagPersistence(first);
  checks.that("IPersistPropertyBag", persist != nullptr);
  if (!persist) return;
  checks.equal("InitNew", persist->InitNew(), S_OK);
  auto* defaults = new PropertyBag;
  // The last TRUE asks for all properties to be saved, so values that still have their defaults
  // must be written too.
  persist->Save(defaults, TRUE, TRUE);
  checks.that("a new instance saves Enabled True and SpriteOrder 0",
              defaults->text(L"Enabled") == L"True" && defaults->text(L"SpriteOrder") == L"0");
  defaults->Release();

  auto* bag = new PropertyBag;
  // One VARIANT is filled twice. It holds plain numbers, so it needs no VariantClear between the
  // two uses.
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = 7;
  bag->set(L"SpriteOrder", value);
  value.vt = VT_BOOL;
  value.boolVal = VARIANT_FALSE;
  bag->set(L"Enabled", value);
  // The control has no site yet, so it can't find an object to draw on and Load fails. The bag is
  // read before that point, which the check for 7 further down relies on.
  const HRESULT unsited = persist->Load(bag, nullptr);
  checks.equal("Load without a container", unsited, controlError(1003));
  checks.equal("its error object", errorObject(unsited),
               std::string("1003|The object the PixmuraControl is placed on doesn't support it!|42|PixmuraControl|"
                           "PixmuraHelp.hlp"));
  OrderConstants order = ocOrderByTime;
  first->get_SpriteOrder(&order);
  checks.equal("what was read before stays read", static_cast<int>(order), 7);

  PixelSurface formSurface(4, 4, kFill);
  auto* form = new Form(formSurface.dc());
  auto* site = new ClientSite(nullptr, form, nullptr);
  IOleObject* ole = queried<IOleObject>(first, IID_IOleObject);
  // The site has to be set before Load, which looks to it for the object to draw on. The same bag
  // that failed above then loads.
  ole->SetClientSite(site);
  checks.equal("Load on a site", persist->Load(bag, nullptr), S_OK);
  VARIANT_BOOL enabled = VARIANT_TRUE;
  first->get_Enabled(&enabled);
  checks.equal("Enabled read from the bag", enabled, VARIANT_FALSE);
  // No SetNewObject is called in this test: the drawing target comes from the site alone.
  checks.equal("the control draws on the extended control's Parent", loadPicture(first, 1), S_OK);
  showBitmap(first, 1, 1, 1);
  checks.equal("its device context has the picture", formSurface.at(1, 1), kRed);

  IPersistStreamInit* stream = queried<IPersistStreamInit>(first, IID_IPersistStreamInit);
  checks.equal("not dirty after loading", stream->IsDirty(), S_FALSE);
  // The dirty state goes through a full turn: clean after Load, dirty after this change, clean
  // again once Save is called with its clear flag TRUE.
  first->put_SpriteOrder(static_cast<OrderConstants>(3));
  checks.equal("dirty after a property changed", stream->IsDirty(), S_OK);
  auto* saved = new PropertyBag;
  persist->Save(saved, TRUE, TRUE);
  checks.equal("clean after saving", stream->IsDirty(), S_FALSE);

  _Pixmura* second = newControl();
  IPersistPropertyBag* secondPersist = bagPersistence(second);
  IOleObject* secondOle = queried<IOleObject>(second, IID_IOleObject);
  secondOle->SetClientSite(site);
  secondPersist->Load(saved, nullptr);
  // order still holds 7 from the first control, so the 3 expected below can only come from this
  // call.
  second->get_SpriteOrder(&order);
  second->get_Enabled(&enabled);
  checks.that("a new instance reads back what the first saved: SpriteOrder 3, Enabled False",
              order == 3 && enabled == VARIANT_FALSE);

  // The same through a stream.
  IStream* memory = nullptr;
  // A null handle lets OLE allocate the memory, and TRUE frees it with the stream's last release.
  CreateStreamOnHGlobal(nullptr, TRUE, &memory);
  checks.equal("IPersistStreamInit::Save", stream->Save(memory, TRUE), S_OK);
  ULARGE_INTEGER size{};
  stream->GetSizeMax(&size);
  ULARGE_INTEGER end{};
  // Seeking by 0 from the current position moves nothing and returns the position, which is the
  // number of bytes Save wrote.
  memory->Seek({}, STREAM_SEEK_CUR, &end);
  checks.equal("GetSizeMax is what Save wrote", size.QuadPart, end.QuadPart);
  // Save left the stream at its end; without going back to the start, Load would find nothing to
  // read.
  memory->Seek({}, STREAM_SEEK_SET, nullptr);
  _Pixmura* third = newControl();
  IPersistStreamInit* thirdStream = queried<IPersistStreamInit>(third, IID_IPersistStreamInit);
  IOleObject* thirdOle = queried<IOleObject>(third, IID_IOleObject);
  thirdOle->SetClientSite(site);
  checks.equal("IPersistStreamInit::Load in a new instance", thirdStream->Load(memory), S_OK);
  third->get_SpriteOrder(&order);
  third->get_Enabled(&enabled);
  checks.that("it reads back SpriteOrder 3, Enabled False", order == 3 && enabled == VARIANT_FALSE);

  // The three controls share one site. Each is detached from it before its interfaces are
  // released, so none keeps a link to the site when the test lets it go.
  for (IOleObject* object : {ole, secondOle, thirdOle}) {
    object->SetClientSite(nullptr);
    object->Release();
  }
  memory->Release();
  thirdStream->Release();
  stream->Release();
  secondPersist->Release();
  persist->Release();
  third->Release();
  second->Release();
  first->Release();
  saved->Release();
  bag->Release();
  site->Release();
  form->Release();
}

// ---- a container's site: Parent, the face, the size, in-place activation

void container() {
  PixelSurface formSurface(4, 4, kFill);
  auto* form = new Form(formSurface.dc());
  auto* site = new ClientSite(form, nullptr, nullptr);  // no extended control: the container is the parent
  _Pixmura* control = newControl();
  IOleObject* ole = queried<IOleObject>(control, IID_IOleObject);
  IPersistPropertyBag* persist = bagPersistence(control);
  SIZEL natural{};
  checks.equal("IOleObject::GetExtent before the container sizes it", ole->GetExtent(DVASPECT_CONTENT, &natural),
               S_OK);
  // 32 pixels at 15 twips are 480 twips, and 1440 twips make 2540 HIMETRIC: 480 * 2540 / 1440 is
  // 846.67, rounded to 847.
  checks.that("its natural size: the 32 x 32 pixel face (847 HIMETRIC at 15 twips a pixel)",
              natural.cx == 847 && natural.cy == 847);
  ole->SetClientSite(site);
  // With nothing in the bag, Load must succeed and fall back to the defaults.
  auto* empty = new PropertyBag;
  checks.equal("Load with only a container", persist->Load(empty, nullptr), S_OK);
  OrderConstants order = ocOrderByNumber;
  VARIANT_BOOL enabled = VARIANT_FALSE;
  control->get_SpriteOrder(&order);
  control->get_Enabled(&enabled);
  checks.that("an empty bag: SpriteOrder 0, Enabled True", order == 0 && enabled == VARIANT_TRUE);
  loadPicture(control, 1);
  showBitmap(control, 1, 0, 0);
  checks.equal("without an extended control it draws on the container", formSurface.at(0, 0), kRed);

  DWORD status = 0;
  ole->GetMiscStatus(DVASPECT_CONTENT, &status);
  // Masking and then comparing with the same three flags demands all of them; a plain test against
  // zero would pass with one. Other flags are ignored.
  checks.that("its OLE status: inside out, activated when visible, site set first",
              (status & (OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST)) ==
                  (OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST));

  // The container sizes the control to 200 x 100 pixels; painted, it is 32 x 32 again.
  SIZEL large{5292, 2646};
  ole->SetExtent(DVASPECT_CONTENT, &large);
  PixelSurface face(40, 40, kFill);
  IViewObject2* view = queried<IViewObject2>(control, IID_IViewObject2);
  // The bounds run from 4 up to, but not including, 36, which makes 32 pixels and leaves a margin
  // of 4 on each side of the 40 x 40 surface to catch drawing outside.
  RECTL bounds{4, 4, 36, 36};
  checks.equal("IViewObject2::Draw", view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, face.dc(), &bounds,
                                                nullptr, nullptr, 0),
               S_OK);
  SIZEL extent{};
  view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent);
  checks.that("painted, the control measures 32 x 32 pixels (847 HIMETRIC at 15 twips a pixel)",
              extent.cx == 847 && extent.cy == 847);
  checks.that("and asked its site for the new layout", site->layoutRequests > 0);
  // One changed pixel outside fails the check, while one inside is enough to show that something
  // was drawn, so the face may contain pixels that equal kFill.
  bool outsideUntouched = true, insideDrawn = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 4 && x < 36 && y >= 4 && y < 36;
      if (!inside && face.at(x, y) != kFill) outsideUntouched = false;
      if (inside && face.at(x, y) != kFill) insideDrawn = true;
    }
  checks.that("the face fills exactly its 32 x 32 bounds", outsideUntouched && insideDrawn);
  checks.equal("on the window background", face.at(4, 4), kWhite);
  view->Release();

  // In place in a window of the container's.
  HWND window = CreateWindowExW(0, L"STATIC", L"form", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  // This site also has a window, which the control needs as its parent in place. It replaces the
  // windowless site used so far.
  auto* inPlace = new ClientSite(form, form, window);
  ole->SetClientSite(inPlace);
  // The position argument is null, so the control has to get its place from the site; the check
  // below expects it at (10, 20).
  checks.equal("DoVerb in place", ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, inPlace, 0, window, nullptr), S_OK);
  IOleInPlaceObject* inPlaceObject = queried<IOleInPlaceObject>(control, IID_IOleInPlaceObject);
  HWND child = nullptr;
  inPlaceObject->GetWindow(&child);
  RECT place{};
  GetWindowRect(child, &place);
  // GetWindowRect gives screen coordinates. They are turned into the container's client
  // coordinates, where the site's position is stated; the 2 treats the RECT as its two corner
  // points.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  checks.that("a child window of the container's, where the site placed it",
              child && GetParent(child) == window && place.left == 10 && place.top == 20);
  checks.that("the site saw it activated and shown", inPlace->activations == 1 && inPlace->shown == 1);
  InvalidateRect(child, nullptr, TRUE);
  // UpdateWindow sends WM_PAINT at once, so the request made while painting is already recorded at
  // the next check, without pumping messages.
  UpdateWindow(child);
  // The last place asked for keeps the corner (10, 20) and adds 32 pixels each way: right 42,
  // bottom 52. The test for an empty list comes first because back() needs an element.
  checks.that("painted, it asks for a 32 x 32 place at its own",
              !inPlace->placesAsked.empty() && inPlace->placesAsked.back().left == 10 &&
                  inPlace->placesAsked.back().top == 20 && inPlace->placesAsked.back().right == 42 &&
                  inPlace->placesAsked.back().bottom == 52);
  checks.equal("InPlaceDeactivate", inPlaceObject->InPlaceDeactivate(), S_OK);
  checks.that("removes its window and tells the site", !IsWindow(child) && inPlace->deactivations == 1);
  inPlaceObject->Release();
  // The control is closed and taken off its site before the last references go, and the
  // container's window is destroyed after that, when no control window is left in it.
  ole->Close(OLECLOSE_NOSAVE);
  ole->SetClientSite(nullptr);
  ole->Release();
  persist->Release();
  control->Release();
  DestroyWindow(window);
  empty->Release();
  inPlace->Release();
  site->Release();
  form->Release();
}

}  // namespace
}  // namespace client

int wmain(int argc, wchar_t** argv) {
  // The program name counts as one argument, so 3 means that LIBRARY and FOLDER were both given.
  // Otherwise nothing is tested.
  if (argc != 3) return 2;
  client::library = argv[1];
  client::folder = argv[2];
  // Has to come before the tests, as creating a control and activating it in place both need OLE
  // on this thread.
  OleInitialize(nullptr);
  // Runs first, while no control has been created, because its counts start from a library with
  // nothing alive.
  client::classFactoryAndCounts();
  client::earlyBound();
  client::lateBound();
  client::invokedAsClientsCall();
  client::classInformation();
  client::events();
  client::colourWrittenAtTheStep();
  client::drawing();
  client::propertyBags();
  client::container();
  // Each test releases its own objects before it returns, so OLE closes down after they have let
  // go of theirs.
  OleUninitialize();
  std::cout << client::checks.count() << " checks, " << client::checks.failures() << " failed\n";
  return client::checks.failures();
}

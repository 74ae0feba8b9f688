#pragma once
// One Pixmura instance as COM hands it out. Its default interface is the dual
// _Pixmura: each vtable member converts its arguments and calls the same
// dispatch the portable build uses, and IDispatch is answered by OLE from the
// type library the library carries, so names, DISPIDs, optional arguments and
// coercions are OLE's own. Errors leave as error objects. It is also an OLE
// control: a container sites it, activates it in place (a child window that
// shows its face), draws it, and keeps its two properties in a property bag or
// a stream. Created initialised and terminated with its last reference;
// counted while it lives.
#include "core/control/pixmura_control.hpp"
#include <memory>
#include <vector>

#include "core/control/type_library.hpp"
#include "library/win32/connection_points.hpp"
#include "library/win32/pixmura_com_interface.hpp"
#include "library/win32/pixmura_site.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/com/win32/com_implementation.hpp"
#include "platform/dialogs/win32/face_window.hpp"

#pragma push_macro("LoadBitmap")
#undef LoadBitmap

namespace pixmura::win32 {

class PixmuraComObject final
    : public platform::ComImplementation<
          platform::AlsoAnswers<IUnknown, IDispatch, IProvideClassInfo, IOleWindow, IViewObject, IPersist>, _Pixmura,
          ISupportErrorInfo, IConnectionPointContainer, IProvideClassInfo2, IOleObject, IOleInPlaceObject,
          IOleControl, IViewObject2, IPersistStreamInit, IPersistPropertyBag> {
 public:
  // A new instance, asked for iid; fails when the type library cannot be read.
  static HRESULT create(REFIID iid, void** object) noexcept;

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override;

  // _Pixmura, in interface order
  STDMETHODIMP Refresh() override;
  STDMETHODIMP LoadBitmap(short* BitmapNumber, BSTR* BitmapFilename) override;
  STDMETHODIMP LoadSprite(short* SpriteNumber, BSTR* SpriteFilename, BSTR* MaskFilename) override;
  STDMETHODIMP ConvertToSprite(BSTR* BitmapFilename, BSTR* SpriteFilename, LONG* TransperentRGB,
                               VARIANT_BOOL* UseFirstColor) override;
  STDMETHODIMP ShowBitmap(short* BitmapNumber, LONG* x, LONG* y) override;
  STDMETHODIMP ShowSprite(short* SpriteNumber, LONG* x, LONG* y) override;
  STDMETHODIMP RemoveBitmap(short* BitmapNumber) override;
  STDMETHODIMP RemoveSprite(short* SpriteNumber) override;
  STDMETHODIMP UnloadBitmap(short* BitmapNumber) override;
  STDMETHODIMP UnloadSprite(short* SpriteNumber) override;
  STDMETHODIMP DrawBitmap(short* BitmapNumber, LONG* x, LONG* y) override;
  STDMETHODIMP DrawSprite(short* SpriteNumber, LONG* x, LONG* y) override;
  STDMETHODIMP get_Enabled(VARIANT_BOOL* Value) override;
  STDMETHODIMP put_Enabled(VARIANT_BOOL Value) override;
  STDMETHODIMP SetNewObject(IDispatch** NewObject) override;
  STDMETHODIMP About() override;
  STDMETHODIMP get_SpriteOrder(::OrderConstants* Value) override;
  STDMETHODIMP put_SpriteOrder(::OrderConstants Value) override;
  STDMETHODIMP TransferBitmap(short* BitmapNumber, IPictureDisp** Bitmap) override;
  STDMETHODIMP TransferSprite(short* SpriteNumber, IPictureDisp** Sprite, IPictureDisp** Mask) override;

  // ISupportErrorInfo
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

  // IConnectionPointContainer
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
  STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
  STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override;
  STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR document) override;
  STDMETHODIMP Close(DWORD saveOption) override;
  STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
  STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
  STDMETHODIMP DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index, HWND parent,
                      LPCRECT position) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
  STDMETHODIMP Update() override;
  STDMETHODIMP IsUpToDate() override;
  STDMETHODIMP GetUserClassID(CLSID* clsid) override;
  STDMETHODIMP GetUserType(DWORD form, LPOLESTR* userType) override;
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
  STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override;
  STDMETHODIMP Unadvise(DWORD connection) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA** advises) override;
  STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
  STDMETHODIMP SetColorScheme(LOGPALETTE* palette) override;

  // IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override;

  // IOleControl
  STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
  STDMETHODIMP OnMnemonic(MSG* message) override;
  STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
  STDMETHODIMP FreezeEvents(BOOL freeze) override;

  // IViewObject2
  STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC deviceInfo,
                    HDC dc, LPCRECTL bounds, LPCRECTL metafileBounds, BOOL(STDMETHODCALLTYPE* carryOn)(ULONG_PTR),
                    ULONG_PTR carryOnArgument) override;
  STDMETHODIMP GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC deviceInfo,
                           LOGPALETTE** colors) override;
  STDMETHODIMP Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
  STDMETHODIMP Unfreeze(DWORD freeze) override;
  STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
  STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) override;

  // IPersistStreamInit and IPersistPropertyBag: the two persisted properties
  STDMETHODIMP GetClassID(CLSID* clsid) override;
  STDMETHODIMP IsDirty() override;
  STDMETHODIMP Load(LPSTREAM stream) override;
  STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
  STDMETHODIMP InitNew() override;
  STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* errorLog) override;
  STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;

 private:
  // The library's own type library, and the descriptions of the dual interface
  // and the event interface in it: read once per process and kept, as they do
  // not change while the library is loaded.
  struct Types {
    platform::ComRef<ITypeLib> library;
    platform::ComRef<ITypeInfo> defaultInterface;
    platform::ComRef<ITypeInfo> events;
  };
  static HRESULT loadOwnTypes(Types& types) noexcept;
  static HRESULT ownTypes(const Types*& types) noexcept;

  explicit PixmuraComObject(const Types& types);
  ~PixmuraComObject() override;

  // Calls the member with the typed arguments, writing back what it leaves in
  // them, also when it raises.
  template <typename... Arguments>
  HRESULT call(const typelib::Member& member, Arguments*... arguments) noexcept;
  // Reads a property into its result parameter.
  template <typename Result>
  HRESULT get(const typelib::Member& member, Result* result) noexcept;

  // A late-bound call of member with the caller's arguments read.
  HRESULT invokeMember(const typelib::Member& member, DISPPARAMS& params, std::vector<platform::Variant>& args,
                       VARIANT* result, EXCEPINFO* exception, UINT* argumentError) noexcept;

  // In place in the container's window, at position (or where the site says).
  HRESULT activateInPlace(IOleClientSite* site, LPCRECT position);
  // The face at the top left of bounds; the control sizes itself first, as
  // whenever it is painted. Raises nothing.
  void paint(HDC dc, const RECT& bounds) noexcept;
  // The properties saved: the persisted state is clean again when asked.
  void saved(BOOL clearDirty);

  platform::CountedInstance counted_;
  const Types& types_;
  PixmuraControl control_;
  EventConnectionPoint events_;
  PropertyNotifyConnectionPoint notifications_;
  std::shared_ptr<PixmuraSite> site_;
  platform::ComRef<IOleAdviseHolder> adviseHolder_;  // made when a container first advises
  platform::ComRef<IAdviseSink> viewSink_;
  DWORD viewAspects_ = 0;
  DWORD viewFlags_ = 0;
  std::unique_ptr<platform::FaceWindow> window_;  // while active in place
};

}  // namespace pixmura::win32

#pragma pop_macro("LoadBitmap")

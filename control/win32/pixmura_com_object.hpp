#pragma once
// One Pixmura instance as COM hands it out. Its default interface is the dual
// _Pixmura: each vtable member converts its arguments and calls the same
// dispatch the portable build uses, and IDispatch is answered by OLE from the
// type library the library carries, so names, DISPIDs, optional arguments and
// coercions are OLE's own. Errors leave as error objects. Created initialised
// and terminated with its last reference; counted while it lives.
#include "control/pixmura_control.hpp"
#include "control/win32/connection_points.hpp"
#include "control/win32/pixmura_com_interface.hpp"
#include "control/win32/pixmura_site.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/win32/com_implementation.hpp"

#pragma push_macro("LoadBitmap")
#undef LoadBitmap

namespace pixmura::win32 {

class PixmuraComObject final
    : public platform::ComImplementation<platform::AlsoAnswers<IUnknown, IDispatch, IProvideClassInfo>,
                                         _Pixmura, ISupportErrorInfo, IConnectionPointContainer,
                                         IProvideClassInfo2> {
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

 private:
  PixmuraComObject(ITypeLib* library, ITypeInfo* defaultInterface);
  ~PixmuraComObject() override;

  // Calls the member by name and kind with the typed arguments, writing back
  // what it leaves in them, also when it raises.
  template <typename... Arguments>
  HRESULT call(std::string_view name, platform::InvokeKind kind, Arguments*... arguments) noexcept;
  // Reads a property into its result parameter.
  template <typename Result>
  HRESULT get(std::string_view name, Result* result) noexcept;

  platform::CountedInstance counted_;
  ITypeLib* library_;
  ITypeInfo* defaultInterface_;
  PixmuraControl control_;
  EventConnectionPoint events_;
  PropertyNotifyConnectionPoint notifications_;
  std::shared_ptr<PixmuraSite> site_;
};

}  // namespace pixmura::win32

#pragma pop_macro("LoadBitmap")

// Variants as the VARIANTs COM sees, both ways, and numbers as OLE writes them.
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_boundary.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/owned_variant.hpp"
#include "platform/pictures/win32/ole_picture.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {
namespace {

using platform::fromVariant;
using platform::OwnedVariant;
using platform::toVariant;
using platform::Variant;
using platform::VariantType;

// Only the identity of this object matters to the tests, so no name is found on it and a call
// would raise an error.
class NoMembers final : public platform::Dispatch {
 public:
  std::optional<platform::DispId> GetIDOfName(std::string_view) override { return std::nullopt; }
  Variant Invoke(platform::DispId, platform::InvokeKind, std::span<Variant>) override {
    platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  }
};

// The literal is split after \x9F because a hex escape takes every hex digit that follows, and the
// "e" would be one. The text is 13 bytes but 9 characters, so a conversion that widens byte by
// byte shows up at once.
const std::string kText = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 1";  // "Grüße € 1"
const std::wstring kWideText = L"Gr\u00FC\u00DFe \u20AC 1";

// The returned VARIANT is a plain bitwise copy that owns nothing. Whatever fill stores in it, such
// as a BSTR, an array, an object or the address of a local, stays the caller's to keep alive and
// to free.
VARIANT variantOf(VARTYPE type, const std::function<void(VARIANT&)>& fill) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  fill(v);
  return v;
}

// ---- Variant to VARIANT -----------------------------------------------------------

struct OutgoingCase {
  const char* what;
  Variant value;
  VARTYPE type;
  std::function<bool(const VARIANT&)> holds;
};

TEST(ToVariant, EachTypeIsItsAutomationType) {
  // The values sit where a wrong width or sign would show: -32768 is the lowest VT_I2, 16777215
  // needs more than 16 bits, and 200 would be negative in a signed byte. Missing is the VT_ERROR
  // code that Automation passes for an omitted optional argument, and Nothing is still
  // VT_DISPATCH, with a null pointer.
  const OutgoingCase cases[] = {
      {"Empty", Variant(), VT_EMPTY, [](const VARIANT&) { return true; }},
      {"Null", Variant::Null(), VT_NULL, [](const VARIANT&) { return true; }},
      {"Integer", Variant::Integer(-32768), VT_I2, [](const VARIANT& v) { return v.iVal == -32768; }},
      {"Long", Variant::Long(16777215), VT_I4, [](const VARIANT& v) { return v.lVal == 16777215; }},
      {"Single", Variant::Single(0.1f), VT_R4, [](const VARIANT& v) { return v.fltVal == 0.1f; }},
      {"Double", Variant::Double(-1.25e-7), VT_R8, [](const VARIANT& v) { return v.dblVal == -1.25e-7; }},
      {"String", Variant::String(kText), VT_BSTR, [](const VARIANT& v) { return std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) == kWideText; }},
      {"True", Variant::Boolean(true), VT_BOOL, [](const VARIANT& v) { return v.boolVal == VARIANT_TRUE; }},
      {"False", Variant::Boolean(false), VT_BOOL, [](const VARIANT& v) { return v.boolVal == VARIANT_FALSE; }},
      {"Byte", Variant::Byte(200), VT_UI1, [](const VARIANT& v) { return v.bVal == 200; }},
      {"Missing", Variant::Missing(), VT_ERROR, [](const VARIANT& v) { return v.scode == DISP_E_PARAMNOTFOUND; }},
      {"Nothing", Variant::Object(nullptr), VT_DISPATCH, [](const VARIANT& v) { return v.pdispVal == nullptr; }},
  };
  for (const OutgoingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const OwnedVariant v(toVariant(c.value));
    EXPECT_EQ(v.value.vt, c.type);
    EXPECT_TRUE(c.holds(v.value));
  }
}

TEST(ToVariant, AStringKeepsEmbeddedNulsAndTheEmptyStringIsABstr) {
  // The length is given because a std::string built from the bare literal would end at the NUL,
  // after "a".
  const OwnedVariant nul(toVariant(Variant::String(std::string("a\0b", 3))));
  // SysStringLen reads the length stored with the BSTR, so it counts past the NUL. A search for
  // the terminator would give 1.
  EXPECT_EQ(SysStringLen(nul.value.bstrVal), 3u);
  EXPECT_EQ(nul.value.bstrVal[1], L'\0');
  const OwnedVariant empty(toVariant(Variant::String("")));
  // SysStringLen gives 0 for a null BSTR as well, so the length alone could not tell an empty
  // string from no string.
  ASSERT_NE(empty.value.bstrVal, nullptr);
  EXPECT_EQ(SysStringLen(empty.value.bstrVal), 0u);
}

TEST(ToVariant, AnObjectIsAnIDispatchOfItAndAPictureItsIPictureDisp) {
  const auto object = std::make_shared<NoMembers>();
  const OwnedVariant objectVariant(toVariant(Variant::Object(object)));
  ASSERT_EQ(objectVariant.value.vt, VT_DISPATCH);
  // The way back through COM has to end at the same object, not at a wrapper around it.
  EXPECT_EQ(platform::dispatchOf(objectVariant.value.pdispVal), object);

  const platform::PictureRef picture = pictureOf(PixelGrid{{R, G}});
  const OwnedVariant pictureVariant(toVariant(Variant::Picture(picture)));
  ASSERT_EQ(pictureVariant.value.vt, VT_DISPATCH);
  IPictureDisp* disp = nullptr;
  // IPictureDisp derives from IDispatch, so the VARIANT type says nothing of a picture. Only
  // asking the object for the interface shows that it is one.
  ASSERT_TRUE(SUCCEEDED(pictureVariant.value.pdispVal->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(&disp))));
  IPicture* ole = nullptr;
  ASSERT_TRUE(SUCCEEDED(disp->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&ole))));
  // Comparing pointers shows that the VARIANT carries the picture's own OLE object and not a
  // second one made for the conversion.
  EXPECT_EQ(ole, platform::olePictureOf(*picture).get());
  // Each successful QueryInterface added a reference, and both are given back here. The one in
  // pictureVariant is separate.
  ole->Release();
  disp->Release();
}

// ---- VARIANT to Variant -----------------------------------------------------------

TEST(FromVariant, EachTypeComesBackAsItWent) {
  const auto object = std::make_shared<NoMembers>();
  const platform::PictureRef picture = pictureOf(PixelGrid{{B}});
  // The lowest Long is written as a subtraction because 2147483648 does not fit a 32-bit literal
  // before the minus applies. The null object is listed beside the real one because it has to come
  // back as an Object, not as Empty.
  const Variant values[] = {
      Variant(), Variant::Null(), Variant::Integer(-7), Variant::Long(-2147483647 - 1), Variant::Single(1.5f),
      Variant::Double(0.1), Variant::String(kText), Variant::Boolean(true), Variant::Byte(255),
      Variant::Missing(), Variant::Object(object), Variant::Object(nullptr), Variant::Picture(picture),
  };
  for (const Variant& value : values) {
    SCOPED_TRACE(static_cast<int>(value.type()));
    const OwnedVariant v(toVariant(value));
    const Variant back = fromVariant(v.value);
    // This stops the test on a wrong type, because the accessors below are chosen by the type that
    // went in.
    ASSERT_EQ(back.type(), value.type());
    // Objects are compared by identity, pictures by their pixels and the remaining values as text.
    // Empty, Null and Missing carry nothing beyond their type, which is already checked.
    switch (value.type()) {
      case VariantType::Object: EXPECT_EQ(back.toObject(), value.toObject()); break;
      case VariantType::Picture: EXPECT_EQ(gridOf(*back.toPicture()), PixelGrid{{B}}); break;
      case VariantType::Empty: case VariantType::Null: case VariantType::Missing: break;
      default: EXPECT_EQ(back.toString(), value.toString());
    }
  }
}

TEST(FromVariant, ReadsThroughReferences) {
  LONG number = 40000;
  BSTR text = SysAllocString(kWideText.c_str());
  // The inner type differs from that of the other references, so the result shows that the
  // reference to a VARIANT takes its type from the VARIANT it points to: 12 arrives as an Integer.
  VARIANT inner = variantOf(VT_I2, [](VARIANT& v) { v.iVal = 12; });
  const VARIANT byLong = variantOf(VT_BYREF | VT_I4, [&](VARIANT& v) { v.plVal = &number; });
  const VARIANT byText = variantOf(VT_BYREF | VT_BSTR, [&](VARIANT& v) { v.pbstrVal = &text; });
  const VARIANT byVariant = variantOf(VT_BYREF | VT_VARIANT, [&](VARIANT& v) { v.pvarVal = &inner; });
  EXPECT_EQ(fromVariant(byLong).toLong(), 40000);
  EXPECT_EQ(fromVariant(byLong).type(), VariantType::Long);
  EXPECT_EQ(fromVariant(byText).toString(), kText);
  EXPECT_EQ(fromVariant(byVariant).type(), VariantType::Integer);
  EXPECT_EQ(fromVariant(byVariant).toInteger(), 12);
  // Reading through a reference takes nothing over, so the string is still this test's to free,
  // once.
  SysFreeString(text);
}

struct NearestCase {
  const char* what;
  VARIANT value;
  VariantType type;
  // Held as a Double so that one comparison serves Long and Double results alike. Every number in
  // the table that is expected as a Long is exact in a Double.
  double number;
};

TEST(FromVariant, OtherNumbersTakeTheNearestType) {
  // 65535 is too large for a 16-bit Integer and becomes a Long, while 4000000000 exceeds
  // 2147483647 and becomes a Double. VT_CY is an integer counting ten-thousandths, so 12345 reads
  // as 1.2345. VT_DATE already holds a Double, which comes through unchanged.
  const NearestCase cases[] = {
      {"VT_I1", variantOf(VT_I1, [](VARIANT& v) { v.cVal = -5; }), VariantType::Long, -5},
      {"VT_UI2", variantOf(VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }), VariantType::Long, 65535},
      {"VT_INT", variantOf(VT_INT, [](VARIANT& v) { v.intVal = -70000; }), VariantType::Long, -70000},
      {"VT_UI4", variantOf(VT_UI4, [](VARIANT& v) { v.ulVal = 4000000000u; }), VariantType::Double, 4e9},
      {"VT_I8", variantOf(VT_I8, [](VARIANT& v) { v.llVal = -(1LL << 40); }), VariantType::Double, -1099511627776.0},
      {"VT_CY", variantOf(VT_CY, [](VARIANT& v) { v.cyVal.int64 = 12345; }), VariantType::Double, 1.2345},
      {"VT_DATE", variantOf(VT_DATE, [](VARIANT& v) { v.date = 2.5; }), VariantType::Double, 2.5},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Variant value = fromVariant(c.value);
    EXPECT_EQ(value.type(), c.type);
    // This comparison allows a few units in the last place, which scaling a currency value may
    // cost.
    EXPECT_DOUBLE_EQ(value.toDouble(), c.number);
  }
}

TEST(FromVariant, AnIUnknownIsReadAsItsIDispatch) {
  const auto object = std::make_shared<NoMembers>();
  IDispatch* dispatch = platform::comDispatchOf(object);
  // The same pointer is labelled VT_UNKNOWN, so the reader may not assume IDispatch and has to ask
  // for it.
  const VARIANT unknown = variantOf(VT_UNKNOWN, [&](VARIANT& v) { v.punkVal = dispatch; });
  EXPECT_EQ(fromVariant(unknown).toObject(), object);
  // Gives back the reference that comDispatchOf handed out. The VARIANT above never held one of
  // its own.
  dispatch->Release();
}

TEST(FromVariant, AnOlePictureFromElsewhereIsAPicture) {
  // Made by OLE from a bitmap of GDI's, as a host's picture box would hand it over.
  HDC screen = GetDC(nullptr);
  // Nothing is drawn into the bitmap, so only its size is checked below.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
  ReleaseDC(nullptr, screen);
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  // The picture type tells OLE which member of the union to read, here bmp.
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = bitmap;
  IPictureDisp* picture = nullptr;
  // TRUE makes the picture the owner of the bitmap, which is destroyed with it. A DeleteObject
  // here would free it a second time.
  ASSERT_TRUE(SUCCEEDED(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture))));
  const VARIANT held = variantOf(VT_DISPATCH, [&](VARIANT& v) { v.pdispVal = picture; });
  const Variant value = fromVariant(held);
  // Released before the value is examined, so the Variant has to stand without this reference.
  picture->Release();
  ASSERT_EQ(value.type(), VariantType::Picture);
  EXPECT_EQ(value.toPicture()->width(), 3);
  EXPECT_EQ(value.toPicture()->height(), 2);
}

TEST(FromVariant, TypesWithoutAVariantAreATypeMismatch) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
  // The array carries VT_I4 below its VT_ARRAY flag, so a reader that looked only at the element
  // type would take it for a Long. E_FAIL shares VT_ERROR with Missing, but only
  // DISP_E_PARAMNOTFOUND means a missing argument.
  const VARIANT unsupported[] = {
      variantOf(VT_ARRAY | VT_I4, [&](VARIANT& v) { v.parray = array; }),
      variantOf(VT_ERROR, [](VARIANT& v) { v.scode = E_FAIL; }),
  };
  for (const VARIANT& v : unsupported)
    EXPECT_TRUE(raises([&] { fromVariant(v); }, {13, "Type mismatch"})) << v.vt;
  SafeArrayDestroy(array);
}

// ---- storing into what COM handed over -------------------------------------------

TEST(StoreVariant, WritesThroughTypedReferencesAsTheVariantConverts) {
  SHORT integer = 0;
  LONG number = 0;
  BYTE byte = 0;
  VARIANT_BOOL flag = VARIANT_FALSE;
  BSTR text = SysAllocString(L"old");
  // The type behind each reference decides the conversion, whatever type the stored Variant has.
  VARIANT toInteger = variantOf(VT_BYREF | VT_I2, [&](VARIANT& v) { v.piVal = &integer; });
  VARIANT toLong = variantOf(VT_BYREF | VT_I4, [&](VARIANT& v) { v.plVal = &number; });
  VARIANT toByte = variantOf(VT_BYREF | VT_UI1, [&](VARIANT& v) { v.pbVal = &byte; });
  VARIANT toBoolean = variantOf(VT_BYREF | VT_BOOL, [&](VARIANT& v) { v.pboolVal = &flag; });
  VARIANT toText = variantOf(VT_BYREF | VT_BSTR, [&](VARIANT& v) { v.pbstrVal = &text; });

  // Halves round to the even neighbour, so 2.5 is stored as 2 and not 3.
  platform::storeVariant(Variant::Double(2.5), toInteger);
  // Four hex digits read as a 16-bit number, so &HFFFF is -1 and stays -1 when widened to a Long.
  // It does not become 65535.
  platform::storeVariant(Variant::String("&HFFFF"), toLong);
  platform::storeVariant(Variant::Long(254), toByte);
  platform::storeVariant(Variant::String("true"), toBoolean);
  platform::storeVariant(Variant::Integer(-3), toText);
  EXPECT_EQ(integer, 2);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(byte, 254);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(std::wstring(text), L"-3");

  // 40000 is above 32767, the largest VT_I2. The checks after the two failures show that a
  // conversion that raises leaves its target as it was.
  EXPECT_TRUE(raises([&] { platform::storeVariant(Variant::Long(40000), toInteger); }, {6, "Overflow"}));
  EXPECT_TRUE(raises([&] { platform::storeVariant(Variant::String("abc"), toLong); }, {13, "Type mismatch"}));
  EXPECT_EQ(integer, 2);
  EXPECT_EQ(number, -1);
  SysFreeString(text);
}

TEST(StoreVariant, AVariantReferenceOrAPlainVariantTakesAnyType) {
  VARIANT inner = variantOf(VT_I2, [](VARIANT& v) { v.iVal = 1; });
  VARIANT reference = variantOf(VT_BYREF | VT_VARIANT, [&](VARIANT& v) { v.pvarVal = &inner; });
  // The VARIANT behind the reference changes type as well as value, from VT_I2 to VT_BSTR, where a
  // typed reference would have forced a conversion.
  platform::storeVariant(Variant::String(kText), reference);
  ASSERT_EQ(inner.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(inner.bstrVal), kWideText);

  // Without VT_BYREF the VARIANT is itself the target, and its old string gives way to the
  // Boolean.
  VARIANT plain = toVariant(Variant::String("old"));
  platform::storeVariant(Variant::Boolean(true), plain);
  EXPECT_EQ(plain.vt, VT_BOOL);
  EXPECT_EQ(plain.boolVal, VARIANT_TRUE);
  // Frees the string now held by inner. The reference owns nothing and needs no clearing.
  VariantClear(&inner);
  VariantClear(&plain);
}

// ---- numbers as text --------------------------------------------------------------

// Windows writes numbers as OLE does, with up to 15 significant digits of a
// Double and 7 of a Single; the portable backend writes the shortest text
// that reads back as the same number ("0.30000000000000004" for 0.1 + 0.2).
TEST(VariantToString, NumbersAreWrittenAsOleWritesThem) {
  // 123456789012345678 cut to 15 digits is 1.23456789012345 with 678 left over, which rounds up to
  // ...346. The Single 16777216 has eight digits, one over its limit of seven, so it turns to
  // exponent form and 1.6777216 rounds to 1.677722. Exponents have at least two digits and a sign.
  const std::pair<Variant, std::string> cases[] = {
      {Variant::Double(0.1 + 0.2), "0.3"},
      {Variant::Double(1.0 / 3), "0.333333333333333"},
      {Variant::Double(123456789012345678.0), "1.23456789012346E+17"},
      {Variant::Double(1e20), "1E+20"},
      {Variant::Double(-1.25e-7), "-1.25E-07"},
      {Variant::Single(1.0f / 3), "0.3333333"},
      {Variant::Single(16777216.0f), "1.677722E+07"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.toString(), text);
}

}  // namespace
}  // namespace pixmura::testing

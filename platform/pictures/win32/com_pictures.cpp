// How pictures cross COM, for the automation values that carry them.
#include "platform/automation/win32/com_pictures.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {

IDispatch* pictureDispatchOf(const PictureRef& picture) {
  if (!picture) return nullptr;
  IDispatch* dispatch = nullptr;
  if (FAILED(olePictureOf(*picture).get()->QueryInterface(IID_IPictureDisp,
                                                          reinterpret_cast<void**>(&dispatch))))
    raiseRuntimeError(RuntimeError::InvalidPicture);
  return dispatch;
}

PictureRef pictureOf(IPicture* picture) {
  auto ref = std::make_shared<const OlePicture>(picture);
  picture->AddRef();  // only now: a failed allocation above took nothing
  return ref;
}

}  // namespace pixmura::platform

// How pictures cross COM, for the automation values that carry them.
#include "platform/automation/win32/com_pictures.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {

IDispatch* pictureDispatchOf(const PictureRef& picture) {
  if (!picture) return nullptr;
  ComRef<IDispatch> dispatch;
  if (FAILED(olePictureOf(*picture).get()->QueryInterface(IID_IPictureDisp, dispatch.putVoid())))
    raiseRuntimeError(RuntimeError::InvalidPicture);
  return dispatch.release();
}

PictureRef pictureOf(IPicture* picture) {
  return std::make_shared<const OlePicture>(ComRef<IPicture>::share(picture));
}

}  // namespace pixmura::platform

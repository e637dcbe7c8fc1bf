// Toolbars 128 and 129 hold the same buttons; 129 has the 24-bit images. The @2x strips are the
// same images, in the same order, for screens of twice the pixel density. res/art/generate.py
// draws the strips' cells in the order of kStandardButtons, and the test toolbar_art checks that
// the committed strips are those of this order.
#include "res/OrvexResources.h"
#include "res/resource.h"

namespace res {
namespace {

const std::uint16_t kStandardButtons[] = {
  ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
  ID_FILE_PRINT, ID_APP_ABOUT,
};

const fw::ToolbarResource kToolbars[] = {
  {IDR_MAINFRAME, 16, 16, kStandardButtons, ":/res/toolbar128.bmp", ":/res/toolbar128@2x.bmp"},
  {IDR_MAINFRAME_256, 16, 16, kStandardButtons, ":/res/toolbar129.bmp", ":/res/toolbar129@2x.bmp"},
};

const char* const kProgramIcon[] = {
  ":/res/icons/orvex-16.png", ":/res/icons/orvex-24.png", ":/res/icons/orvex-32.png",
  ":/res/icons/orvex-48.png", ":/res/icons/orvex-256.png",
};
const char* const kDocumentIcon[] = {
  ":/res/icons/orvex-document-16.png", ":/res/icons/orvex-document-32.png",
};

const fw::IconResource kIcons[] = {
  {IDR_MAINFRAME, kProgramIcon},
  {IDR_ORVEXTYPE, kDocumentIcon},
};

} // namespace

const std::span<const fw::ToolbarResource> toolbars{kToolbars};
const std::span<const fw::IconResource> icons{kIcons};

} // namespace res

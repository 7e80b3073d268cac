/*
 * Makes the window's pictures for DPIs above 96. A table gives each picture's size and kind at 96
 * DPI, and DialogScale turns that size into one for the dialog's base units. ShowBitmap and
 * ShowIcon hand the new picture to a picture static and return it as an owning handle, which the
 * caller must keep for as long as the control lives.
 */
#include "ui/DpiPictures.h"

#include "controls/ScaledPicture.h"
#include "resource.h"

namespace {

// isIcon separates icons, the only entries LoadIcon accepts, from bitmaps.
struct PictureAt96 {
  int number;
  PictureSize size;
  bool isIcon;
};

// Each scaled picture's size at 96 DPI, as the window shows it (the emblem at
// the system's icon size; hover icons are 2 px larger than the others).
const PictureAt96 kPictures[] = {
    {IDB_BANNER, {515, 102}, false},
    {IDB_ABOUT_PICTURE, {72, 72}, false},
    {IDI_EMBLEM, {32, 32}, true},
    {IDI_HELP, {24, 24}, true},
    {IDI_HELP_HOVER, {26, 26}, true},
    {IDI_BLOCK, {32, 32}, true},
    {IDI_BLOCK_DISABLED, {32, 32}, true},
    {IDI_BLOCK_HOVER, {34, 34}, true},
    {IDI_STATUS_BLOCKED, {128, 128}, true},
    {IDI_UNBLOCK, {32, 32}, true},
    {IDI_UNBLOCK_DISABLED, {32, 32}, true},
    {IDI_UNBLOCK_HOVER, {34, 34}, true},
    {IDI_STATUS_UNBLOCKED, {128, 128}, true},
    {IDI_STATUS_BLOCKED_HOVER, {130, 130}, true},
    {IDI_STATUS_UNBLOCKED_HOVER, {130, 130}, true},
};

// A linear search. A number missing from the table gives null, so LoadIcon and the two-argument
// ShowBitmap return nothing for it.
const PictureAt96* Find(int number) {
  for (const PictureAt96& p : kPictures) {
    if (p.number == number)
      return &p;
  }
  return nullptr;
}

}  // namespace

DialogScale::DialogScale(HWND dialog) : m_dpi(ScreenDpi()), m_baseUnits(DialogBaseUnits(dialog)) {}

HICON DialogScale::LoadIcon(int number) const {
  const PictureAt96* picture = Find(number);
  // Null in three cases: at 96 DPI or less, for an unlisted number, or for a bitmap entry.
  if (!ScalesPictures() || !picture || !picture->isIcon)
    return nullptr;
  return MakeScaledIcon(
      number, ScaledPictureSize(picture->size, m_baseUnits.width, m_baseUnits.height, true));
}

GdiObject<HBITMAP> DialogScale::ShowBitmap(HWND control, int number, PictureSize size) const {
  // An empty result leaves the static showing its resource picture unchanged.
  if (!ScalesPictures() || !control)
    return GdiObject<HBITMAP>();
  GdiObject<HBITMAP> bitmap(MakeScaledBitmap(number, size));
  if (bitmap) {
    // The static loaded the stored bitmap itself; it is ours to delete once replaced.
    HGDIOBJ former = reinterpret_cast<HGDIOBJ>(::SendMessageA(
        control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get())));
    // A null former image, or one equal to the new bitmap, is skipped, so the bitmap being
    // returned is never deleted.
    if (former && former != bitmap.get())
      ::DeleteObject(former);
  }
  return bitmap;
}

GdiObject<HBITMAP> DialogScale::ShowBitmap(HWND control, int number) const {
  const PictureAt96* picture = Find(number);
  if (!picture)
    return GdiObject<HBITMAP>();
  return ShowBitmap(control, number,
                    ScaledPictureSize(picture->size, m_baseUnits.width, m_baseUnits.height, false));
}

IconHandle DialogScale::ShowIcon(HWND control, int number) const {
  // Without a control no icon is made at all.
  IconHandle icon(control ? LoadIcon(number) : nullptr);
  // The icon the static loaded from the resource is shared: it stays.
  if (icon)
    ::SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
  return icon;
}

HWND FindPictureStatic(HWND dialog, unsigned type) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Sixteen characters hold "Static". A longer class name is cut short, so it cannot compare
    // equal.
    char className[16] = "";
    ::GetClassNameA(child, className, sizeof className);
    // Static types are values, not flags, so the masked style must equal the type exactly.
    if (lstrcmpiA(className, "Static") == 0 &&
        (static_cast<unsigned>(::GetWindowLongA(child, GWL_STYLE)) & SS_TYPEMASK) == type)
      return child;
  }
  return nullptr;
}

// The owning wrappers: what they take they give back, once, and the count shows it.
#include <gtest/gtest.h>

#include <utility>

#include "win/Bitmap.h"
#include "win/Font.h"
#include "win/GuiObjectCount.h"
#include "win/Handles.h"

namespace {

// Each test compares against a baseline read first, so objects the process already holds do not
// affect the result.
TEST(Handles, FontCreateMoveAndDeleteKeepTheCountHonest) {
  const long before = LiveGuiObjects();
  {
    CFont font;
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    ASSERT_TRUE(font.CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Tahoma"));
    EXPECT_EQ(LiveGuiObjects(), before + 1);
    // A second create replaces the first font.
    ASSERT_TRUE(font.CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, "Tahoma"));
    // The count stays at before + 1, which shows the replaced font was deleted, not leaked.
    EXPECT_EQ(LiveGuiObjects(), before + 1);
    CFont moved(std::move(font));
    // The move hands the handle over. The source is left empty and the count is unchanged, so
    // nothing is duplicated or freed.
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_NE(moved.GetSafeHandle(), nullptr);
    EXPECT_EQ(LiveGuiObjects(), before + 1);
    LOGFONTA logFont{};
    // GetObjectA returns the bytes it filled. The lfHeight of 14 shows that the second create's
    // font is the one that survived.
    ASSERT_EQ(::GetObjectA(moved.GetSafeHandle(), sizeof logFont, &logFont),
              static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfHeight, 14);
    CFont attached;
    EXPECT_TRUE(attached.Attach(::CreateFontIndirectA(&logFont)));
    // The count reaches before + 2, which shows an attached handle is tracked like a created one.
    EXPECT_EQ(LiveGuiObjects(), before + 2);
    EXPECT_TRUE(attached.DeleteObject());
    // The handle was cleared by the first delete, so a second delete does nothing and reports
    // false.
    EXPECT_FALSE(attached.DeleteObject());
    EXPECT_EQ(LiveGuiObjects(), before + 1);
  }
  // Only the moved-to font still owns a handle when the scope closes.
  EXPECT_EQ(LiveGuiObjects(), before);
}

TEST(Handles, ReleaseHandsOwnershipAwayUncounted) {
  const long before = LiveGuiObjects();
  GdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(1, 2, 3)));
  EXPECT_EQ(LiveGuiObjects(), before + 1);
  HBRUSH raw = brush.release();
  // The count drops although the brush still exists: it follows what the wrappers own, not what
  // the system holds.
  EXPECT_EQ(LiveGuiObjects(), before);
  EXPECT_FALSE(brush);
  // No wrapper owns the brush any more, so it must be freed by hand.
  EXPECT_TRUE(::DeleteObject(raw));  // still alive: release did not delete it
}

TEST(Handles, DcsBitmapsAndSelectionsRestoreAndRelease) {
  const long before = LiveGuiObjects();
  {
    WindowDc screen(nullptr);
    ASSERT_NE(screen.get(), nullptr);
    MemoryDc memory(::CreateCompatibleDC(screen.get()));
    ASSERT_TRUE(memory);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen.get(), 8, 8));
    // The screen DC, the memory DC and the bitmap are each counted.
    EXPECT_EQ(LiveGuiObjects(), before + 3);
    // This is the bitmap a fresh memory DC starts with.
    const HGDIOBJ original = ::GetCurrentObject(memory.get(), OBJ_BITMAP);
    {
      SelectGuard selected(memory.get(), bitmap.GetSafeHandle());
      EXPECT_EQ(::GetCurrentObject(memory.get(), OBJ_BITMAP), bitmap.GetSafeHandle());
    }
    // The guard restores this in the inner scope, so the bitmap is no longer selected when locals
    // are destroyed in reverse order.
    EXPECT_EQ(::GetCurrentObject(memory.get(), OBJ_BITMAP), original);
  }
  EXPECT_EQ(LiveGuiObjects(), before);
}

}  // namespace

#pragma once

// A process-wide count of the GDI and USER objects that the window layer
// owns (fonts, bitmaps, icons, device contexts, tooltip windows). The owning
// wrappers count up when they take an object and down when they release it,
// so a test can open and close a dialog many times and check that the count
// returns to where it was (Wine's GetGuiResources does not tell this).
long LiveGuiObjects();
void CountGuiObjectTaken();
void CountGuiObjectReleased();

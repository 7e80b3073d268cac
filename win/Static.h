#pragma once
// CStatic: a bound static control; it adds nothing to CWnd.

#include "win/Wnd.h"

class CStatic : public CWnd {};

// Everything of the framework: the portable core and the window layer.
#pragma once

#include "framework/core/types.h"
#include "framework/core/geometry.h"
#include "framework/core/cstring.h"
#include "framework/core/collections.h"
#include "framework/core/format.h"
#include "framework/core/exceptions.h"
#include "framework/window/msgmap.h"
#include "framework/window/gdi.h"
#include "framework/window/wnd.h"
#include "framework/window/dialog.h"
#include "framework/window/ddx.h"
#include "framework/window/controls.h"
#include "framework/window/app.h"

// Everything of the framework: the portable core and the window layer.
#pragma once

#include "framework/types.h"
#include "framework/geometry.h"
#include "framework/cstring.h"
#include "framework/collections.h"
#include "framework/format.h"
#include "framework/exceptions.h"
#include "framework/msgmap.h"
#include "framework/gdi.h"
#include "framework/wnd.h"
#include "framework/dialog.h"
#include "framework/ddx.h"
#include "framework/controls.h"
#include "framework/app.h"

// libepoxy's header in the browser build: the page's GL is WebGL 2, so code that includes it gets
// the GLES 3 entry points and epoxy's two questions answered for that context (platform/gl/GlApi.h).
#pragma once
#include "platform/gl/GlApi.h"

inline bool epoxy_is_desktop_gl() { return eng::gl::GlIsDesktop(); }
inline int epoxy_gl_version() { return eng::gl::GlVersion(); }

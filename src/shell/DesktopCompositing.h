#pragma once

// Whether the desktop draws translucent windows over what lies beneath them. An X server without
// a compositing manager does not: there a translucent margin comes out black.
bool DesktopComposites();

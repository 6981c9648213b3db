// What the window back end learns from Xlib when the display goes wrong
// behind SDL's back. Without this, Xlib's own handlers end the program at
// once with exit code 1: no trace end, no screenshot.
//
// The window's DestroyNotify, or a protocol error about it as a window or
// drawable, means it was destroyed from outside; an I/O error means the
// display is gone. Both are only noted
// here, and the back end ends the run at its next wait.
#pragma once

namespace platform::xdisplay {

// Installs the handlers, before SDL opens the display (SDL passes the errors
// it does not expect on to the handler that was there before it, and puts it
// back before closing the display). `wake` is called from them to wake the
// wait the program is in.
void Catch(void (*wake)());
// Notes the I/O errors of this display (an Xlib Display*) without ending the
// program, and the destruction of this window.
void WatchConnection(void* display, unsigned long window);
// Looks at an X event (an XEvent*) for the destruction of the window.
void NoteEvent(const void* event);
// Puts back the handlers that were there before Catch, once SDL has closed the display.
void Release();

// Whether the X server offers direct rendering (DRI2 or DRI3) on this
// display: without it, OpenGL there is drawn in software on the client.
bool DirectRendering(void* display);

bool WindowGone();   // the window was destroyed, or a BadWindow or BadDrawable for it came
bool DisplayLost();  // the connection to the X server broke

}  // namespace platform::xdisplay

// What the window back end learns from Xlib when the display goes wrong
// behind SDL's back. Without this, Xlib's own handlers end the program at
// once with exit code 1: no trace end, no screenshot.
//
// A protocol error about the window as a window or drawable, or a failed
// look at its attributes, means it was destroyed from outside; an I/O error means the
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
// Asks the X server whether the watched window is still there (one round
// trip, on the thread that uses SDL); notes it gone otherwise.
void LookAtWindow();
// Puts back the handlers that were there before Catch, once SDL has closed the display.
void Release();

// Whether the X server offers direct rendering (DRI2 or DRI3) on this
// display: without it, OpenGL there is drawn in software on the client.
bool DirectRendering(void* display);

bool WindowGone();   // the window was destroyed: a BadWindow or BadDrawable for it came, or a look failed
bool DisplayLost();  // the connection to the X server broke

}  // namespace platform::xdisplay

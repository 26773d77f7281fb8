/*
 * Builds the MIT-SHM extension query and its attach, detach and put requests by hand with Xlib's
 * internal request macros, each under the display lock. query gives the major opcode, which each
 * request then carries as its type. The segment's XID ties attach, put and detach together.
 */
#include "platform/window/xshm.h"

#include <X11/Xlibint.h>
#include <X11/extensions/shmproto.h>

namespace torvanik::window::xshm {

// (The request macros of the X library name the display `dpy`.)

int query(Display* dpy) {
  int major = 0, event = 0, error = 0;
  // A display without the extension gives 0; major is only read when the query succeeds.
  if (!XQueryExtension(dpy, SHMNAME, &major, &event, &error)) return 0;
  return major;
}

void attach(Display* dpy, int major, XID seg, int shmid, bool read_only) {
  LockDisplay(dpy);
  xShmAttachReq* req;
  GetReq(ShmAttach, req);
  // The request type is the extension's major opcode, and shmReqType picks the request within the
  // extension.
  req->reqType = static_cast<CARD8>(major);
  req->shmReqType = X_ShmAttach;
  req->shmseg = static_cast<CARD32>(seg);
  req->shmid = static_cast<CARD32>(shmid);
  req->readOnly = read_only ? xTrue : xFalse;
  UnlockDisplay(dpy);
  // The request is only queued here, with no reply awaited; SyncHandle runs the display's
  // synchronous handler, if one is set.
  SyncHandle();
}

void detach(Display* dpy, int major, XID seg) {
  LockDisplay(dpy);
  xShmDetachReq* req;
  GetReq(ShmDetach, req);
  req->reqType = static_cast<CARD8>(major);
  req->shmReqType = X_ShmDetach;
  req->shmseg = static_cast<CARD32>(seg);
  UnlockDisplay(dpy);
  SyncHandle();
}

void put(Display* dpy, int major, Drawable drawable, GC gc, int total_w, int total_h, int x, int y,
         int w, int h, int depth, XID seg) {
  LockDisplay(dpy);
  FlushGC(dpy, gc);  // the GC's pending changes (its colour) go out first
  xShmPutImageReq* req;
  GetReq(ShmPutImage, req);
  req->reqType = static_cast<CARD8>(major);
  req->shmReqType = X_ShmPutImage;
  req->drawable = static_cast<CARD32>(drawable);
  req->gc = static_cast<CARD32>(gc->gid);
  req->totalWidth = static_cast<CARD16>(total_w);
  req->totalHeight = static_cast<CARD16>(total_h);
  req->srcX = static_cast<CARD16>(x);
  req->srcY = static_cast<CARD16>(y);
  req->srcWidth = static_cast<CARD16>(w);
  req->srcHeight = static_cast<CARD16>(h);
  // Source and destination share x and y, so the rectangle lands where it sits in the segment's
  // image.
  req->dstX = static_cast<INT16>(x);
  req->dstY = static_cast<INT16>(y);
  req->depth = static_cast<CARD8>(depth);
  req->format = ZPixmap;
  // No completion event is asked for.
  req->sendEvent = xFalse;
  req->shmseg = static_cast<CARD32>(seg);
  req->offset = 0;
  UnlockDisplay(dpy);
  SyncHandle();
}

}  // namespace torvanik::window::xshm

// The X11 half of the window layer: one top-level window that shows the
// painter's image.
//
// The window keeps its size (the user cannot resize it), ignores the window
// manager's close button, and repaints itself from the image on Expose.
//
// One thread owns the connection: the thread that made the shell (the main thread)
// makes every Xlib call on it. There is no event thread: the events are served while
// the program waits for console input (wait_readable), and as it draws
// (synchronize, flush).
//
// What goes to the server: only what changed. The painter marks the tiles that each
// drawing call touched; an update compares those tiles with a copy of what the window
// was last sent (the shadow) and sends the changed pixels, one colour as a filled
// rectangle (tiles.h). On a display reached through a local socket the shadow is
// shared with the server (MIT-SHM), and a rectangle goes out as a reference to it.
//
// A slow display is not a lost one. The updates go out in batches, each followed by
// an event that the server sends back to the window once it has handled the batch. The
// answers measure the pace of the link, which sets the size of the batches and the bytes
// that may be on their way (pacing.h). A rectangle of pixels larger than a batch goes out
// in bands of rows.
// A display is lost when its connection fails, when the window is destroyed (by another
// program), or when something is awaited from it and nothing has come from it for kSilence
// (liveness.h tells what counts), the opening included; the opening (the connection, then
// the window's own exchange) takes as long as an answering server needs, up to kOpenCap.
// The first picture is an update like any other.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/liveness.h"
#include "platform/window/pacing.h"
#include "platform/window/painter.h"

typedef struct _XImage XImage;

namespace torvanik::window {

// A screen rectangle in global pixels, y downwards: top, left, bottom, right.
struct Rect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Regions of a window, by the codes the device uses.
enum class Region { title_bar = 0, structure = 32, content = 33, port = 40 };

class XShell {
 public:
  XShell() = default;
  ~XShell();
  XShell(const XShell&) = delete;
  XShell& operator=(const XShell&) = delete;

  // The stop signal noted so far (0 while none): a stop ends every wait of the shell at
  // once (the connection is then given up). Set once, before the first connect.
  static void set_stop_probe(int (*probe)());
  // Called before each wait on the display (the opening, and every exchange with the
  // server), so that the program's own output can be sent on first (the console's text
  // reaches a pipe while the display is awaited). None by default.
  static void set_before_wait(void (*hook)());

  // Opens the connection to the display named by DISPLAY (opening.h). Fails at once where
  // nothing listens, where the server refuses the connection (`why` gives its reason),
  // for a screen that the display does not have, and on a stop signal; after kSilence for
  // a display that accepts the connection but never answers (or stops answering); after
  // kOpenCap for one that answers all the while. An opening given up that way is left to
  // itself; while it has not ended, a further opening of another display fails at once.
  // On failure `why` says what went wrong.
  bool connect(std::string& why);
  bool connected() const { return display_ != nullptr && !lost_; }
  // Bounds of the default screen: top 0, left 0, bottom its height, right its width.
  Rect screen_bounds() const;

  // Makes the window with the given content rectangle and title (bytes, made
  // valid UTF-8) and shows it; it shows `painter`'s image, which must outlive the
  // window. Fails after kSilence on a display that stops answering.
  bool create(const Rect& content, std::string_view title, Painter& painter, std::string& why);
  bool is_open() const { return window_ != 0 && !lost_; }

  // Bounds of a region of the window in global pixels (all zero when closed or lost).
  Rect bounds(Region r);

  // The image changed: it reaches the window at the next wait for input, or now when the
  // window was last painted a while ago (pending events are served then too).
  void synchronize();
  // The image reaches the window now; returns when the server has it.
  void flush();
  // Serves the window until the descriptor can be read (or is at its end or broken), or a
  // stop signal comes: painting what changed, repainting what was exposed.
  void wait_readable(int fd);
  // Serves the window's events for about `ms` milliseconds (tests: in place of a wait
  // for input).
  void serve_for(int ms);

  // Destroys the window and closes the connection (a lost one is only let go).
  void dispose();

  // Too many open files: the watchdog's own descriptor on the connection is closed for a
  // file to be opened, and the watchdog watches the connection's descriptor itself until
  // the closing. False when there is none to give up (no connection, or given up already).
  bool give_up_watch_descriptor();

  unsigned long window_id() const { return window_; }

  // The connection to the display was lost (the X server went away or stopped
  // answering): nothing more reaches the window, and `why` says what happened.
  bool lost(std::string& why) const;
  bool lost() const { return lost_; }
  // The window was lost because another program destroyed it (the display lives on).
  bool closed_by_another() const { return lost_ && loss_ == Loss::destroyed; }

  // How long a display that is awaited may stay silent (the opening included), and the
  // bound of an opening however it answers.
  static constexpr std::chrono::milliseconds kSilence{10000};
  static constexpr std::chrono::milliseconds kOpenCap{120000};
  // Bytes of requests sent to the server so far (a measure for tests and benchmarks).
  unsigned long long bytes_sent() const { return sent_; }
  bool shares_memory() const { return shm_attached_; }
  // Whether a display on a local socket is offered the shared image (on by default; tests
  // turn it off to take the path of a remote display).
  static void offer_shared_memory(bool on);

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Runs `op` (Xlib calls) with the watchdog armed: silence for kSilence, or the time
  // `hard`, shuts the connection down. False when the connection was lost, before or
  // during the call.
  template <typename Op>
  bool guarded(Op&& op, TimePoint hard = TimePoint::max());
  // Gives the display up, for the reason given (a failed connection with its errno
  // `err`): no more use of it but to close it.
  void give_up(Loss why, int err = 0);
  bool serve_events();       // false when the window was lost
  bool came(short revents);  // false when the display is lost
  void heard_on_link();
  long put_bytes(int w, int h) const;  // a rectangle of pixels on the wire
  // Serves the events, then sends what was drawn or exposed since the last update.
  void serve_and_update();
  // Sends what changed and what was exposed; with `drain`, returns when the server has
  // handled all of it, else when at most on_their_way_ bytes are still on their way.
  bool update(bool drain, TimePoint hard = TimePoint::max());
  bool send_marker(TimePoint began);
  bool wait_answers(unsigned long long allowed, TimePoint hard);
  unsigned long long awaited() const { return marked_ - answered_; }
  bool can_create(const Rect& content, const Painter& painter, std::string& why) const;
  bool make_window(const Rect& content, std::string_view title, TimePoint hard,
                   std::string& why);
  void start_counts();
  void wait_mapped(TimePoint hard);
  void first_picture();
  bool make_shadow(std::string& why);
  void attach_shared(TimePoint hard);
  void add_exposed(int x, int y, int w, int h);
  void fill(std::uint32_t rgb, int x, int y, int w, int h);
  void put(int x, int y, int w, int h);
  unsigned long pixel_of(std::uint32_t rgb) const;
  void drop_window();  // the window's GC freed and its images let go (closing, failed creation)
  void release_image();

  void* display_ = nullptr;        // Display*
  int watch_fd_ = -1;              // a duplicate of the connection's socket, for the watchdog
  bool watch_shared_ = false;      // watch_fd_ is the connection's own (the duplicate given up)
  unsigned long window_ = 0;       // Window
  void* gc_ = nullptr;             // GC
  unsigned long marker_atom_ = 0;  // Atom of the answer events
  unsigned long frame_atom_ = 0;   // Atom of the frame's extents
  bool geometry_known_ = false;    // the boxes below are the window's as last told
  Rect content_box_, frame_box_;
  unsigned long foreground_ = 0;  // the GC's foreground pixel
  bool foreground_set_ = false;
  XImage* image_ = nullptr;            // the shadow as Xlib sees it
  XImage* converted_image_ = nullptr;  // pixels converted for a visual of another layout
  char* converted_ = nullptr;
  bool direct_ = false;              // the visual takes the shadow's own pixels
  std::uint32_t* shadow_ = nullptr;  // what the window was last sent
  int shadow_stride_ = 0;            // pixels from one row to the next
  bool shm_attached_ = false;        // the shadow is a segment shared with the server
  int shm_major_ = 0;                // the extension's opcode
  unsigned long shm_seg_ = 0;        // the segment's id at the server
  TileOps ops_;
  Painter* painter_ = nullptr;
  std::vector<Rect> exposed_;  // parts of the window to repaint, in window pixels
  bool lost_ = false;
  Loss loss_ = Loss::connection;     // why it was lost, once lost
  unsigned long first_serial_ = 0;   // the first request of the first picture
  unsigned long long sent_ = 0;      // bytes of requests sent
  unsigned long long marked_ = 0;    // bytes before the last answer asked for
  unsigned long long answered_ = 0;  // bytes that the server has handled
  Silence heard_;                    // when a byte last came from the server, or moved
  Pacing pacing_;                    // the size of the batches, the bytes on their way
  TimePoint last_paint_{};
  std::string lost_why_;
  std::string name_;  // the display name
};

}  // namespace torvanik::window

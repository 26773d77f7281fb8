// Test helper: compares where two pictures of one plot page hold ink.
//
//   torvanik_inkgrid grab OUT.ppm
//       Writes the image of the one viewable top-level window of $DISPLAY as a binary
//       PPM and prints its width and height.
//   torvanik_inkgrid compare WINDOW.ppm PAGE.ppm [options]
//       WINDOW is the image of the plot window, PAGE the page that Ghostscript rendered
//       from the PostScript file on A4 media. The page is cut out of the window image
//       (the page's A4 rectangle, anchored at the window's bottom-left corner, where both
//       devices put the origin of the page), both pictures are reduced to ink (any pixel
//       that is not near-white), the ink is grown by a few pixels (so that a line of one
//       pixel and a line of two weigh the same, and a glyph becomes a blot whatever the
//       font), and each picture is divided into a grid of cells. Each cell's ink fraction
//       must agree within the tolerance.
//     --landscape      the page is landscape A4: the window holds it 29.7 cm wide, and
//                      the PostScript file draws it turned a quarter counter-clockwise on
//                      portrait media (the rendered page is turned back before comparing)
//     --grid CxR       cells across and down (default 16x12)
//     --tol F          largest allowed difference of a cell's ink fraction (default 0.18)
//     --grow N         pixels by which the ink is grown (default 3)
//     --min-ink F      each picture must hold at least this ink fraction (default 0.01):
//                      two blank pictures do not make a match
//     --save FILE      writes both ink pictures side by side with the grid (PPM)
//   Prints both grids and the differences; exit status 0 when they agree, 1 when they
//   differ, 2 on a usage or file error.
//   torvanik_inkgrid differ A.ppm B.ppm W H
//       Two pictures of one window: exit status 0 when every pixel that differs between
//       them lies within one rectangle of at most W x H pixels (such as the clock's text
//       on a page drawn a few seconds later), 1 when not, 2 on a file error. Prints the
//       pixels that differ and the rectangle that holds them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
  int w = 0;
  int h = 0;
  std::vector<unsigned char> rgb;  // 3 bytes per pixel, rows from the top
  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                 static_cast<std::size_t>(x)) * 3];
  }
};

struct Mask {
  int w = 0;
  int h = 0;
  std::vector<unsigned char> on;
  unsigned char& at(int x, int y) {
    return on[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
              static_cast<std::size_t>(x)];
  }
  unsigned char at(int x, int y) const {
    return on[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
              static_cast<std::size_t>(x)];
  }
};

[[noreturn]] void die(const std::string& why) {
  std::cerr << "inkgrid: " << why << "\n";
  std::exit(2);
}

bool write_ppm(const std::string& path, const Image& im) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << im.w << " " << im.h << "\n255\n";
  f.write(reinterpret_cast<const char*>(im.rgb.data()), static_cast<std::streamsize>(im.rgb.size()));
  return static_cast<bool>(f);
}

// Reads one header token of a PPM file, skipping blanks and comments.
bool ppm_token(std::istream& f, std::string& tok) {
  tok.clear();
  int c;
  while ((c = f.get()) != EOF) {
    if (c == '#') {
      while ((c = f.get()) != EOF && c != '\n') {
      }
      continue;
    }
    if (std::isspace(c)) {
      if (!tok.empty()) return true;
      continue;
    }
    tok += static_cast<char>(c);
  }
  return !tok.empty();
}

Image read_ppm(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) die("cannot open " + path);
  std::string magic, ws, hs, ms;
  if (!ppm_token(f, magic) || magic != "P6" || !ppm_token(f, ws) || !ppm_token(f, hs) ||
      !ppm_token(f, ms))
    die(path + " is not a binary PPM file");
  Image im;
  im.w = std::atoi(ws.c_str());
  im.h = std::atoi(hs.c_str());
  if (im.w < 1 || im.h < 1 || im.w > 20000 || im.h > 20000 || ms != "255")
    die(path + ": unexpected size or depth");
  im.rgb.resize(static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 3);
  f.read(reinterpret_cast<char*>(im.rgb.data()), static_cast<std::streamsize>(im.rgb.size()));
  if (f.gcount() != static_cast<std::streamsize>(im.rgb.size())) die(path + " is cut short");
  return im;
}

// ------------------------------------------------------------------ grab

int shift_of(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1UL)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

int channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  const unsigned long v = (pixel & mask) >> shift_of(mask);
  const unsigned long max = mask >> shift_of(mask);
  return static_cast<int>(v * 255UL / max);
}

int grab(const std::string& out) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) die("cannot open the display");
  Window root = DefaultRootWindow(d), parent = 0, *kids = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) die("cannot list the windows");
  Window win = 0;
  int found = 0;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable &&
        a.c_class == InputOutput) {
      win = kids[i];
      ++found;
    }
  }
  if (kids) XFree(kids);
  if (found != 1) die("expected one viewable window, found " + std::to_string(found));
  XWindowAttributes a;
  XGetWindowAttributes(d, win, &a);
  XImage* xi = XGetImage(d, win, 0, 0, static_cast<unsigned>(a.width),
                         static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!xi) die("cannot read the window's image");
  Image im;
  im.w = a.width;
  im.h = a.height;
  im.rgb.resize(static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 3);
  std::size_t k = 0;
  for (int y = 0; y < im.h; ++y) {
    for (int x = 0; x < im.w; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      im.rgb[k++] = static_cast<unsigned char>(channel(p, xi->red_mask));
      im.rgb[k++] = static_cast<unsigned char>(channel(p, xi->green_mask));
      im.rgb[k++] = static_cast<unsigned char>(channel(p, xi->blue_mask));
    }
  }
  XDestroyImage(xi);
  XCloseDisplay(d);
  if (!write_ppm(out, im)) die("cannot write " + out);
  std::cout << im.w << " " << im.h << "\n";
  return 0;
}

// ------------------------------------------------------------------ compare

// Ink: a pixel that is not near-white, in the rectangle x0..x0+w, y0..y0+h.
Mask ink_of(const Image& im, int x0, int y0, int w, int h) {
  Mask m;
  m.w = w;
  m.h = h;
  m.on.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = im.at(x0 + x, y0 + y);
      m.at(x, y) = std::min({p[0], p[1], p[2]}) < 224 ? 1 : 0;
    }
  return m;
}

// The page rendered on portrait media, turned back to landscape: the PostScript device
// draws landscape point (x, y) at portrait point (width - y, x).
Mask turn_landscape(const Mask& p) {
  Mask l;
  l.w = p.h;
  l.h = p.w;
  l.on.assign(p.on.size(), 0);
  for (int r = 0; r < l.h; ++r)
    for (int c = 0; c < l.w; ++c) l.at(c, r) = p.at(r, p.h - 1 - c);
  return l;
}

// Grows the ink by n pixels in every direction (a square brush), rows then columns.
Mask grow(const Mask& m, int n) {
  if (n <= 0) return m;
  Mask a = m, b = m;
  for (int y = 0; y < m.h; ++y) {
    int last = -1000000;
    for (int x = 0; x < m.w; ++x) {
      if (m.at(x, y)) last = x;
      a.at(x, y) = x - last <= n ? 1 : 0;
    }
    last = 1000000;
    for (int x = m.w - 1; x >= 0; --x) {
      if (m.at(x, y)) last = x;
      if (last - x <= n) a.at(x, y) = 1;
    }
  }
  for (int x = 0; x < m.w; ++x) {
    int last = -1000000;
    for (int y = 0; y < m.h; ++y) {
      if (a.at(x, y)) last = y;
      b.at(x, y) = y - last <= n ? 1 : 0;
    }
    last = 1000000;
    for (int y = m.h - 1; y >= 0; --y) {
      if (a.at(x, y)) last = y;
      if (last - y <= n) b.at(x, y) = 1;
    }
  }
  return b;
}

// Ink fraction of each cell, rows from the top.
std::vector<double> cells(const Mask& m, int cols, int rows) {
  std::vector<double> f(static_cast<std::size_t>(cols * rows), 0.0);
  for (int r = 0; r < rows; ++r) {
    const int y0 = r * m.h / rows, y1 = (r + 1) * m.h / rows;
    for (int c = 0; c < cols; ++c) {
      const int x0 = c * m.w / cols, x1 = (c + 1) * m.w / cols;
      long on = 0, all = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          on += m.at(x, y);
          ++all;
        }
      f[static_cast<std::size_t>(r * cols + c)] = all ? static_cast<double>(on) / all : 0.0;
    }
  }
  return f;
}

double total(const Mask& m) {
  long on = 0;
  for (unsigned char v : m.on) on += v;
  return m.on.empty() ? 0.0 : static_cast<double>(on) / static_cast<double>(m.on.size());
}

void print_grid(const char* title, const std::vector<double>& f, int cols, int rows) {
  std::printf("%s\n", title);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c)
      std::printf(" %4.0f", 100.0 * f[static_cast<std::size_t>(r * cols + c)]);
    std::printf("\n");
  }
}

// Both ink pictures side by side, the window's on the left, with the grid drawn in.
void save_pair(const std::string& path, const Mask& a, const Mask& b, int cols, int rows) {
  const int w = std::max(a.w, b.w), h = std::max(a.h, b.h), gap = 8;
  Image im;
  im.w = 2 * w + gap;
  im.h = h;
  im.rgb.assign(static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 3, 255);
  const auto put = [&](int x, int y, unsigned char r, unsigned char g, unsigned char bl) {
    unsigned char* p = &im.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(im.w) +
                                static_cast<std::size_t>(x)) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = bl;
  };
  const Mask* ms[2] = {&a, &b};
  for (int k = 0; k < 2; ++k) {
    const Mask& m = *ms[k];
    const int ox = k * (w + gap);
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        if (m.at(x, y)) put(ox + x, y, 0, 0, 0);
    for (int c = 0; c <= cols; ++c) {
      const int x = std::min(c * m.w / cols, m.w - 1);
      for (int y = 0; y < m.h; ++y) put(ox + x, y, 255, 0, 0);
    }
    for (int r = 0; r <= rows; ++r) {
      const int y = std::min(r * m.h / rows, m.h - 1);
      for (int x = 0; x < m.w; ++x) put(ox + x, y, 255, 0, 0);
    }
  }
  if (!write_ppm(path, im)) die("cannot write " + path);
}

int compare(int argc, char** argv) {
  if (argc < 4) die("compare WINDOW.ppm PAGE.ppm [options]");
  const std::string wpath = argv[2], ppath = argv[3];
  bool landscape = false;
  int cols = 16, rows = 12, growby = 3;
  double tol = 0.18, min_ink = 0.01;
  std::string save;
  for (int i = 4; i < argc; ++i) {
    const std::string o = argv[i];
    const bool more = i + 1 < argc;
    if (o == "--landscape") {
      landscape = true;
    } else if (o == "--grid" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &cols, &rows) != 2 || cols < 1 || rows < 1 ||
          cols > 200 || rows > 200)
        die("bad grid");
    } else if (o == "--tol" && more) {
      tol = std::atof(argv[++i]);
    } else if (o == "--grow" && more) {
      growby = std::clamp(std::atoi(argv[++i]), 0, 50);
    } else if (o == "--min-ink" && more) {
      min_ink = std::atof(argv[++i]);
    } else if (o == "--save" && more) {
      save = argv[++i];
    } else {
      die("unknown option " + o);
    }
  }
  const Image win = read_ppm(wpath), page = read_ppm(ppath);

  // The page's rectangle in the window: A4 at the window's scale, from the bottom-left.
  const double long_cm = 29.7, short_cm = 21.0;
  const double aspect = landscape ? long_cm / short_cm : short_cm / long_cm;  // width / height
  int pw = win.w, ph = static_cast<int>(std::lround(win.w / aspect));
  if (ph > win.h) {
    ph = win.h;
    pw = static_cast<int>(std::lround(win.h * aspect));
  }
  pw = std::min(pw, win.w);
  Mask wm = ink_of(win, 0, win.h - ph, pw, ph);
  Mask pm = ink_of(page, 0, 0, page.w, page.h);
  if (landscape) pm = turn_landscape(pm);
  std::printf("window %dx%d, page in the window %dx%d, rendered page %dx%d\n", win.w, win.h, pw,
              ph, pm.w, pm.h);
  if (std::abs(pm.w - pw) > pw / 50 || std::abs(pm.h - ph) > ph / 50)
    die("the rendered page is not at the window's scale");

  wm = grow(wm, growby);
  pm = grow(pm, growby);
  const std::vector<double> fw = cells(wm, cols, rows), fp = cells(pm, cols, rows);
  print_grid("ink %, window:", fw, cols, rows);
  print_grid("ink %, PostScript page:", fp, cols, rows);
  std::printf("difference (window - page), %%:\n");
  int bad = 0;
  double worst = 0.0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const std::size_t k = static_cast<std::size_t>(r * cols + c);
      const double d = fw[k] - fp[k];
      worst = std::max(worst, std::fabs(d));
      const bool off = std::fabs(d) > tol;
      if (off) ++bad;
      std::printf(" %4.0f%s", 100.0 * d, off ? "!" : " ");
    }
    std::printf("\n");
  }
  const double tw = total(wm), tp = total(pm);
  std::printf("ink in all: window %.1f %%, page %.1f %%; largest cell difference %.1f %% "
              "(allowed %.1f %%)\n",
              100.0 * tw, 100.0 * tp, 100.0 * worst, 100.0 * tol);
  if (!save.empty()) save_pair(save, wm, pm, cols, rows);
  if (tw < min_ink || tp < min_ink) {
    std::printf("too little ink to compare\n");
    return 1;
  }
  if (bad) {
    std::printf("%d cell(s) differ\n", bad);
    return 1;
  }
  return 0;
}

}  // namespace

// ------------------------------------------------------------------ differ
int differ(const std::string& apath, const std::string& bpath, int wmax, int hmax) {
  const Image a = read_ppm(apath), b = read_ppm(bpath);
  if (a.w != b.w || a.h != b.h) {
    std::printf("sizes differ: %dx%d and %dx%d\n", a.w, a.h, b.w, b.h);
    return 1;
  }
  long n = 0;
  int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) {
        ++n;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (n == 0) {
    std::printf("no pixel differs\n");
    return 0;
  }
  std::printf("%ld pixel(s) differ, within %dx%d at %d,%d\n", n, x1 - x0 + 1, y1 - y0 + 1, x0, y0);
  return x1 - x0 + 1 <= wmax && y1 - y0 + 1 <= hmax ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "grab") == 0) return grab(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "compare") == 0) return compare(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], "differ") == 0)
    return differ(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  std::cerr << "usage: torvanik_inkgrid grab OUT.ppm | compare WINDOW.ppm PAGE.ppm [options] |"
               " differ A.ppm B.ppm W H\n";
  return 2;
}
